#pragma once
// Fixture of the character-kit tests: an engine that builds scenes from scene-file text,
// object lookup by path, frames of 1/60 s, and a humanoid skeleton written as scene text.
#include "ObjectLookup.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>

namespace charkittest {

using namespace engine;

class CharkitTest : public ::testing::Test {
protected:
    void load(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        ASSERT_TRUE(SceneLoader::loadText(e, text, "charkit.json", roots, error)) << error;
        e.adoptRoots(roots);
    }
    std::string loadError(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        if (!SceneLoader::loadText(e, text, "charkit.json", roots, error)) return error;
        e.discardDetached(roots);
        return "";
    }
    GameObject& at(const std::string& path) { return testsupport::objectAt(e, path); }
    bool exists(const std::string& path) {
        try {
            testsupport::objectAt(e, path);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

    Engine e;
};

/// A humanoid skeleton's bone objects as scene text: `rightHand` and `leftLowerArm` are
/// spliced in as the children of those bones (attachment points, held items).
std::string skeleton(const std::string& rightHand = "", const std::string& leftLowerArm = "");

}  // namespace charkittest
