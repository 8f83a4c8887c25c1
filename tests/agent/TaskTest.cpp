// The terminal tasks: each button hides itself and the overlay and shows its panel; the
// bar fills in 1 / 0.15 s of game time at any frame rate, pauses with the game, and
// completes once: level complete, panel hidden, overlay back, terminal zone off, and the
// mission won 1 s later with the reward paid. The security-door hack: three columns stop
// at 3, 4.5 and 6 s, the door opens at 7 s with the typing stopped.
#include "AgentTestSupport.h"

#include "agent/CameraDisbleScript.h"
#include "agent/DataTransferScript.h"
#include "agent/SecurityDoor.h"
#include "agent/SecurityHacking.h"
#include "agent/StealingFile.h"
#include "core/GameConstants.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/StaticFields.h"
#include "platform/store/SettingsStore.h"
#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace agenttest {
namespace {

using game::GameConstants;

// One terminal task, described so that a single test body can drive all four.
struct TaskCase {
    const char* name;
    const char* zone;
    // A pointer to the button's handler in TPS, called on the scene's agent as the button would.
    void (TPS::*press)();
    const char* button;
    const char* panel;
    // Reads the task's own running flag. Each task keeps it in a different component under a
    // different name, so the row supplies a lambda without captures, which converts to this plain
    // function pointer.
    bool (*running)(GameObject& tasks);
};

// The four task components sit on the one "Tasks" object, which is why the lambdas take the same
// argument. A new task needs its zone, button and panel in the test scene, and a child named Bar
// under the panel.
const TaskCase kTasks[] = {
    {"security-system hack", "securityhacking", &TPS::SecurityHacking_Button_OnClick, "UI/SecurityHackingButton",
     "UI/SecurityHackingPanel", [](GameObject& t) { return t.getComponent<game::SecurityHacking>()->startHacking; }},
    {"data transfer", "datatransfering", &TPS::DataTransfer_Button_OnClick, "UI/DataTransferButton",
     "UI/DataTransferPanel", [](GameObject& t) { return t.getComponent<game::DataTransferScript>()->startTransfering; }},
    {"camera disabling", "cameradisable", &TPS::CameraDisabling_Button_OnClick, "UI/CameraDisableButton",
     "UI/CameraDisablePanel", [](GameObject& t) { return t.getComponent<game::CameraDisbleScript>()->startDisabling; }},
    {"file stealing", "filesteal", &TPS::FileStealing_Button_OnClick, "UI/FileStealButton", "UI/FileStealingPanel",
     [](GameObject& t) { return t.getComponent<game::StealingFile>()->startStealing; }},
};

class TaskTest : public AgentTest {};

// Follows a task from standing in its zone to the paid reward, for each task at two frame rates,
// with the checks placed just before and just after the moments when something has to happen.
TEST_F(TaskTest, EachTaskRunsItsBarAndWinsTheMissionOnce) {
    for (const TaskCase& c : kTasks) {
        for (int fps : {60, 30}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(fps) + " fps");
            e.unloadScene();
            // A pass ends with isLevelComplete and isGameOver set. They are static and outlive the
            // scene, so they are reset before the next load, as is the stored money, which makes
            // the later 240 an exact amount.
            StaticFields::instance().resetAll();
            e.settings().setInt("pricemoney", 0);
            e.log().clear();
            load();
            GameObject& tasks = at("Tasks");
            // The click is checked as an increase over this count, so earlier plays do not matter.
            size_t clicks = played("Click");
            // The stay comes before the press because it shows the button and, as the zone table
            // states, stores the zone in doorObject.
            tps->OnTriggerStay(volume(c.zone));
            ASSERT_TRUE(shown(c.button));
            (tps->*c.press)();
            EXPECT_FALSE(shown(c.button));
            EXPECT_TRUE(shown(c.panel));
            EXPECT_FALSE(shown("UI/TPS_UI"));
            EXPECT_FALSE(shown("UI/WeaponButton"));
            EXPECT_FALSE(shown("UI/HintButton"));
            EXPECT_TRUE(c.running(tasks));
            EXPECT_EQ(played("Click"), clicks + 1);

            const float dt = 1.0f / static_cast<float>(fps);
            // The bar needs 1 / 0.15 = 6.67 s. After 6.6 s, which is 396 frames at 60 fps or 198
            // at 30, it stands near 0.15 * 6.6 = 0.99, so it is almost full and the level is not
            // yet complete.
            frames(static_cast<int>(6.6f * fps), dt);
            EXPECT_FALSE(GameConstants::isLevelComplete);
            EXPECT_GT(at(std::string(c.panel) + "/Bar").getComponent<Image>()->fillAmount(), 0.98f);
            // Seven more frames at 60 fps or four at 30 bring the time to about 6.72 or 6.73 s,
            // just past the full bar. The extra frame keeps rounding from leaving the bar short.
            frames(static_cast<int>(0.1f * fps) + 1, dt);
            EXPECT_TRUE(GameConstants::isLevelComplete);
            EXPECT_TRUE(GameConstants::isGameOver);
            EXPECT_FALSE(c.running(tasks));
            // The bar is emptied on completion, so it does not stay full in the hidden panel.
            EXPECT_FLOAT_EQ(at(std::string(c.panel) + "/Bar").getComponent<Image>()->fillAmount(), 0);
            EXPECT_FALSE(shown(c.panel));
            EXPECT_TRUE(shown("UI/TPS_UI"));
            EXPECT_FALSE(zone(c.zone).activeSelf());
            EXPECT_FALSE(shown(c.button));
            EXPECT_FALSE(e.log().contains("Mission Completed"));
            // Slightly more than the 1 s between completion and success; the two spare frames
            // absorb rounding in the summed steps.
            frames(fps + 2, dt);
            EXPECT_EQ(e.log().count("Mission Completed"), 1u);
            EXPECT_EQ(e.settings().getInt("pricemoney"), 240);
            // Three more seconds with the scene still running would reveal a success reported
            // again.
            frames(fps * 3, dt);
            EXPECT_EQ(e.log().count("Mission Completed"), 1u);
        }
    }
}

