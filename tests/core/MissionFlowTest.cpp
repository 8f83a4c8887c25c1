// What the scenario scripts cannot reach: the delayed success running on the caller when
// the caller or the controller goes away, controllers whose scene left every reference
// empty, and scene files whose per-level lists are the wrong length.
#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "core/GamePlayScript.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/StaticFields.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {

/// Stands for whatever reports a success (a terminal task, a goal zone).
class SuccessReporter : public engine::Component {
    GHOSTLINE_COMPONENT(SuccessReporter, engine::Component)
};
// The body stays empty because the component has no fields that a scene file could set.
GHOSTLINE_REFLECT(SuccessReporter, t) {}

namespace {

// Both resets run while the engine exists: the member e is built before the constructor body and
// destroyed after the destructor body. Without them a level number or a game-over flag set by one
// test would still hold in the next.
class MissionFlow : public ::testing::Test {
protected:
    MissionFlow() { engine::StaticFields::instance().resetAll(); }
    ~MissionFlow() override { engine::StaticFields::instance().resetAll(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    // Returns the loader's message, which the accepted case expects to be empty. Roots are adopted
    // only when the load succeeds, so a rejected scene adds nothing to the engine.
    std::string loadError(const std::string& text) {
        std::vector<engine::GameObject*> roots;
        std::string error;
        if (engine::SceneLoader::loadText(e, text, "mission.json", roots, error)) e.adoptRoots(roots);
        return error;
    }

    engine::Engine e;
};

TEST_F(MissionFlow, DelayedSuccessEndsWithTheCallerAndSkipsAControllerThatIsGone) {
    enum class Gone { Nothing, Caller, Controller };
    for (Gone gone : {Gone::Nothing, Gone::Caller, Gone::Controller}) {
        SCOPED_TRACE(static_cast<int>(gone));
        engine::StaticFields::instance().resetAll();
        engine::GameObject* end = e.createObject("GameOverScript");
        auto* controller = end->addComponent<GameOverScript>();
        engine::GameObject* terminal = e.createObject("Terminal");
        auto* reporter = terminal->addComponent<SuccessReporter>();
        // The sequence comes from the controller but is started on the reporter, so its life is
        // tied to the reporter's object while it acts on the controller. That is why the loop
        // removes each of them in turn.
        reporter->startSequence(controller->Calling_MissionSuccessful());
        // Half a second: the removal below has to fall before the delay runs out. The 40 frames
        // after it bring the total to 70, about 1.17 s, by which time the undisturbed round has
        // moved from level 1 to 2.
        frames(30);
        if (gone == Gone::Caller) engine::Destroy(terminal);
        if (gone == Gone::Controller) engine::Destroy(end);
        frames(40);
        EXPECT_EQ(GameConstants::LevelNo, gone == Gone::Nothing ? 2 : 1);
        EXPECT_EQ(e.log().contains("Mission Completed"), gone == Gone::Nothing);
        // Only what the round has not already destroyed goes here, so that the next round starts
        // with a single controller. The extra frame lets the removal take effect, and the log is
        // cleared because the next check searches all of it.
        if (gone != Gone::Caller) engine::Destroy(terminal);
        if (gone != Gone::Controller) engine::Destroy(end);
        frames(1);
        e.log().clear();
    }
}

TEST_F(MissionFlow, ControllersWithEveryReferenceEmptyStillKeepTheMissionState) {
    engine::GameObject* g = e.createObject("GamePlayScript");
    auto* play = g->addComponent<GamePlayScript>();
    auto* end = e.createObject("GameOverScript")->addComponent<GameOverScript>();
    GameConstants::LevelNo = 10;
    frames(1);

    play->Ok_Button_OnClick();
    play->Skip();
    play->Pause_Button_OnClick();
    EXPECT_TRUE(GameConstants::isGamePause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    play->Resume_Button_OnClick();
    // The time scale is shared by the whole engine, so the steps below run at normal speed only
    // because resuming put it back to 1.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The tenth hit kills (no health bar: the health itself is the measure) and reports
    // the loss to the controller found by name.
    for (int i = 0; i < 10; ++i) play->SetDamage();
    EXPECT_TRUE(e.log().contains("player is dead"));
    // Checked before another frame runs: the flag is set by the tenth hit itself. After the 70
    // frames below it must be cleared again.
    EXPECT_TRUE(GameConstants::isPlayerKilled);
    frames(70);
    EXPECT_FALSE(GameConstants::isPlayerKilled);  // read by the failure title

    end->Review_Button_OnClick();
    end->Cancel_Button_OnClick();
    // Both buttons are pressed before this check, so it does not tell which of them stored the
    // value.
    EXPECT_EQ(e.settings().getInt("israted"), 1);
    EXPECT_FALSE(e.log().contains("open url: "));  // no address set
}

TEST_F(MissionFlow, SceneFilesWithWrongListsAreRejectedNamingTheField) {
    // Wraps one component in a whole scene file. The closing run ends, in order, the fields, the
    // component, the component list, the object, the object list and the file.
    auto scene = [](const std::string& type, const std::string& fields) {
        return R"({"objects": [{"name": "X", "components": [{"type": ")" + type + R"(", "fields": {)" + fields +
               "}}]}]}";
    };
    // Builds a JSON list of n strings, with a comma before each entry but the first: names(2)
    // gives ["level 1", "level 2"].
    auto names = [](int n) {
        std::string s = "[";
        for (int i = 0; i < n; ++i) s += std::string(i ? ", " : "") + "\"level " + std::to_string(i + 1) + "\"";
        return s + "]";
    };
    struct Case {
        std::string text;
        std::string error;  ///< "" loads
    } cases[] = {
        {scene("GamePlayScript", R"("shortObjective": )" + names(10)), ""},
        {scene("GamePlayScript", R"("shortObjective": )" + names(9)),
         "shortObjective: needs 10 entries, got 9"},
        {scene("GamePlayScript", R"("allWeapon": [null, null, null, null])"), "allWeapon: needs 3 entries, got 4"},
        {scene("GamePlayScript", R"("levelSpawnPoints": [null])"), "levelSpawnPoints: needs 10 entries, got 1"},
        {scene("GamePlayScript", R"("totalHealth": 0)"), "totalHealth: must be above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error = loadError(c.text);
        // The empty case needs an exact comparison, since a search for an empty string succeeds in
        // any message. The others are searched for, so the loader may put more text around them.
        if (c.error.empty())
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace game
