// The third-person controller stand-in: walking and running by the virtual axes relative
// to the camera, stamina, crouching, the action in the zone in reach (a jump over a low
// wall, a ladder climb), and a paused game standing still. And its camera: behind the
// target, orbited by a free drag, pulled in by a wall, left in place when switched off.
#include "KitsTestSupport.h"

#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/Time.h"

namespace kitstest {
namespace {

// Splices `extra` in behind the last object of the array, so a non-empty `extra` has to begin with
// a comma. The floor box is 1 high and centred at y = -0.5, which puts its top at y = 0.
std::string scene(const std::string& extra) {
    return R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
  {"name": "Agent", "tag": "Player", "components": [
    {"type": "CharacterController", "fields": {"center": [0, 1, 0]}},
    {"type": "ThirdPersonController", "fields": {"cameraTransform": "Camera",
       "crouchButton": "CrouchButton", "standButton": "StandButton"}}]},
  {"name": "Camera", "components": [{"type": "ThirdPersonCamera", "fields": {"target": "Agent"}}]},
  {"name": "CrouchButton"}, {"name": "StandButton", "active": false})" +
           extra + "]}";
}

// The three pointers belong to the scene loaded last; each start() looks them up afresh.
class ControllerTest : public KitTest {
protected:
    void start(const std::string& extra = "") {
        load(scene(extra));
        agent = &at("Agent");
        tpc = agent->getComponent<ThirdPersonController>();
        cam = at("Camera").getComponent<ThirdPersonCamera>();
        seconds(0.5);  // settle on the floor
    }
    Vec3 pos() const { return agent->transform().position(); }
    GameObject* agent = nullptr;
    ThirdPersonController* tpc = nullptr;
    ThirdPersonCamera* cam = nullptr;
};

TEST_F(ControllerTest, TiltSetsTheSpeedAndRunningSpendsStamina) {
    // Below a tilt of 0.8 the walk speed is 2 * tilt / 0.8, so half tilt gives 1.25 units per
    // second and 0.79 gives 1.975. Full tilt runs at 5.
    struct Case {
        const char* name;
        float tilt;
        float speed;  ///< world units per second
        bool runs;
    } cases[] = {{"half tilt walks", 0.5f, 2.0f * 0.5f / 0.8f, false},
                 {"just below the threshold", 0.79f, 2.0f * 0.79f / 0.8f, false},
                 {"full tilt runs", 1, 5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        Vec3 from = pos();
        setAxis("Vertical", c.tilt);
        seconds(2);
        EXPECT_NEAR(pos().z - from.z, c.speed * 2, 0.05f);
        EXPECT_NEAR(pos().x, from.x, 1e-3f);
        EXPECT_EQ(tpc->isRunning(), c.runs);
        // Two seconds of running cost 20 stamina, 10 per second; walking costs none.
        EXPECT_NEAR(tpc->currentStamina, c.runs ? 100 - 20 : 100, 0.5f);
        // One engine serves all the cases, so the tilt is cleared before the next start() lets its
        // agent settle; otherwise that agent would walk off during the settling time.
        setAxis("Vertical", 0);
        e.unloadScene();
    }
}

TEST_F(ControllerTest, SpentStaminaWalksAndRestRestoresIt) {
    start();
    // At 10 per second a single point lasts about 0.1 s, so the run is over well within the half
    // second that follows.
    tpc->currentStamina = 1;
    setAxis("Vertical", 1);
    seconds(0.5);
    EXPECT_FALSE(tpc->isRunning());
    Vec3 from = pos();
    seconds(1);
    // Full tilt without stamina covers 2 units, not the 2.5 that tilt / 0.8 would give: the walk
    // speed stops rising at 2.
    EXPECT_NEAR(pos().z - from.z, 2.0f, 0.05f) << "walks until enough stamina is back";
    setAxis("Vertical", 0);
    seconds(1);
    EXPECT_GE(tpc->currentStamina, tpc->staminaToRun);
    setAxis("Vertical", 1);
    frames(1);
    EXPECT_TRUE(tpc->isRunning());
}

TEST_F(ControllerTest, StickDirectionFollowsTheCameraHeadingAndTheAgentTurnsToIt) {
    start();
    cam->yaw = 90;  // the camera looks along +X
    // Gives the camera a frame to take up the new yaw before the stick is pushed, as the
    // controller steers by the camera's transform.
    frames(1);
    Vec3 from = pos();
    setAxis("Vertical", 0.5f);
    seconds(1);
    EXPECT_GT(pos().x - from.x, 1.0f);
    EXPECT_NEAR(pos().z, from.z, 0.02f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90, 0.5f);
}

TEST_F(ControllerTest, CrouchingLowersTheCapsuleSlowsAndSwapsTheButtons) {
    start();
    auto* cc = agent->getComponent<CharacterController>();
    tpc->Crouch();
    EXPECT_TRUE(tpc->isCrouching);
    // The centre drops to half of the new height, 1.2 / 2 = 0.6, which keeps the bottom of the
    // capsule at the agent's feet.
    EXPECT_FLOAT_EQ(cc->height, 1.2f);
    EXPECT_FLOAT_EQ(cc->center.y, 0.6f);
    EXPECT_FALSE(at("CrouchButton").activeSelf());
    EXPECT_TRUE(at("StandButton").activeSelf());
    Vec3 from = pos();
    setAxis("Vertical", 1);
    seconds(1);
    // Full tilt while crouched gives 1.2 units per second, neither the run's 5 nor the walk's 2.
    EXPECT_NEAR(pos().z - from.z, 1.2f, 0.05f);
    tpc->Stand();
    EXPECT_FLOAT_EQ(cc->height, 2);
    EXPECT_FLOAT_EQ(cc->center.y, 1);
}

TEST_F(ControllerTest, APausedGameStandsStill) {
    start();
    // The time scale is set through a static call rather than on the fixture, so the test puts it
    // back to 1 at its end. The check between is an EXPECT, which lets the test go on to that line
    // even when it fails.
    Time::setTimeScale(0);
    Vec3 from = pos();
    setAxis("Vertical", 1);
    seconds(1);
    EXPECT_EQ(pos(), from);
    Time::setTimeScale(1);
}

TEST_F(ControllerTest, ActionJumpsOverTheWallOnlyInItsZone) {
    // A wall 1 high across the way at z = 3, a jump-over zone in front of it.
    start(R"(,
  {"name": "Wall", "position": [0, 0.5, 3], "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 0.4]}}]},
  {"name": "JumpZone", "tag": "JumpOver", "position": [0, 1, 2],
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 2, 1.4]}}]})");
    tpc->Action();  // not in reach yet: nothing happens
    EXPECT_FALSE(tpc->inAction());
    setAxis("Vertical", 0.5f);
    // Three seconds at 1.25 would reach z = 3.75, so only the wall, whose near face is at z = 2.8,
    // can hold the agent back.
    seconds(3);
    EXPECT_LT(pos().z, 2.8f) << "the wall stops the walk";
    EXPECT_EQ(tpc->actionInReach(), CharacterAction::JumpOver);
    // With the stick released, the way over the wall comes from the action alone. The wall ends at
    // z = 3.2, so z above 3.5 is clear of it.
    setAxis("Vertical", 0);
    tpc->Action();
    EXPECT_TRUE(tpc->inAction());
    seconds(1.5);
    EXPECT_FALSE(tpc->inAction());
    EXPECT_GT(pos().z, 3.5f);
    EXPECT_NEAR(pos().y, 0.02f, 0.05f) << "back on the floor beyond the wall";
}

