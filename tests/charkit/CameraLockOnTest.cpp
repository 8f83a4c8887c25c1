// Camera states switched by volumes, lock-on with its marker and its hand-over when a
// target dies, and the floating health bar's lagging fill and damage counter.
#include "CharkitTestSupport.h"

#include "charkit/CameraStateControl.h"
#include "charkit/LockOnTargetControl.h"
#include "charkit/RagdollStandalone.h"
#include "charkit/SpriteHealth.h"
#include "charkit/TPCameraListData.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace charkittest {
namespace {

using game::RagdollStandalone;

TEST(CameraListData, ANewListHoldsTheDefaultState) {
    game::TPCameraListData list;
    ASSERT_EQ(list.tpCameraStates.size(), 1u);
    const game::TPCameraState& s = list.tpCameraStates[0];
    EXPECT_EQ(s.Name, "Default");
    EXPECT_FLOAT_EQ(s.defaultDistance, 1.5f);
    EXPECT_FLOAT_EQ(s.minDistance, 0.5f);
    EXPECT_FLOAT_EQ(s.maxDistance, 3);
    EXPECT_FLOAT_EQ(s.height, 1.5f);
    EXPECT_FLOAT_EQ(s.yMinLimit, -40);
    EXPECT_FLOAT_EQ(s.yMaxLimit, 80);
    EXPECT_FLOAT_EQ(s.xMinLimit, -360);
    EXPECT_FLOAT_EQ(s.xMaxLimit, 360);
    EXPECT_EQ(s.cameraMode, game::TPCameraMode::FreeDirectional);
}

TEST(CameraListData, ABadListIsNamedWhereItIsWrong) {
    game::TPCameraListData list;
    // A new list already holds "Default" at index 0, so this second one is the duplicate, and the
    // message points at index 1.
    list.tpCameraStates.push_back(game::TPCameraState("Default"));
    EXPECT_EQ(list.check(), "tpCameraStates[1].Name: \"Default\" is used twice");
    list.tpCameraStates.clear();
    EXPECT_EQ(list.check(), "tpCameraStates: needs at least one state");
}

/// The player walking on the floor with its camera; `extra` more objects.
std::string world(const std::string& playerExtra, const std::string& extra) {
    // The text stays open in two places: `playerExtra` continues the Agent's component list and
    // `extra` continues the object list. Each must therefore start with a comma when it isn't
    // empty.
    return R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
  {"name": "Agent", "tag": "Player", "position": [0, 0, -6], "components": [
    {"type": "CharacterController", "fields": {"center": [0, 1, 0]}},
    {"type": "ThirdPersonController", "fields": {"cameraTransform": "Camera"}})" + playerExtra + R"(]},
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "ThirdPersonCamera", "fields": {"target": "Agent"}}]})" +
           extra + "]}";
}

// A trigger volume 6 wide and 1 deep, centred on `z`: at z = -3 it reaches from -3.5 to -2.5. It
// starts with a comma so that several can be strung together as the `extra` of world(). An empty
// `state` asks for the default state, and an empty `point` means no fixed camera point.
std::string volume(const std::string& name, float z, const std::string& state, const std::string& point = "") {
    return R"(, {"name": ")" + name + R"(", "position": [0, 1, )" + std::to_string(z) + R"(], "components": [
      {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [6, 2, 1]}},
      {"type": "TriggerChangeCameraState", "fields": {"cameraState": ")" + state + R"(", "customCameraPoint": ")" + point + R"(",
       "smoothTransition": false, "keepDirection": false}}]})";
}

class CameraStateTest : public CharkitTest {};

// Puts the player into one volume after another and checks the whole chain each time: the request
// left on the controller, the state that the control took from it, and the distance the camera
// ends up with.
TEST_F(CameraStateTest, VolumesSwitchTheStateAndAnEmptyOneSwitchesBack) {
    load(world(R"(, {"type": "CameraStateControl", "fields": {"cameraListData": "Agent", "tpCamera": "Camera"}})",
               volume("CloseUp", -3, "Close") + volume("Back", 0, "") + volume("Balcony", 3, "Gallery", "Balcony")));
    frames(2);
    auto* tpc = at("Agent").getComponent<ThirdPersonController>();
    auto* cam = at("Camera").getComponent<ThirdPersonCamera>();
    auto* control = at("Agent").getComponent<game::CameraStateControl>();
    EXPECT_EQ(control->currentState, "Default");
    EXPECT_NEAR(cam->distance, 6.5f, 0.01f);

    // The steps build on each other, so their order matters. At z = -2 the player stands between
    // the first volume (up to -2.5) and the second (from -0.5), and the expected values are still
    // those of the step before.
    struct Step {
        float z;
        bool change;
        const char* asked;
        const char* point;
        const char* state;
        float distance;
    } steps[] = {{-3, true, "Close", "", "Close", 2.5f}, {-2, true, "Close", "", "Close", 2.5f} /* leaving changes nothing */,
                 {0, false, "", "", "Default", 6.5f}, {3, true, "Gallery", "Balcony", "Gallery", 6.5f}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.z);
        at("Agent").transform().setPosition(Vec3(0, 0, s.z));
        // 12 frames, in which the volume has to notice the player and the state has to reach the
        // camera. The volumes turn smoothing off, so the distance is expected to be at its final
        // value by then.
        seconds(0.2);
        EXPECT_EQ(tpc->changeCameraState, s.change);
        EXPECT_EQ(tpc->customCameraState, s.asked);
        EXPECT_EQ(tpc->customlookAtPoint, s.point);
        EXPECT_FALSE(tpc->smoothCameraState);
        EXPECT_FALSE(tpc->keepDirection);
        EXPECT_EQ(control->currentState, s.state);
        EXPECT_NEAR(cam->distance, s.distance, 0.01f);
    }
    // The fixed point holds the camera at the look point, the follow camera switched off.
    EXPECT_FALSE(cam->enabled());
    // Comparing the length of the difference lets one tolerance cover all three axes.
    EXPECT_NEAR(glm::length(at("Camera").transform().position() - Vec3(0, 6, -14)), 0, 1e-3f);
}

