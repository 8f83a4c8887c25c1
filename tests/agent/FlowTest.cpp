// The agent controller's button flows: the lockpicked door (lock shown, back button,
// OpenTheDoor turning the leaf by its door type, the lock reset 2 s later and hidden
// 0.3 s after), the switch to first person, the stand button, and the camera at death.
#include "AgentTestSupport.h"

#include "agent/DoorCracking.h"
#include "core/GameConstants.h"
#include "firstperson/PlayerWeapons.h"
#include "firstperson/WeaponSelectionScript.h"
#include "core/ButtonsHintScript.h"
#include "lockpick/LockPinScript.h"
#include "lockpick/PinHitScript.h"
#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PostProcessPass.h"
#include "platform/scene/StaticFields.h"

namespace agenttest {
namespace {

// The lock starts in the opposite of its reset state: the pick is hidden, not usable and has its
// Animator off, while the bolt stands at x = 0.7 with its Animator on. Each part of the reset
// therefore shows as a change.
const char* kLock = R"(,
  {"name": "LockMain", "active": false, "children": [
    {"name": "Body", "components": [{"type": "LockPinScript", "fields": {"boltAnim": "LockMain/Bolt",
       "pinHitScript": "LockMain/Pick"}}]},
    {"name": "Bolt", "position": [0.7, 0, 0], "components": [{"type": "Animator"}]},
    {"name": "Pick", "active": false, "components": [{"type": "PinHitScript", "fields": {"isUseable": false,
       "anim": "LockMain/Pick"}}, {"type": "Animator", "enabled": false}]}]},
  {"name": "LockCamera", "active": false}, {"name": "LockCanvas", "active": false},
  {"name": "TPSCamera", "components": [{"type": "ThirdPersonCamera", "fields": {"target": "Agent"}},
                                       {"type": "PostProcessPass"}]})";

class DoorFlowTest : public AgentTest {
protected:
    // Loads the scene, wires the lock and the camera, then steps into the "doorcrack" zone. That
    // contact comes last and is what the door methods act on, as they take no zone themselves. A
    // test may call this again after unloading the scene to get a fresh door.
    void SetUp() override {
        load(kLock);
        tps->lockMainObject = &at("LockMain");
        tps->lockCamera = &at("LockCamera");
        tps->lockMainCanvas = &at("LockCanvas");
        tps->tpsCamera = &at("TPSCamera");
        tps->lockPinScript = at("LockMain/Body").getComponent<game::LockPinScript>();
        tps->pinHitScript = at("LockMain/Pick").getComponent<game::PinHitScript>();
        tps->OnTriggerStay(volume("doorcrack"));
    }
    // Looked up on each call rather than kept, because a test here reloads the scene and a stored
    // reference would point into the old one.
    GameObject& leaf() { return at("Zones/doorcrack/Leaf"); }
};

TEST_F(DoorFlowTest, TheDoorButtonShowsTheLockAndItsBackButtonLeavesItReady) {
    tps->UnlockTheDoor();
    EXPECT_TRUE(shown("LockMain"));
    EXPECT_TRUE(shown("LockCamera"));
    EXPECT_TRUE(shown("LockCanvas"));
    for (const char* off : {"UI/TPS_UI", "TPSCamera", "UI/WeaponButton", "UI/HintButton"}) EXPECT_FALSE(shown(off)) << off;
    auto* lock = at("LockMain/Body").getComponent<game::LockPinScript>();
    // Stands for a half-picked lock, so that the zero after the back button is a real change.
    lock->lockedPins = 3;
    tps->LockBackButton();
    EXPECT_EQ(lock->lockedPins, 0) << "the pins are thrown back";
    EXPECT_TRUE(shown("LockMain")) << "the lock object stays on, for the next try";
    EXPECT_FALSE(shown("LockCamera"));
    EXPECT_FALSE(shown("LockCanvas"));
    for (const char* on : {"UI/TPS_UI", "TPSCamera", "UI/WeaponButton", "UI/HintButton"}) EXPECT_TRUE(shown(on)) << on;
    // One click for the door button and one for the back button.
    EXPECT_EQ(played("Click"), 2u);
}

TEST_F(DoorFlowTest, OpenTheDoorTurnsTheLeafByItsTypeAndResetsTheLockAfterwards) {
    // The leaf starts at (0, 30, 0). A y door turns by -90: 30 - 90 = -60, which reads as 300. An
    // x door turns by 80 about x and keeps its yaw of 30. The last case adds no DoorCracking
    // component and must turn like a y door.
    struct Case {
        game::DoorType type;
        bool marked;
        Vec3 after;  ///< the leaf's Euler angles 5 s later, from (0, 30, 0)
    } cases[] = {{game::DoorType::y, true, {0, 300, 0}}, {game::DoorType::x, true, {80, 30, 0}},
                 {game::DoorType::y, false, {0, 300, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Opening a door uses up its zone and moves the leaf, so each case gets a new scene. The
        // first pass reloads too, although the framework has already run SetUp() once.
        e.unloadScene();
        SetUp();
        // The component arrives after SetUp() has made the contact, so this case needs the door
        // type to be read later than the contact.
        if (c.marked) zone("doorcrack").addComponent<game::DoorCracking>()->doorType = c.type;
        // A start angle other than zero tells a turn relative to the leaf from a turn to a fixed
        // angle.
        leaf().transform().setEulerAngles({0, 30, 0});
        tps->UnlockTheDoor();
        tps->OpenTheDoor();
        EXPECT_FALSE(shown("LockCamera"));
        EXPECT_FALSE(shown("LockCanvas"));
        EXPECT_TRUE(shown("UI/TPS_UI"));
        EXPECT_TRUE(shown("TPSCamera"));
        EXPECT_FALSE(shown("UI/DoorButton"));
        EXPECT_TRUE(shown("UI/WeaponButton"));
        EXPECT_FALSE(volume("doorcrack").enabled()) << "the zone no longer reacts";
        EXPECT_FALSE(at("Zones/doorcrack/Marker").activeSelf());
        // 117 frames end at 1.95 s and 6 more at 2.05 s, so the two checks enclose the reset at 2
        // s.
        seconds(1.95);
        EXPECT_FALSE(shown("LockMain/Pick")) << "not reset before 2 s";
        seconds(0.1);
        EXPECT_TRUE(shown("LockMain/Pick"));
        auto* pick = at("LockMain/Pick").getComponent<game::PinHitScript>();
        EXPECT_TRUE(pick->isUseable);
        EXPECT_TRUE(at("LockMain/Pick").getComponent<Animator>()->enabled());
        EXPECT_FALSE(at("LockMain/Bolt").getComponent<Animator>()->enabled());
        EXPECT_EQ(at("LockMain/Bolt").transform().localPosition(), Vec3(0));
        EXPECT_TRUE(shown("LockMain"));
        // 18 more frames reach 2.35 s, just past the hiding at 2.3 s.
        seconds(0.3);
        EXPECT_FALSE(shown("LockMain"));
        // Brings the total to 5.35 s, so the leaf's angles are compared well after the lock has
        // gone.
        seconds(3);
        Vec3 got = leaf().transform().eulerAngles();
        EXPECT_NEAR(got.x, c.after.x, 0.1f);
        EXPECT_NEAR(got.y, c.after.y, 0.1f);
        EXPECT_NEAR(got.z, c.after.z, 0.1f);
    }
}

TEST_F(DoorFlowTest, TheLockIsResetEvenWhenTheAgentSwitchesToFirstPersonMeanwhile) {
    // SwitchToFPS() hides the object named here, and this is the agent that carries the
    // controller. The pending reset must therefore survive its own object being switched off.
    tps->tps_Player = &at("Agent");
    tps->UnlockTheDoor();
    tps->OpenTheDoor();
    seconds(1);
    tps->SwitchToFPS();
    // The two waits add up to 2.1 s after the door opened, past the reset at 2 s; the next 0.3 s
    // passes the hiding at 2.3 s.
    seconds(1.1);
    EXPECT_TRUE(shown("LockMain/Pick"));
    EXPECT_TRUE(at("LockMain/Pick").getComponent<game::PinHitScript>()->isUseable);
    seconds(0.3);
    EXPECT_FALSE(shown("LockMain"));
}

// The first-person parent starts hidden, and its PostProcessPass sits on FPSCamera, a child of the
// Rig that the test hands to the controller as the camera. In weaponOrder, Hands is 0, M1911 is 1,
// MP5 is 2 and M200 is 3. The text has its own TPSCamera, as kLock does, so load one or the other.
const char* kFirstPerson = R"(,
  {"name": "FPSParent", "active": false, "children": [
    {"name": "FPSPlayer", "children": [{"name": "Rig", "children": [
      {"name": "FPSCamera", "components": [{"type": "PostProcessPass"}]}]}]}]},
  {"name": "TPSCamera", "components": [{"type": "ThirdPersonCamera", "fields": {"target": "Agent"}},
                                       {"type": "PostProcessPass"}]},
  {"name": "Weapons", "components": [{"type": "PlayerWeapons", "fields": {"weaponOrder": [
    "Weapons/Hands", "Weapons/M1911", "Weapons/MP5", "Weapons/M200"]}}], "children": [
    {"name": "Hands", "components": [{"type": "WeaponBehavior"}]},
    {"name": "M1911", "components": [{"type": "WeaponBehavior"}]},
    {"name": "MP5", "components": [{"type": "WeaponBehavior"}]},
    {"name": "M200", "components": [{"type": "WeaponBehavior"}]}]})";

TEST_F(AgentTest, SwitchToFirstPersonPlacesTheSniperAndHandsOverTheControls) {
    // Both states are tried, and the first-person pass is set to the opposite of the third-person
    // one before each switch. The two can then agree only if the switch carries the state across.
    for (bool nightVision : {true, false}) {
        SCOPED_TRACE(nightVision);
        e.unloadScene();
        // The previous pass wrote to static fields, weaponIndex among them, and unloading the
        // scene is a separate step from resetting those.
        StaticFields::instance().resetAll();
        load(kFirstPerson);
        tps->fps_Player_Parent = &at("FPSParent");
        tps->fps_Player = &at("FPSParent/FPSPlayer");
        tps->fps_Player_camera = &at("FPSParent/FPSPlayer/Rig");
        tps->tps_Player = &at("Agent");
        tps->tpsCamera = &at("TPSCamera");
        tps->playerWeaponScript = at("Weapons").getComponent<game::PlayerWeapons>();
        at("TPSCamera").getComponent<PostProcessPass>()->setEnabled(nightVision);
        at("FPSParent/FPSPlayer/Rig/FPSCamera").getComponent<PostProcessPass>()->setEnabled(!nightVision);
        // Hidden beforehand, so that the switch has to show it again.
        at("UI/CrouchButton").SetActive(false);
        // Weapon index 1 must end as currentWeapon 2, the MP5: the selection does not count Hands,
        // which takes place 0 in weaponOrder.
        game::GameConstants::weaponIndex = 1;
        at("Agent").transform().setPosition({5, 0, 3});
        at("Agent").transform().setEulerAngles({0, 40, 0});

        tps->SwitchToFPS();
        EXPECT_EQ(at("FPSParent/FPSPlayer").transform().position(), Vec3(5, 0, 3));
        EXPECT_NEAR(at("FPSParent/FPSPlayer").transform().eulerAngles().y, 40, 1e-3f);
        // World angles are compared, so the Rig must read 40 as well. Adding 40 to it locally
        // under a player already turned by 40 would give 80.
        EXPECT_NEAR(at("FPSParent/FPSPlayer/Rig").transform().eulerAngles().y, 40, 1e-3f);
        EXPECT_TRUE(at("WeaponSelection").getComponent<game::WeaponSelectionScript>()->changeFTPS);
        EXPECT_TRUE(at("Hint").getComponent<game::ButtonsHintScript>()->changeFTPS);
        EXPECT_TRUE(shown("UI/FPS_UI"));
        EXPECT_FALSE(shown("UI/TPS_UI"));
        EXPECT_TRUE(shown("FPSParent"));
        EXPECT_FALSE(shown("Agent"));
        EXPECT_TRUE(shown("UI/CrouchButton"));
        EXPECT_EQ(at("FPSParent/FPSPlayer/Rig/FPSCamera").getComponent<PostProcessPass>()->enabled(), nightVision);
        // The effects checked above hold as soon as the call returns; the weapon is checked only
        // after a frame has run.
        frames(1);
        EXPECT_EQ(at("Weapons").getComponent<game::PlayerWeapons>()->currentWeapon, 2);
        EXPECT_TRUE(shown("Weapons/MP5"));
        EXPECT_FALSE(shown("Weapons/M1911"));
        EXPECT_FALSE(shown("Weapons/Hands"));
    }
}

TEST_F(AgentTest, AtDeathTheCameraControllerStopsAndTheCameraDrops) {
    // Loaded for its TPSCamera; the first-person objects play no part in this test.
    load(kFirstPerson);
    tps->tpsCamera = &at("TPSCamera");
    // Lets the camera controller place the camera before its position is noted, so the drop is
    // measured from where it really stood.
    frames(1);
    Vec3 before = at("TPSCamera").transform().position();
    tps->StopEnemyFiring();
    EXPECT_FALSE(at("TPSCamera").getComponent<ThirdPersonCamera>()->enabled());
    // Over five frames the total must still be exactly 2 units down: the drop happens once, not
    // per frame, and the disabled controller does not pull the camera back.
    frames(5);
    EXPECT_EQ(at("TPSCamera").transform().position(), before - Vec3(0, 2, 0));
}

TEST_F(AgentTest, TheStandButtonSwapsBackAfterAFifthOfASecond) {
    load();
    // Both buttons are active in the base scene, so the crouched state is set by hand before the
    // click.
    at("UI/StandButton").SetActive(true);
    at("UI/CrouchButton").SetActive(false);
    tps->StandButton_OnClick();
    // 9 frames reach 0.15 s and 6 more reach 0.25 s, one check on each side of the swap at 0.2 s.
    seconds(0.15);
    EXPECT_TRUE(shown("UI/StandButton"));
    seconds(0.1);
    EXPECT_FALSE(shown("UI/StandButton"));
    EXPECT_TRUE(shown("UI/CrouchButton"));
    tps->CrouchButton_OnClick();  // crouching is the kit's: nothing changes here
    EXPECT_TRUE(shown("UI/CrouchButton"));
}

}  // namespace
}  // namespace agenttest
