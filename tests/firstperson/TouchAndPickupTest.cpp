// The touch aiming rig (zoom taps, fire rectangle, drag with its two sensitivities and its
// limits, nothing while paused), the first moving finger, health pickups and the edge
// trigger.
#include "FirstPersonTestSupport.h"

#include "core/GameConstants.h"
#include "firstperson/EdgeClimbTriggerActivate.h"
#include "firstperson/GetTouch.h"
#include "firstperson/TouchScriptNavy.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"

namespace fptest {
namespace {

using game::TouchScriptNavy;

// Screen 1280 x 720. Interface rectangles are top-left based: the zoom rectangle covers
// screen y 620..720 (bottom left origin) at x 0..100, the fire rectangle x 1180..1280.
const char* kNavy = R"({"objects": [
  {"name": "Rig", "components": [{"type": "TouchScriptNavy", "fields": {
     "zoomButtonRect": {"x": 0, "y": 0, "width": 100, "height": 100},
     "fireButtonRect": {"x": 1180, "y": 0, "width": 100, "height": 100},
     "limitx1": 0, "limitx2": 90, "limity1": -10, "limity2": 10}}, {"type": "GetTouch", "fields": {"smoothness": 0.5}}],
   "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})";

// The fixture drives the rig through scripted touches alone, and looks its components up after the
// first frame has run.
class NavyTest : public FirstPersonTest {
protected:
    void SetUp() override {
        load(kNavy);
        frames(1);
        navy = &get<TouchScriptNavy>("Rig");
        cam = &get<Camera>("Rig/Cam");
        input.simulateMouseWithTouches = false;
    }
    // Press, move and release each get their own tick, so the whole distance arrives as one
    // frame's movement. With equal end points it is a tap.
    void drag(Vec2 from, Vec2 to) {
        input.beginTouch(1, from);
        frames(1);
        input.moveTouch(1, to);
        frames(1);
        input.endTouch(1, to);
        frames(1);
    }
    TouchScriptNavy* navy = nullptr;
    Camera* cam = nullptr;
};

TEST_F(NavyTest, ZoomTapsToggleTheFieldOfViewAndNeverTurn) {
    // The first tap zooms in to 20 degrees and the second returns to 60. The point (50, 670) lies
    // in the zoom rectangle, and the log line must appear once for both taps.
    for (float fov : {20.0f, 60.0f}) {
        drag({50, 670}, {50, 670});
        EXPECT_FLOAT_EQ(cam->fieldOfView, fov);
    }
    EXPECT_FLOAT_EQ(at("Rig").transform().eulerAngles().y, 0);
    EXPECT_TRUE(e.log().contains("if not android device"));
    EXPECT_EQ(e.log().count("if not android device"), 1u);
}

TEST_F(NavyTest, DragTurnsBySensitivityWithinLimits) {
    drag({600, 300}, {670, 300});
    EXPECT_NEAR(at("Rig").transform().eulerAngles().y, 10, 1e-3f);  // 70 px / 7 at 60 degrees
    // The field of view is set on the camera without a zoom tap, and the divisor must still change
    // from 7 to 10: 10 + 70 / 10 = 17.
    cam->fieldOfView = 20;
    drag({600, 300}, {670, 300});
    EXPECT_NEAR(at("Rig").transform().eulerAngles().y, 17, 1e-3f);  // + 70 px / 10
    // 500 px / 10 adds 50 degrees, 17 + 50 = 67, still under the limit. The next drag would add 80
    // and reach 147, so it's held at 90.
    drag({600, 300}, {1100, 300});
    EXPECT_NEAR(at("Rig").transform().eulerAngles().y, 67, 1e-3f);
    drag({100, 300}, {900, 300});
    EXPECT_NEAR(at("Rig").transform().eulerAngles().y, 90, 1e-3f);  // yaw limit
    drag({600, 100}, {600, 600});
    EXPECT_FLOAT_EQ(navy->rotationY, 10);  // pitch limit
}

TEST_F(NavyTest, FireRectangleRaisesTheFlagAndStopsTheDrag) {
    input.beginTouch(1, {600, 300});
    frames(1);
    // The finger starts outside and slides into the fire rectangle. Counted as a drag, its 600 px
    // would turn the rig by about 86 degrees, but the yaw must stay 0.
    input.moveTouch(1, {1200, 680});
    frames(1);
    EXPECT_TRUE(navy->isFiring);
    EXPECT_FLOAT_EQ(at("Rig").transform().eulerAngles().y, 0);
    frames(1);
    EXPECT_TRUE(navy->isFiring);  // held there
    input.endTouch(1, {1200, 680});
    frames(2);
    EXPECT_FALSE(navy->isFiring);
}

TEST_F(NavyTest, NothingWhileTheMissionIsPausedOrOver) {
    // Each flag is raised alone and lowered before the next round, so every one of them must block
    // both the tap and the drag by itself.
    for (bool* flag : {&game::GameConstants::isGamePause, &game::GameConstants::isGameOver,
                       &game::GameConstants::isLevelComplete}) {
        *flag = true;
        drag({50, 670}, {50, 670});
        drag({600, 300}, {670, 300});
        *flag = false;
    }
    EXPECT_FALSE(navy->isZoom);
    EXPECT_FLOAT_EQ(at("Rig").transform().eulerAngles().y, 0);
}

TEST_F(NavyTest, GetTouchReturnsTheFirstMovingFinger) {
    auto& gt = get<game::GetTouch>("Rig");
    input.beginTouch(1, {10, 10});
    input.beginTouch(2, {100, 100});
    frames(1);
    EXPECT_EQ(gt.right(), Vec2(0));
    // Finger 1 is first in the list but still, so it is passed over. Finger 2 moved by (10, -4),
    // and the smoothness of 0.5 makes that (5, -2).
    input.moveTouch(2, {110, 96});  // read as a component would, within the frame
    EXPECT_EQ(gt.right(), Vec2(5, -2));
    EXPECT_EQ(gt.touchData, Vec2(5, -2));
}

TEST_F(FirstPersonTest, HealthPickupHealsBelowFullAndStaysAtFull) {
    load(rigScene(R"(,{"name": "Medkit", "components": [{"type": "HealthPickup",
        "fields": {"pickupSound": "Click", "fullSound": "Alarm"}}]})"));
    frames(1);
    auto& player = get<FirstPersonPlayer>("Player");
    // The message carries the player's object id. At full health the pickup only plays its full
    // sound and must remain in the scene for later use.
    at("Medkit").SendMessage("PickUpItem", ObjectArg{at("Player").id()});
    frames(1);
    EXPECT_FLOAT_EQ(player.hitPoints, 100);
    EXPECT_EQ(played("Alarm"), 1u);
    EXPECT_FALSE(at("Medkit").destroyRequested());
    // From 60 the pickup adds 25, which stays below 100, so the result shows the plain amount
    // without a cap. This time the pickup is used up and gone after the frame.
    player.hitPoints = 60;
    at("Medkit").SendMessage("PickUpItem", ObjectArg{at("Player").id()});
    frames(1);
    EXPECT_FLOAT_EQ(player.hitPoints, 85);
    EXPECT_EQ(played("Click"), 1u);
    EXPECT_EQ(GameObject::Find("Medkit"), nullptr);
}

// The ball starts between the two boxes and falls from y 3 onto the edge at the origin, so the
// trigger is fired by the physics step and not by a direct call. The target's collider starts
// disabled, and it is the component, not the object, that gets switched on.
TEST_F(FirstPersonTest, EdgeTriggerSwitchesOnItsTarget) {
    load(R"({"objects": [
      {"name": "Edge", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                      {"type": "EdgeClimbTriggerActivate", "fields": {"triggerToActivate": "Top"}}]},
      {"name": "Top", "position": [0, 5, 0], "components": [{"type": "BoxCollider", "enabled": false,
                                                             "fields": {"isTrigger": true}}]},
      {"name": "Ball", "position": [0, 3, 0], "components": [{"type": "SphereCollider", "fields": {"radius": 0.2}},
                                                             {"type": "Rigidbody"}]}]})");
    EXPECT_FALSE(get<BoxCollider>("Top").enabled());
    seconds(1.5);
    EXPECT_TRUE(get<BoxCollider>("Top").enabled());
}

}  // namespace
}  // namespace fptest