/// The player locks on; dummies tagged Enemy stand ahead at z = 3 and 6.
class LockOnTest : public CharkitTest {
protected:
    // The player stands at z = -6, so Near is 3 ahead and Far 6 ahead and 1 to the side, which
    // makes Near the first choice. `hideSprite` decides whether the marker disappears or stays
    // centred while nothing is locked. The pointers are fetched after two frames and belong to
    // this scene only.
    void start(bool hideSprite) {
        std::string dummies = R"(,
  {"name": "Near", "tag": "Enemy", "position": [0, 1, -3], "components": [{"type": "CapsuleCollider"}, {"type": "RagdollStandalone"}]},
  {"name": "Far", "tag": "Enemy", "position": [1, 1, 0], "components": [{"type": "CapsuleCollider"}, {"type": "RagdollStandalone"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Aim", "components": [{"type": "RectTransform"}]}]})";
        load(world(R"(, {"type": "LockOnTargetControl", "fields": {"aimImage": "Canvas/Aim", "aimCanvas": "Canvas",
            "hideSprite": )" + std::string(hideSprite ? "true" : "false") + "}}",
                   dummies));
        frames(2);
        lock = at("Agent").getComponent<game::LockOnTargetControl>();
        cam = at("Camera").getComponent<ThirdPersonCamera>();
        aim = at("Canvas/Aim").getComponent<RectTransform>();
    }
    // Sets the health directly instead of sending TakeDamage, so the lock-on has to notice the
    // death from the target's state and not from a blow.
    void kill(const char* name) { at(name).getComponent<RagdollStandalone>()->setCurrentHealth(0); }
    Transform* near() { return &at("Near").transform(); }
    Transform* far() { return &at("Far").transform(); }

    game::LockOnTargetControl* lock = nullptr;
    ThirdPersonCamera* cam = nullptr;
    RectTransform* aim = nullptr;
};

// Follows one lock through both deaths: Near, then Far, then nothing. The lock-on and the camera
// each hold a target of their own, so both are compared at every step.
TEST_F(LockOnTest, LocksTheNearestHandsOverOnDeathAndReleasesWhenNoneIsLeft) {
    start(false);
    lock->UpdateLockOn(true);
    EXPECT_TRUE(lock->inTarget);
    EXPECT_EQ(lock->currentTarget(), near());
    EXPECT_EQ(cam->lockTarget.get(), near()) << "the camera got SetTargetLockOn";
    // The lock itself is there at once, but the marker is placed during a frame, so one has to
    // pass before its position is read.
    frames(1);
    EXPECT_NE(aim->anchoredPosition, Vec2(0, 0)) << "the marker is over the target";

    kill("Near");
    // A single frame is all the hand-over gets: a lock-on that dropped the dead target now and
    // chose the next one a frame later would fail here.
    frames(1);
    EXPECT_EQ(lock->currentTarget(), far()) << "the next target in the same frame";
    EXPECT_EQ(cam->lockTarget.get(), far());

    kill("Far");
    frames(1);
    EXPECT_FALSE(lock->inTarget);
    EXPECT_EQ(lock->currentTarget(), nullptr);
    EXPECT_FALSE(cam->lockTarget) << "the camera got ClearTargetLockOn";
    EXPECT_EQ(aim->anchoredPosition, Vec2(0, 0)) << "with hideSprite clear the marker stays, centred";
    EXPECT_TRUE(aim->gameObject().activeSelf());
}

// The target goes from Near to Far, stays on Far while the delay runs, then wraps back to Near, as
// there are only two enemies.
TEST_F(LockOnTest, ChangeTargetStepsAndTheInputReleases) {
    start(true);
    EXPECT_FALSE(aim->gameObject().activeSelf()) << "hidden while nothing is locked";
    lock->UpdateLockOn(true);
    frames(1);
    EXPECT_TRUE(aim->gameObject().activeSelf());
    lock->ChangeTarget(1);
    EXPECT_EQ(lock->currentTarget(), far());
    EXPECT_EQ(cam->lockTarget.get(), far());
    // No frame has run since the last step, so the delay can't have passed and this call must
    // change nothing.
    lock->ChangeTarget(1);
    EXPECT_EQ(lock->currentTarget(), far()) << "a held stick steps once per delay";
    // 30 frames, enough for the delay to run out so that the next step counts.
    seconds(0.5);
    lock->ChangeTarget(1);
    EXPECT_EQ(lock->currentTarget(), near()) << "wraps round";
    lock->UpdateLockOn(false);
    EXPECT_FALSE(lock->inTarget);
    EXPECT_FALSE(cam->lockTarget);
    // The release clears both targets at once; the marker is switched off in the next frame.
    frames(1);
    EXPECT_FALSE(aim->gameObject().activeSelf());
}

