/*
 * Loads JSON scene fragments into the fixture's engine and steps it at 60 frames a second,
 * resetting the static fields before and after each test so that no state passes between them.
 */
#include "GuidanceTestSupport.h"

#include "ObjectLookup.h"

#include "platform/scene/SceneLoader.h"
#include "platform/scene/StaticFields.h"
#include "platform/scene/Time.h"

namespace guidancetest {

GuidanceTest::GuidanceTest() { StaticFields::instance().resetAll(); }
GuidanceTest::~GuidanceTest() { StaticFields::instance().resetAll(); }

void GuidanceTest::load(const std::string& objects) {
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::loadText(e, "{\"objects\": [" + objects + "]}", "guidance.json", roots, error)) << error;
    e.adoptRoots(roots);
    Time::setTimeScale(1);
    // One frame runs here, so tests see the scene after its first update.
    frames(1);
}

GameObject& GuidanceTest::at(const std::string& path) { return testsupport::objectAt(e, path); }

void GuidanceTest::frames(int n) {
    for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
}

}  // namespace guidancetest
