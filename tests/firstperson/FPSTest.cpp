// The first-person mode controller and the weapon panel: kills against each level's
// targets, the crosshair over a guard's own hit volume and while zoomed, the starting
// weapon's damage from the settings store, the blood overlay, the way back to third
// person (heading, night vision, weapon model), and the panel's rows in both views.
#include "FirstPersonTestSupport.h"

#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "firstperson/FPS.h"
#include "firstperson/InputControl.h"
#include "firstperson/PlayerWeapons.h"
#include "firstperson/WeaponSelectionScript.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/render/PostProcessPass.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

namespace fptest {
namespace {

using game::FPS;
using game::GameConstants;
using game::WeaponSelectionScript;

// Starts with a comma because rigScene appends it to a list that already has objects. Two objects
// are called Panel: the root one holds the script, while Canvas/Panel is the window it shows and
// hides. The guard's box is at eye height, 8 m ahead of the player; its child's box is 3 m to the
// side and has no EnemyColliderDetection. The agent and its UI start inactive, so the scene opens
// in first person.
const std::string kMode = R"(,
  {"name": "GameOverScript", "components": [{"type": "GameOverScript"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "FPS_UI", "children": [
      {"name": "CrossHair", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [64, 64]}},
                                          {"type": "Image"}]},
      {"name": "Blood", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
    {"name": "TPS_UI", "active": false},
    {"name": "Panel", "active": false}, {"name": "PanelButton"}, {"name": "Pause"}, {"name": "Hint"}]},
  {"name": "Agent", "active": false, "children": [{"name": "M1911"}, {"name": "MP5"}, {"name": "M200"},
    {"name": "TPSCamera", "components": [{"type": "Camera"}, {"type": "PostProcessPass", "enabled": false}]}]},
  {"name": "Mode", "components": [{"type": "FPS", "fields": {
    "fpsPlayer": "Player", "gameOverScript": "GameOverScript", "fpsCamera": "Player/Rig/Camera",
    "tpsCamera": "Agent/TPSCamera", "crossheir": "Canvas/FPS_UI/CrossHair", "whiteCrossheir": "Crosshair",
    "redCrossheir": "fps_crosshair_red", "fps_UI": "Canvas/FPS_UI", "tps_UI": "Canvas/TPS_UI",
    "bloodDemage_Sprite": "Canvas/FPS_UI/Blood", "playerWeapon": "Player/Rig/Camera/Weapons",
    "weaponSelectionScript": "Panel", "fps_Player_camera": "Player/Rig", "fps_Player": "Player",
    "tps_Player": "Agent"}}]},
  {"name": "Panel", "components": [{"type": "WeaponSelectionScript", "fields": {
    "playerWeaponScript": "Player/Rig/Camera/Weapons", "weaponSelection_UI": "Canvas/Panel",
    "TPS_UI": "Canvas/TPS_UI", "FPS_UI": "Canvas/FPS_UI", "PauseButton": "Canvas/Pause", "hintButton": "Canvas/Hint",
    "weaponSelection_Button": "Canvas/PanelButton", "tps_Camera": "Agent/TPSCamera", "fps_Camera": "Player/Rig/Camera",
    "tps_weapon_array": ["Agent/M1911", "Agent/MP5", "Agent/M200"]}}]},
  {"name": "Guard", "position": [0, 1.6, 8], "components": [{"type": "BoxCollider"},
                                                            {"type": "EnemyColliderDetection"}],
   "children": [{"name": "Part", "position": [3, 0, 0], "components": [{"type": "BoxCollider"}]}]})";

class ModeTest : public FirstPersonTest {
protected:
    // The level is set before the load, so components already see it when the scene comes up. One
    // frame then runs before the controller is looked up.
    void start(int level = 1) {
        GameConstants::LevelNo = level;
        load(rigScene(kMode));
        frames(1);
        fps = &get<FPS>("Mode");
    }
    // Points into the loaded scene, so it is stale after unloadScene until start() runs again.
    FPS* fps = nullptr;
};

// Seven kills are made on every level, past the highest target of 5, to show that a mission is
// completed once and not again by later kills. On level 1 the third kill adds the log line, and
// kills 4 to 7 must leave the count at one.
TEST_F(ModeTest, KillsCompleteOnlyTheLevelsWhoseTargetTheyMeetExactly) {
    // Per level: the kill that completes it (0: none can; the car target or a zero target).
    const int completingKill[10] = {3, 0, 0, 5, 0, 0, 0, 0, 5, 0};
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        // The old scene goes before the static fields are reset, so its components do not live on
        // into the next level's state.
        e.unloadScene();
        StaticFields::instance().resetAll();
        start(level);
        // The log is not cleared between levels, so completions are counted from this mark.
        const size_t paidBefore = e.log().count("Mission Completed");
        for (int kill = 1; kill <= 7; ++kill) {
            fps->SetKills();
            // Success is reported with a delay, so each kill is given 1.1 s for its line to appear
            // before the check.
            seconds(1.1);
            bool done = e.log().count("Mission Completed") > paidBefore;
            // Uses "at least" because the line stays in the log once written; the check after the
            // loop is what proves that no second one follows.
            EXPECT_EQ(done, completingKill[level - 1] != 0 && kill >= completingKill[level - 1]) << kill;
        }
        EXPECT_EQ(fps->currentKills, 7);
        EXPECT_EQ(e.log().count("Mission Completed") - paidBefore, completingKill[level - 1] != 0 ? 1u : 0u);
    }
}

