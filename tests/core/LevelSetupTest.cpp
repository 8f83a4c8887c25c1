// What the gameplay scene cannot show: the objective switches of objects the scene does
// not place, countdown texts that no level has, and the level set-up components with
// every reference empty.
#include "core/ButtonsHintScript.h"
#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "core/LevelObjectiveScript.h"
#include "core/PlayerLevelSpawnPoint.h"
#include "core/TimeCounterGame.h"
#include "platform/scene/Engine.h"
#include "platform/scene/StaticFields.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

class LevelSetup : public ::testing::Test {
protected:
    LevelSetup() { engine::StaticFields::instance().resetAll(); }
    ~LevelSetup() override { engine::StaticFields::instance().resetAll(); }

    void run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) e.tick(1.0f / 60);
    }

    engine::Engine e;
};

TEST_F(LevelSetup, ObjectiveSwitchesTheSecondAgentOffThenEverythingElseOnWhenItsObjectStarts) {
    engine::GameObject* level = e.createObject("Level4");
    auto* objective = level->addComponent<LevelObjectiveScript>();
    auto object = [&](const char* name, bool active) {
        engine::GameObject* g = e.createObject(name);
        g->SetActive(active);
        return g;
    };
    engine::GameObject* car = object("Car", false);
    engine::GameObject* carUI = object("CarUI", false);
    engine::GameObject* bike = object("Bike", false);
    engine::GameObject* bikeUI = object("BikeUI", false);
    engine::GameObject* agent = object("Agent", false);
    engine::GameObject* overlay = object("Overlay", false);
    engine::GameObject* agent2 = object("Agent2", true);
    engine::GameObject* overlay2 = object("Overlay2", true);
    objective->playerCar = car;
    objective->playerCar_UI = carUI;
    // RCK_UI left empty: skipped.
    objective->PlayerBike = bike;
    objective->MCK_UI = bikeUI;
    objective->TPS_Player_Controller = agent;
    objective->TPS_Canvas_UI = overlay;
    objective->TPS_Player_Controller2 = agent2;
    // Named both ways, the overlay ends up on: the second set goes off first.
    objective->TPS_Canvas_UI2 = overlay;
    level->SetActive(false);  // as placed: the mission controller switches it on
    run(0.1f);
    EXPECT_TRUE(agent2->activeSelf());

    level->SetActive(true);
    run(1.0f / 60);
    for (engine::GameObject* g : {car, carUI, bike, bikeUI, agent, overlay}) EXPECT_TRUE(g->activeSelf()) << g->name();
    EXPECT_FALSE(agent2->activeSelf());
    EXPECT_TRUE(overlay2->activeSelf());  // not named
}

TEST_F(LevelSetup, CountdownOfATextNoLevelHas) {
    struct Case {
        const char* placed;
        const char* after3s;  ///< the label 3 s in
        bool logged;          ///< refused with a log line
    } cases[] = {
        {"10:00", "9:57", false},  // ten minutes, not "0:00"
        {"0:01", "0:00", false},   // and reported at the second step
        {"0:00", "0:00", false},   // nothing to count
        {"12", "12", true},
        {"1:5", "1:5", true},      // one seconds digit: 1:05 or 1:50?
        {"1:75", "1:75", true},
        {"-1:30", "-1:30", true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placed);
        engine::StaticFields::instance().resetAll();
        GameConstants::LevelNo = 11;
        engine::GameObject* g = e.createObject("Countdown");
        auto* label = g->addComponent<engine::Text>();
        label->text = c.placed;
        auto* counter = g->addComponent<TimeCounterGame>();
        counter->timeText = label;
        run(3.1f);
        EXPECT_EQ(label->text, c.after3s);
        EXPECT_EQ(GameConstants::isGameOver, std::string(c.placed) == "0:01");
        const std::string refusal = std::string("TimeCounterGame on Countdown: time \"") + c.placed +
                                    "\" is not minutes:seconds (as \"1:45\"); no countdown";
        EXPECT_EQ(e.log().contains(refusal), c.logged);
        engine::Destroy(g);
        run(1.0f / 60);
        e.log().clear();
    }
}

TEST_F(LevelSetup, WithEveryReferenceEmptyTheComponentsStillKeepTheirState) {
    GameConstants::LevelNo = 10;
    engine::GameObject* g = e.createObject("LevelSetup");
    auto* counter = g->addComponent<TimeCounterGame>();
    auto* spawn = g->addComponent<PlayerLevelSpawnPoint>();
    g->addComponent<LevelObjectiveScript>();
    auto* hint = g->addComponent<ButtonsHintScript>();
    run(1.5f);
    // No label: the level's limit is counted in the two strings all the same.
    EXPECT_EQ(counter->minutesString, "1");
    EXPECT_EQ(counter->secondsString, "59");
    EXPECT_EQ(spawn->newLevel_Number, 10);
    EXPECT_TRUE(e.log().contains("PlayerLevelSpawnPoint on LevelSetup: no spawn point for level 10"));

    hint->changeFTPS = true;
    hint->hint_Button_OnClick();
    hint->Back_Button_OnClick();
    EXPECT_TRUE(hint->changeFTPS);  // no weapon panel to say otherwise

    // The time-out with no controller to tell still marks the mission over.
    run(119);
    EXPECT_EQ(counter->minutesString + ":" + counter->secondsString, "0:00");
    EXPECT_FALSE(GameConstants::isGameOver);
    run(1);
    EXPECT_TRUE(GameConstants::isGameOver);
}

TEST_F(LevelSetup, TimeOutReachesTheControllerItIsGiven) {
    GameConstants::LevelNo = 1;
    auto* end = e.createObject("GameOverScript")->addComponent<GameOverScript>();
    auto* music = e.createObject("Music")->addComponent<engine::AudioSource>();
    end->gamePlaye_AudioSource = music;
    auto* counter = e.createObject("Countdown")->addComponent<TimeCounterGame>();
    counter->gameOverScript = end;
    run(105.5f);
    EXPECT_FALSE(music->mute);
    run(1);
    EXPECT_TRUE(GameConstants::isGameOver);
    EXPECT_TRUE(music->mute);
}

}  // namespace
}  // namespace game