// Deactivating the agent stops the sequences that run on it, so the pending success must be
// carried by something that stays active.
TEST_F(TaskTest, TheSuccessArrivesAlsoWhenTheAgentSwitchesToFirstPersonMeanwhile) {
    load();
    // Gives SwitchToFPS the object it has to switch off.
    tps->tps_Player = &at("Agent");
    tps->fileStolen_Completly();
    // Switches halfway through the 1 s delay; the later 0.6 s brings the total to 1.1 s.
    seconds(0.5);
    tps->SwitchToFPS();  // the agent's object goes off, and with it its own sequences
    ASSERT_FALSE(at("Agent").activeInHierarchy());
    seconds(0.6);
    EXPECT_EQ(e.log().count("Mission Completed"), 1u);
}

// Calls the button's handler directly, without a stay in the zone, since only the bar's clock is
// of interest.
TEST_F(TaskTest, APausedGameHoldsTheBar) {
    load();
    tps->DataTransfer_Button_OnClick();
    seconds(3);
    Image& bar = *at("UI/DataTransferPanel/Bar").getComponent<Image>();
    float held = bar.fillAmount();
    Time::setTimeScale(0);
    // Longer than the whole 6.67 s task, so a bar that ignored the time scale would finish here.
    seconds(10);
    EXPECT_FLOAT_EQ(bar.fillAmount(), held);
    EXPECT_FALSE(GameConstants::isLevelComplete);
    Time::setTimeScale(1);
    // With the 3 s before the pause this makes 6.8 s of game time, just past the 6.67 s needed;
    // the bar therefore resumes from where it was held.
    seconds(3.8);
    EXPECT_TRUE(GameConstants::isLevelComplete);
}

/// A security door zone with its leaf, and the hack panel's columns, digits and sounds.
const char* kSecurityDoor = R"(,
  {"name": "Typing", "components": [{"type": "AudioSource", "fields": {"clip": "GamePlayMusic", "loop": true}}]},
  {"name": "Final", "components": [{"type": "AudioSource", "fields": {"clip": "Click"}}]},
  {"name": "Panel", "children": [
    {"name": "Col1", "components": [{"type": "RawImage"}]}, {"name": "Col2", "components": [{"type": "RawImage"}]},
    {"name": "Col3", "components": [{"type": "RawImage"}]},
    {"name": "Digit1", "active": false, "components": [{"type": "Image"}]},
    {"name": "Digit2", "active": false, "components": [{"type": "Image"}]},
    {"name": "Digit3", "active": false, "components": [{"type": "Image"}]}]},
  {"name": "Hack", "components": [{"type": "SecurityDoor", "fields": {"myTps": "Agent",
     "col1": "Panel/Col1", "col2": "Panel/Col2", "col3": "Panel/Col3",
     "col1Image": "Panel/Digit1", "col2Image": "Panel/Digit2", "col3Image": "Panel/Digit3",
     "Security_Number": ["Objective1", "Objective2", "Objective3", "Objective4", "Objective5", "Objective6",
                         "Objective7", "Objective8"],
     "typing": "Typing", "finalNumber": "Final"}}]})";