TEST_F(ModeTest, CrosshairIsRedOnlyOverAGuardsOwnHitVolumeAndHiddenWhileZoomed) {
    start();
    auto& cross = get<engine::Image>("Canvas/FPS_UI/CrossHair");
    struct Case {
        float yaw;
        const char* sprite;
    };
    // Straight ahead: the guard's volume. Turned to its child's box (no hit-zone component
    // of its own) and turned away from both: white.
    for (Case c : {Case{0, "fps_crosshair_red"}, Case{20.56f, "Crosshair"}, Case{180, "Crosshair"}}) {
        SCOPED_TRACE(c.yaw);
        at("Player").transform().setEulerAngles({0, c.yaw, 0});
        frames(1);
        // Has to be an assertion that stops the test, because the next line dereferences the
        // sprite.
        ASSERT_TRUE(cross.sprite.get());
        EXPECT_EQ(cross.sprite->name(), c.sprite);
    }
    get<game::InputControl>("Player").StartZooming(true);
    frames(2);
    // Makes sure the zoom really took hold, so that the hidden crosshair below can be put down to
    // it.
    ASSERT_TRUE(get<FirstPersonPlayer>("Player").zoomed);
    EXPECT_FALSE(cross.gameObject().activeSelf());
}

TEST_F(ModeTest, StartingWeaponDamageComesFromTheStoreWhenItHoldsTheKey) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored);
        e.unloadScene();
        StaticFields::instance().resetAll();
        // Must be set before the load. The rig names slot 1 as its first weapon, so finding 2
        // below shows that the saved name replaced it.
        GameConstants::weaponName = "MP5";
        // The store belongs to the engine, which serves both rounds, so each round sets or deletes
        // the key explicitly. The key's number matches slot 2, the rifle.
        if (stored) e.settings().setInt("damage2", 55);
        else e.settings().deleteKey("damage2");
        load(rigScene(kMode));
        auto& weapons = get<game::PlayerWeapons>("Player/Rig/Camera/Weapons");
        EXPECT_EQ(weapons.firstWeapon, 2);
        // No frame has run since the load, so the damage is already in place by then. The rig
        // gives the rifle no damage of its own, and without the key it stays at 10.
        EXPECT_EQ(weapons.behaviourAt(2)->damage, stored ? 55 : 10);
    }
}

TEST_F(ModeTest, DamageShowsTheBloodAndCostsOnePoint) {
    start();
    EXPECT_FLOAT_EQ(fps->currentHealth, 100);
    fps->Damage();
    EXPECT_FLOAT_EQ(fps->currentHealth, 99);
    EXPECT_TRUE(at("Canvas/FPS_UI/Blood").activeSelf());
    // Read right after the hit, with no frame in between.
    EXPECT_FLOAT_EQ(fps->fadeValue, 1);
}

