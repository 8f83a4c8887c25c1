/*
 * Records probe calls as text and drives an engine with scene text and simulated touches. A test
 * loads a scene, taps or ticks frames, then compares the shared call list, which the fixture's
 * constructor empties so that one test's calls don't show up in the next.
 */
#include "UiTestSupport.h"

#include "ObjectLookup.h"

#include "platform/scene/SceneLoader.h"

#include <sstream>

namespace uitest {

GHOSTLINE_REFLECT(UiProbe, t) {
    t.op("Hit", &UiProbe::Hit)
        .op("Count", &UiProbe::Count)
        .op("Name", &UiProbe::Name)
        .op("Amount", &UiProbe::Amount)
        .op("Flag", &UiProbe::Flag)
        .op("Pick", &UiProbe::Pick);
}

std::vector<std::string>& UiProbe::calls() {
    static std::vector<std::string> c;
    return c;
}

void UiProbe::add(const std::string& op, const std::string& arg) { calls().push_back(name() + "." + op + "(" + arg + ")"); }
void UiProbe::Hit() { add("Hit", ""); }
void UiProbe::Count(int32_t n) { add("Count", std::to_string(n)); }
void UiProbe::Name(std::string s) { add("Name", s); }
void UiProbe::Amount(float f) {
    // Default stream formatting drops trailing zeros, so 0.5f is recorded as Amount(0.5), where
    // std::to_string would give 0.500000.
    std::ostringstream s;
    s << f;
    add("Amount", s.str());
}
void UiProbe::Flag(bool b) { add("Flag", b ? "true" : "false"); }
void UiProbe::Pick(GameObject* g) { add("Pick", g ? g->name() : "none"); }

void UiTest::load(const std::string& text) {
    std::vector<GameObject*> roots;
    std::string error;
    // A failed ASSERT_TRUE returns from load() only: adoptRoots() is skipped, but the calling test
    // carries on.
    ASSERT_TRUE(SceneLoader::loadText(e, text, "ui.json", roots, error)) << error;
    e.adoptRoots(roots);
}

std::string UiTest::loadError(const std::string& text) {
    std::vector<GameObject*> roots;
    std::string error;
    if (SceneLoader::loadText(e, text, "ui.json", roots, error)) {
        // The roots were never adopted, so they are discarded here.
        e.discardDetached(roots);
        return "";
    }
    return error;
}

GameObject& UiTest::at(const char* path) { return testsupport::objectAt(e, path); }

void UiTest::tap(Vec2 p) {
    input.beginTouch(0, p);
    frames();
    input.endTouch(0, p);
    frames();
}

}  // namespace uitest