TEST_F(ControllerTest, ALadderIsClimbedToItsTop) {
    // A ledge 3 high from z = 1.6 on, the ladder against its face.
    start(R"(,
  {"name": "Ledge", "position": [0, 1.5, 4], "components": [{"type": "BoxCollider", "fields": {"size": [10, 3, 4]}}]},
  {"name": "Ladder", "tag": "EnterLadderBottom", "position": [0, 1.5, 1.5],
   "components": [{"type": "BoxCollider", "fields": {"size": [1, 3, 0.2]}}]})");
    // Tilt 0.4 walks at 1 unit per second, enough to reach the ladder's near face at z = 1.4
    // within the 2 s.
    setAxis("Vertical", 0.4f);
    seconds(2);
    setAxis("Vertical", 0);
    frames(2);
    ASSERT_EQ(tpc->actionInReach(), CharacterAction::LadderBottom);
    tpc->Action();
    EXPECT_TRUE(tpc->onLadder());
    // On the ladder the vertical axis climbs instead of walking. At 1.5 units per second the feet
    // have risen 2.25 after 1.5 s, still below the top at y = 3.
    setAxis("Vertical", 1);
    seconds(1.5);
    EXPECT_TRUE(tpc->onLadder());
    EXPECT_NEAR(pos().z, 0.88f, 0.01f) << "held against the ladder";
    seconds(0.5);  // the feet pass the top at 3 / 1.5 s
    EXPECT_FALSE(tpc->onLadder());
    setAxis("Vertical", 0);
    seconds(0.5);
    EXPECT_NEAR(pos().y, 3.02f, 0.05f) << "standing on the ledge";
    EXPECT_GT(pos().z, 1.6f);
}