TEST_F(ModeTest, BackToThirdPersonKeepsHeadingNightVisionAndWeapon) {
    start();
    auto& panel = get<WeaponSelectionScript>("Panel");
    // Set by hand to the first-person state, so that the switch has something to turn back.
    panel.changeFTPS = true;
    // Counts from 0 in the panel's list of agent weapons, so 1 is the MP5.
    GameConstants::weaponIndex = 1;
    // The heading is put on the camera rig, not on the player. Of pitch 20, yaw 75 and roll 3 only
    // the yaw may reach the agent, which would otherwise stand tilted.
    at("Player/Rig").transform().setEulerAngles({20, 75, 3});
    // The effect starts disabled on both cameras, so finding it on the agent's camera below means
    // the switch carried it over.
    get<PostProcessPass>("Player/Rig/Camera").setEnabled(true);
    fps->SwitchToTPS();
    EXPECT_FALSE(at("Player").activeSelf());
    EXPECT_TRUE(at("Agent").activeSelf());
    EXPECT_FALSE(at("Canvas/FPS_UI").activeSelf());
    EXPECT_TRUE(at("Canvas/TPS_UI").activeSelf());
    Vec3 a = at("Agent").transform().eulerAngles();
    EXPECT_NEAR(a.x, 0, 1e-3f);
    EXPECT_NEAR(a.y, 75, 1e-3f);
    EXPECT_NEAR(a.z, 0, 1e-3f);
    EXPECT_TRUE(get<PostProcessPass>("Agent/TPSCamera").enabled());
    EXPECT_FALSE(panel.changeFTPS);
    EXPECT_TRUE(at("Agent/MP5").activeSelf());
    EXPECT_FALSE(at("Agent/M1911").activeSelf());
}

TEST_F(ModeTest, PanelRowsInBothViewsAndUnknownNames) {
    start();
    auto& panel = get<WeaponSelectionScript>("Panel");
    EXPECT_EQ(GameConstants::weaponName, "M1911");
    panel.WeaponSelection_Button_OnClick();
    EXPECT_TRUE(at("Canvas/Panel").activeSelf());
    EXPECT_FALSE(at("Canvas/TPS_UI").activeSelf());
    // The row's name is lower case, while the stored name is "MP5", the form the saved weapon name
    // uses elsewhere.
    panel.SelectWeapon("mp5");  // third person: the agent's model
    EXPECT_TRUE(at("Agent/MP5").activeSelf());
    EXPECT_FALSE(at("Agent/M1911").activeSelf());
    EXPECT_EQ(GameConstants::weaponName, "MP5");
    EXPECT_EQ(GameConstants::weaponIndex, 1);
    EXPECT_FALSE(at("Canvas/Panel").activeSelf());
    EXPECT_TRUE(at("Canvas/TPS_UI").activeSelf());

    // Only the panel's flag changes here; the views themselves are not switched. The flag decides
    // whether a choice goes to the agent's models or to the weapon manager.
    panel.changeFTPS = true;  // first person: the weapon manager
    seconds(2.5);
    panel.SelectWeapon("m200");
    seconds(1);
    // The manager's slot is one above the stored index, because slot 0 is the empty hands: the
    // M200 is slot 3 but index 2.
    EXPECT_EQ(get<game::PlayerWeapons>("Player/Rig/Camera/Weapons").currentWeapon, 3);
    EXPECT_EQ(GameConstants::weaponIndex, 2);

    panel.WeaponSelection_Button_OnClick();
    // A name without a row must change nothing: the M200 stays the stored weapon and the window is
    // left open, which gives the night vision button below a window to close.
    panel.SelectWeapon("bazooka");
    EXPECT_TRUE(at("Canvas/Panel").activeSelf());  // stays open
    EXPECT_EQ(GameConstants::weaponName, "M200");
    EXPECT_TRUE(e.log().contains("WeaponSelectionScript: unknown weapon \"bazooka\""));

    panel.NightVision();  // in first person: the first-person camera's effect
    EXPECT_TRUE(get<PostProcessPass>("Player/Rig/Camera").enabled());
    EXPECT_FALSE(get<PostProcessPass>("Agent/TPSCamera").enabled());
    EXPECT_FALSE(at("Canvas/Panel").activeSelf());
}

}  // namespace
}  // namespace fptest