// Near is switched off and not killed, so this is not the hand-over on death: the lock ends
// although Far is still there to be chosen.
TEST_F(LockOnTest, TheCameraLosingItsTargetStopsTheLockOn) {
    start(false);
    lock->UpdateLockOn(true);
    frames(1);
    at("Near").SetActive(false);
    frames(1);
    EXPECT_FALSE(lock->inTarget) << "the camera sent StopLockOn";
    EXPECT_EQ(lock->currentTarget(), nullptr);
}

/// A dummy with a floating bar: health and lagging sliders and the counter.
class HealthBarTest : public CharkitTest {
protected:
    // `character` is the JSON of the dummy's only component, so a test can swap the health owner
    // for something else. The bar is a child of the dummy and finds its sliders and text by path,
    // so the names here must match those paths.
    void start(const char* character = R"({"type": "RagdollStandalone", "fields": {"startHealth": 50}})") {
        load(std::string(R"({"objects": [
  {"name": "Dummy", "components": [)") + character + R"(], "children": [
    {"name": "Bar", "position": [0, 2, 0], "components": [{"type": "SpriteHealth", "fields": {
       "healthSlider": "Dummy/Bar/Health", "damageDelay": "Dummy/Bar/Lag", "damageCounter": "Dummy/Bar/Count",
       "smoothDamageDelay": 1}}],
     "children": [{"name": "Health", "components": [{"type": "Slider"}]}, {"name": "Lag", "components": [{"type": "Slider"}]},
                  {"name": "Count", "components": [{"type": "Text"}]}]}]}]})");
        frames(1);
        dummy = at("Dummy").getComponent<RagdollStandalone>();
    }
    // Sends the blow as a message to the dummy, which passes it on to its bar. The third argument
    // is false, so the blow doesn't ask for a ragdoll.
    void hit(int value) {
        game::Damage d(value, false, false, nullptr, game::Recoil_ID::low);
        at("Dummy").SendMessage("TakeDamage", recordArg(d));
    }
    float health() { return at("Dummy/Bar/Health").getComponent<Slider>()->value(); }
    float lag() { return at("Dummy/Bar/Lag").getComponent<Slider>()->value(); }
    std::string counter() { return at("Dummy/Bar/Count").getComponent<Text>()->text; }
    RagdollStandalone* dummy = nullptr;
};

TEST_F(HealthBarTest, TheLaggingBarCatchesUpAndTheCounterShowsTheBurst) {
    start();
    EXPECT_FLOAT_EQ(at("Dummy/Bar/Health").getComponent<Slider>()->maxValue(), 50);
    EXPECT_FLOAT_EQ(lag(), 50);
    EXPECT_EQ(counter(), "");
    // The two blows come without a frame between them and count as one burst: the counter adds 4 +
    // 5 = 9, padded to two digits, and the health falls to 50 - 9 = 41.
    hit(4);
    EXPECT_EQ(counter(), "04");
    hit(5);
    EXPECT_EQ(counter(), "09");
    EXPECT_FLOAT_EQ(health(), 41);
    // At one point a frame the lagging bar needs nine frames from 50 to 41. Three frames leave it
    // on the way, and the ten after them are more than enough.
    frames(3);
    EXPECT_GT(lag(), 41) << "still lagging, one point a frame";
    EXPECT_LT(lag(), 50);
    frames(10);
    EXPECT_FLOAT_EQ(lag(), 41);
    EXPECT_EQ(counter(), "09") << "the counter stays a while";
    // The lagging bar has caught up, so the earlier burst is over even though its number still
    // shows: the counter reads 3 and not 9 + 3 = 12.
    hit(3);
    EXPECT_EQ(counter(), "03") << "a new burst counts from 0";
    seconds(2);
    EXPECT_EQ(counter(), "");
}

TEST_F(HealthBarTest, TheBarGoesWithItsCharacter) {
    start();
    // 60 is more than the 50 health the dummy starts with, so this one blow kills it.
    hit(60);
    frames(1);
    EXPECT_FALSE(exists("Dummy/Bar"));
}

TEST_F(HealthBarTest, ABarWithoutACharacterRemovesItself) {
    // A box collider has no health to show. The one frame run by start() is enough for the bar to
    // find that out, log it and remove itself.
    start(R"({"type": "BoxCollider"})");
    EXPECT_TRUE(e.log().contains("Bar: the character has no character interface; health bar removed"));
    EXPECT_FALSE(exists("Dummy/Bar"));
}

}  // namespace
}  // namespace charkittest