TEST_F(ControllerTest, TheCameraSitsBehindTheTargetAndFollowsIt) {
    start();
    Transform& c = at("Camera").transform();
    Vec3 look = pos() + Vec3(0, 1.6f, 0);
    EXPECT_NEAR(glm::length(c.position() - look), 6.5f, 1e-3f);
    // The boom of 6.5 is tilted upwards, so its horizontal part is a little shorter than 6.5 but
    // still above 6.
    EXPECT_LT(c.position().z, pos().z - 6);
    EXPECT_GT(c.position().y, look.y);
    setAxis("Vertical", 0.5f);
    seconds(1);
    // The same length within a thousandth while the agent walks: the camera does not trail behind.
    EXPECT_NEAR(glm::length(c.position() - (pos() + Vec3(0, 1.6f, 0))), 6.5f, 1e-3f);
}

TEST_F(ControllerTest, AFreeDragOrbitsTheCameraAndADragOnTheUiDoesNot) {
    start(R"(,
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
       "anchoredPosition": [0, 0], "sizeDelta": [200, 200], "pivot": [0, 0]}}, {"type": "Image"}]}]})");
    input.beginTouch(0, {800, 400});
    frames(1);
    input.moveTouch(0, {880, 400});
    frames(1);
    // The drag of 80 along x turns the camera by 20 degrees, 0.25 per unit. The second drag is
    // just as long but starts on the panel, which covers 0 to 200 both ways, so the yaw has to
    // stay at 20.
    EXPECT_NEAR(cam->yaw, 20, 1e-3f);
    input.endTouch(0, {880, 400});
    frames(2);
    input.beginTouch(1, {100, 100});
    frames(1);
    input.moveTouch(1, {180, 100});
    frames(1);
    EXPECT_NEAR(cam->yaw, 20, 1e-3f);
}

TEST_F(ControllerTest, AWallBehindPullsTheCameraInAndASwitchedOffCameraStays) {
    start(R"(,
  {"name": "BackWall", "position": [0, 2, -3], "components": [{"type": "BoxCollider", "fields": {"size": [10, 6, 0.5]}}]})");
    Transform& c = at("Camera").transform();
    // The wall's near face is at z = -2.75, while an unhindered camera would sit more than 6
    // behind the agent.
    EXPECT_GT(c.position().z, -2.8f);
    cam->setEnabled(false);
    // Compared exactly below: the agent walks about 1.25 units on, and a camera still following
    // would have moved.
    Vec3 kept = c.position();
    setAxis("Vertical", 0.5f);
    seconds(1);
    EXPECT_EQ(c.position(), kept);
}

}  // namespace
}  // namespace kitstest
