// The splash's fallback, which the real scenes never reach: a build whose menu scene is
// missing moves on to the next scene in build order 18 s after the splash started, and a
// splash scene outside the build list has no next scene. (The ordinary 2 s hand-over is
// in tests/scenarios/menu_flow.scenario.)
#include "menus/SplashScreen.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

class Splash : public ::testing::Test {
protected:
    // The fixture build: ["Splash", "Second"] and no "MainMenu" scene file at all.
    Splash() : previousRoot_(engine::AssetRegistry::instance().root()) {
        engine::AssetRegistry::instance().setRoot(GHOSTLINE_SOURCE_DIR "/tests/menus/fixtures/assets");
    }
    ~Splash() override { engine::AssetRegistry::instance().setRoot(previousRoot_); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.tick(1.0f / 60);
    }
    bool loadFailureLogged() const {
        for (const engine::LogLine& l : e.log().lines())
            if (l.text.rfind("scene load failed: ", 0) == 0) return true;
        return false;
    }

    std::string previousRoot_;
    engine::Engine e;
};

TEST_F(Splash, AMissingMenuSceneFallsBackToTheNextSceneInBuildOrderAfter18Seconds) {
    ASSERT_TRUE(e.scenes().loadSceneNow("Splash"));
    run(1.9f);
    EXPECT_FALSE(loadFailureLogged());
    run(0.2f);
    EXPECT_TRUE(loadFailureLogged());  // "MainMenu" is not there: the splash stays
    EXPECT_EQ(e.scenes().activeSceneName(), "Splash");
    run(15.7f);
    EXPECT_EQ(e.scenes().activeSceneName(), "Splash");
    run(0.3f);
    EXPECT_EQ(e.scenes().activeSceneName(), "Second");
    EXPECT_NE(e.find("SecondScene"), nullptr);
}

TEST_F(Splash, ASplashOutsideTheBuildListHasNoNextScene) {
    ASSERT_TRUE(e.scenes().loadSceneNow(GHOSTLINE_SOURCE_DIR "/tests/menus/fixtures/assets/scenes/Loose.json"));
    run(18.2f);
    EXPECT_EQ(e.scenes().activeSceneName(), "Loose");
    EXPECT_TRUE(e.log().contains("SplashScreen: scene 'Loose' is not in the build list, so it has no next scene"));
}

}  // namespace
}  // namespace game