// Steps through the hack in short waits that land on either side of each stop, with the running
// total noted beside them. Changing one wait shifts all the later checks.
TEST_F(TaskTest, TheSecurityDoorHackStopsItsColumnsInTurnAndOpensTheDoorAtSevenSeconds) {
    load(kSecurityDoor);
    tps->securityDoor_Script = at("Hack").getComponent<game::SecurityDoor>();
    GameObject& leaf = at("Zones/doorhacking/Leaf");
    // A starting angle other than 0 tells a turn relative to the leaf's own rotation from a turn
    // to a fixed angle.
    leaf.transform().setEulerAngles({0, 30, 0});
    // Shows the hack button and stores the leaf in doorObject, the door that is to open.
    tps->OnTriggerStay(volume("doorhacking"));
    ASSERT_TRUE(shown("UI/HackDoorButton"));
    tps->HackingScurityDoor();
    EXPECT_TRUE(shown("UI/SecurityDoorPanel"));
    EXPECT_FALSE(shown("UI/TPS_UI"));
    auto* hack = at("Hack").getComponent<game::SecurityDoor>();
    // A column rolls by moving its texture rectangle, not the object, so its motion is read from
    // uvRect.y.
    auto y = [&](const char* col) { return at(std::string("Panel/") + col).getComponent<RawImage>()->uvRect.y; };
    auto isTyping = [&] { return at("Typing").getComponent<AudioSource>()->isPlaying(); };
    EXPECT_TRUE(isTyping());

    // Just short of the first stop at 3 s, so all three columns are still rolling.
    seconds(2.9);
    float y1 = y("Col1");
    EXPECT_NE(y1, 0);
    EXPECT_FLOAT_EQ(y("Col2"), -y1) << "column 2 rolls the other way";
    EXPECT_TRUE(at("Panel/Col1").activeSelf());
    seconds(0.2);  // 3.1 s: column 1 has stopped
    EXPECT_FALSE(at("Panel/Col1").activeSelf());
    EXPECT_TRUE(at("Panel/Digit1").activeSelf());
    EXPECT_FALSE(hack->col1Bool);
    // The column's object is now off and its digit shown instead, but its offset can still be
    // read; half a second later it must be exactly the same.
    float stopped = y("Col1");
    seconds(0.5);
    EXPECT_EQ(y("Col1"), stopped) << "a stopped column stays";
    EXPECT_NE(y("Col3"), stopped) << "the others roll on";
    EXPECT_TRUE(hack->col2Bool);
    seconds(1.0);  // 4.6 s
    EXPECT_FALSE(hack->col2Bool);
    EXPECT_TRUE(hack->col3Bool);
    EXPECT_TRUE(isTyping());
    seconds(1.5);  // 6.1 s
    EXPECT_FALSE(hack->col3Bool);
    EXPECT_TRUE(at("Panel/Digit3").activeSelf());
    EXPECT_FALSE(isTyping());
    // The number is an index into the eight Security_Number sprites, hence the range 0 to 7. Once
    // the last column has stopped it still names the sprite shown in the third digit.
    EXPECT_GE(hack->randomSpriteNUmber, 0);
    EXPECT_LT(hack->randomSpriteNUmber, 8);
    EXPECT_EQ(at("Panel/Digit3").getComponent<Image>()->sprite,
              hack->Security_Number[static_cast<size_t>(hack->randomSpriteNUmber)]);
    EXPECT_TRUE(shown("UI/SecurityDoorPanel"));
    seconds(0.8);  // 6.9 s: the door not yet
    EXPECT_TRUE(shown("UI/SecurityDoorPanel"));
    seconds(0.2);  // 7.1 s
    EXPECT_FALSE(shown("UI/SecurityDoorPanel"));
    EXPECT_FALSE(shown("UI/HackDoorButton"));
    EXPECT_TRUE(shown("UI/TPS_UI"));
    EXPECT_TRUE(shown("UI/WeaponButton"));
    // The collider and the marker go off here, whereas the bar tasks are checked for the zone
    // object itself being switched off.
    EXPECT_FALSE(volume("doorhacking").enabled());
    EXPECT_FALSE(at("Zones/doorhacking/Marker").activeSelf());
    EXPECT_TRUE(Tweens::isTweening(leaf));
    // Gives the door's turn time to finish. It ends at 30 - 70 = -40 degrees, which reads back as
    // 320.
    seconds(5.1);
    EXPECT_NEAR(leaf.transform().eulerAngles().y, 320, 0.1f) << "30 - 70 degrees";
}

}  // namespace
}  // namespace agenttest
