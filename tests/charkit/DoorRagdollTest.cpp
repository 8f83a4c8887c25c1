// The automatic door (swing side, timing, beside-the-door, interruption), the ragdoll
// target's damage and limp switch, the collision relay, and the input map's defaults.
#include "CharkitTestSupport.h"

#include "charkit/ActionsController.h"
#include "charkit/RagdollStandalone.h"
#include "charkit/SimpleDoor.h"
#include "platform/anim/Animator.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/kits/HumanoidBody.h"
#include "platform/kits/Ragdoll.h"
#include "platform/kits/RagdollCollision.h"
#include "platform/kits/RagdollSimulation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <algorithm>
#include <functional>

namespace charkittest {
namespace {

using game::SimpleDoor;

/// A door at the origin facing +Z (its trigger 4 deep), a player capsule far away.
class DoorTest : public CharkitTest {
protected:
    // The trigger reaches 2 to each side of the door in x and z, and the player starts at z = 20,
    // well outside it. The player's body is kinematic, so it stays where walkTo() puts it. The
    // hinge sits at x = -1, off the door's centre. The frame lets the components start before the
    // tests look at them.
    void start() {
        load(R"({"objects": [
  {"name": "Door", "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4], "center": [0, 1, 0]}},
     {"type": "SimpleDoor", "fields": {"pivot": "Door/Hinge"}}],
   "children": [{"name": "Hinge", "position": [-1, 0, 0]}, {"name": "Blocker", "components": [{"type": "NavMeshObstacle"}]}]},
  {"name": "Player", "tag": "Player", "position": [0, 1, 20], "components": [
     {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "CapsuleCollider"}]}]})");
        frames(1);
        door = at("Door").getComponent<SimpleDoor>();
    }
    void walkTo(float x, float z) { at("Player").transform().setPosition(Vec3(x, 1, z)); }
    // Read from the door's own angle, which keeps its sign: a swing to the other side is -90.
    float hinge() { return door->currentAngle.y; }
    /// Seconds until `done` holds (at most 5), in frames.
    double timeUntil(const std::function<bool()>& done) {
        // 300 frames are 5 s. The condition is tested before each frame, so one that already holds
        // gives 0. On a timeout the result is 99, which lies outside every bound the tests set and
        // so fails them.
        for (int i = 0; i < 300; ++i) {
            if (done()) return i / 60.0;
            frames(1);
        }
        return 99;
    }
    SimpleDoor* door = nullptr;
};

TEST_F(DoorTest, OpensAwayFromThePlayerAndClosesAfterTheDelay) {
    start();
    EXPECT_FALSE(at("Door/Blocker").getComponent<Component>()->enabled()) << "the obstacle waits for a moving door";
    walkTo(0, 1.5f);
    double opening = timeUntil([&] { return door->isOpen; });
    // 90 / 200 = 0.45 s of swing plus 0.02 s for the first fixed step; the tolerance of 0.05 s is
    // three frames.
    EXPECT_NEAR(opening, 0.45 + 0.02, 0.05) << "90 degrees at 200 a second, from the first fixed step";
    EXPECT_FLOAT_EQ(hinge(), 90);
    EXPECT_FLOAT_EQ(at("Door/Hinge").transform().localEulerAngles().y, 90);
    // The obstacle stays on while the door stands open and goes off again only once it has closed.
    EXPECT_TRUE(door->navMeshObstacle->enabled());
    walkTo(0, 20);
    double closed = timeUntil([&] { return !door->isOpen; });
    EXPECT_NEAR(closed, 1.45 + 0.02, 0.06) << "1 s wait, then 0.45 s back";
    EXPECT_FLOAT_EQ(hinge(), 0);
    EXPECT_FALSE(door->isInTransition);
    EXPECT_FALSE(door->navMeshObstacle->enabled());
}

// The side the player comes from gives the sign of the angle: +90 from positive z, -90 from
// negative z. The third position is inside the trigger (x = 1.8 of 2) but beside the leaf, where
// the door must not open at all.
TEST_F(DoorTest, TheSideOfTheApproachChoosesTheSwing) {
    struct Case {
        const char* name;
        float x, z;
        bool opens;
        float angle;
    } cases[] = {{"in front", 0, 1.5f, true, 90}, {"behind", 0, -1.5f, true, -90}, {"beside", 1.8f, 0.2f, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        walkTo(c.x, c.z);
        // More than twice the 0.45 s that a full swing takes, so the angle read next is a final
        // one.
        seconds(1);
        EXPECT_EQ(door->isOpen, c.opens);
        EXPECT_FLOAT_EQ(hinge(), c.angle);
        if (!c.opens) {
            EXPECT_FALSE(door->canOpen);
        }
        // Each case loads its own scene, so the old one has to go or the paths would find two
        // doors. After this `door` is stale until the next start().
        e.unloadScene();
    }
}

TEST_F(DoorTest, SteppingBackInWhileItClosesOpensItFromWhereItStands) {
    start();
    walkTo(0, 1.5f);
    seconds(1);
    walkTo(0, 20);
    // The leaf waits 1 s and then needs (90 - 60) / 200 = 0.15 s to get below 60 degrees. The
    // bound of 5 turns the 99 of a timeout into a failure, and the assert stops the test there,
    // since the rest needs a closing door.
    ASSERT_LT(timeUntil([&] { return door->isInTransition && hinge() < 60; }), 5);
    // This local hides the fixture's at() for the rest of the test.
    float at = hinge();
    walkTo(0, -1.5f);  // from behind this time: the leaf is past 30 degrees, so it keeps its side
    frames(3);
    EXPECT_FALSE(door->invertAngle);
    // A closing leaf moves 200 / 60 = 3.3 degrees a frame, so a margin of 4 allows for one more
    // closing step before the door reacts, but not for two.
    EXPECT_GE(hinge(), at - 4) << "no further closing";
    // About 33 degrees are left, which take less than 0.2 s. A door that first closed fully and
    // then opened would need over 0.7 s.
    EXPECT_LT(timeUntil([&] { return door->isOpen; }), 0.5);
    EXPECT_FLOAT_EQ(hinge(), 90);
}

TEST_F(DoorTest, PassingThroughBeforeItIsOpenLeavesItOpen) {
    start();
    walkTo(0, 1.5f);
    // After six frames the leaf has turned by 20 degrees at most, so the player leaves while the
    // door is still opening.
    seconds(0.1);
    walkTo(0, 20);
    // Longer than the 1.45 s that waiting and closing would take, so a door that was going to
    // close would have done so.
    seconds(3);
    EXPECT_TRUE(door->isOpen);
    EXPECT_FLOAT_EQ(hinge(), 90);
}

TEST_F(DoorTest, ADoorWithoutAHingeSwitchesOff) {
    // The `pivot` field is left out, so the door has no hinge to turn.
    load(R"({"objects": [{"name": "Door", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "SimpleDoor"}]}]})");
    frames(1);
    EXPECT_FALSE(at("Door").getComponent<SimpleDoor>()->enabled());
}

TEST_F(DoorTest, AStandingSpeedIsRefusedAtLoad) {
    // loadError() returns an empty text when the scene loads, and the search then finds nothing,
    // so a door that accepts the speed fails the test.
    EXPECT_NE(loadError(R"({"objects": [{"name": "Door", "components": [{"type": "SimpleDoor", "fields": {"speedOpen": 0}}]}]})")
                  .find("speedOpen: speeds must be above 0"),
              std::string::npos);
}

/// Records the ragdoll messages that reach the dummy's object.
class RagdollProbe final : public Component {
    GHOSTLINE_COMPONENT(RagdollProbe, Component)
public:
    int activations = 0;
    std::vector<RagdollCollision> collisions;
    void ActivateRagdoll() { ++activations; }
    void OnRagdollCollisionEnter(const RagdollCollision& c) { collisions.push_back(c); }
};
// Registers both methods under their message names, so that messages sent by name to the object
// reach the probe.
GHOSTLINE_REFLECT(RagdollProbe, t) {
    t.op("ActivateRagdoll", &RagdollProbe::ActivateRagdoll).op("OnRagdollCollisionEnter", &RagdollProbe::OnRagdollCollisionEnter);
}

class RagdollTargetTest : public CharkitTest {
protected:
    // The arm is a child with a body of its own. It starts at a height of 1 + 3 = 4 and falls onto
    // the floor, whose top is at 0, while the dummy's kinematic body stays in place. The probe
    // sits on the dummy and not on the arm, so a collision it records has been relayed.
    void start() {
        load(R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Dummy", "position": [0, 1, 0], "components": [
     {"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "CapsuleCollider"}, {"type": "Animator"},
     {"type": "RagdollStandalone", "fields": {"startHealth": 80}}, {"type": "RagdollProbe"}],
   "children": [{"name": "Arm", "position": [3, 3, 0], "components": [
     {"type": "Rigidbody"}, {"type": "SphereCollider", "fields": {"radius": 0.2}}, {"type": "CollisionMessage"}]}]}]})");
        frames(1);
        dummy = at("Dummy").getComponent<game::RagdollStandalone>();
        probe = at("Dummy").getComponent<RagdollProbe>();
    }
    game::RagdollStandalone* dummy = nullptr;
    RagdollProbe* probe = nullptr;
};

TEST_F(RagdollTargetTest, DamageLowersHealthAndGoesLimpOnlyWhenAsked) {
    start();
    EXPECT_FLOAT_EQ(dummy->currentHealth(), 80);
    EXPECT_EQ(at("Dummy").getComponent<Animator>()->updateMode, AnimationUpdateMode::AnimatePhysics);
    struct Case {
        int value;
        bool ragdoll;
        float health;
        int activations;
    } cases[] = {{30, false, 50, 0}, {30, true, 20, 1}, {40, false, -20, 1} /* no floor */};
    // The blows add up on one dummy: 80 - 30 = 50, 50 - 30 = 20, 20 - 40 = -20. The activation
    // count is a running total too and stays at 1 after the third blow, which doesn't ask for a
    // ragdoll.
    for (const Case& c : cases) {
        game::Damage d(c.value, false, c.ragdoll, nullptr, game::Recoil_ID::low);
        at("Dummy").SendMessage("TakeDamage", recordArg(d));
        EXPECT_FLOAT_EQ(dummy->currentHealth(), c.health);
        EXPECT_EQ(probe->activations, c.activations);
    }
}

// Calls the three stages directly and in order: going limp, getting up, reset. Capsule, kinematic
// flag and gravity change in the first two stages, while the ragdolled flag lasts until the third.
TEST_F(RagdollTargetTest, LimpHandsTheBodyToThePartsAndGettingUpTakesItBack) {
    start();
    auto* body = at("Dummy").getComponent<Rigidbody>();
    auto* capsule = at("Dummy").getComponent<CapsuleCollider>();
    dummy->EnableRagdoll();
    EXPECT_TRUE(dummy->ragdolled());
    EXPECT_FALSE(capsule->enabled());
    // With the capsule off, a body moved by physics would drop through the floor, so it has to be
    // kinematic and without gravity while limp.
    EXPECT_TRUE(body->isKinematic);
    EXPECT_FALSE(body->useGravity);
    dummy->RagdollGettingUp();
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(dummy->ragdolled()) << "getting up leaves the flag to ResetRagdoll";
    dummy->ResetRagdoll();
    EXPECT_FALSE(dummy->ragdolled());
}

TEST_F(RagdollTargetTest, ABodyPartReportsItsCollisionsToTheRoot) {
    start();
    seconds(2);  // the arm falls onto the floor
    // The assert has to stop the test here, because front() of an empty vector is undefined.
    ASSERT_FALSE(probe->collisions.empty());
    const RagdollCollision& c = probe->collisions.front();
    // The sender is the part that was hit and the collider belongs to what it hit, so the root can
    // tell both apart.
    EXPECT_EQ(c.sender.get(), &at("Dummy/Arm"));
    EXPECT_EQ(&c.collider->gameObject(), &at("Floor"));
    EXPECT_GT(c.impactStrength, 1) << "it landed at speed";
}

TEST(ActionsController, ANewMapBindsTheDefaultButtons) {
    game::ActionsController a;
    using game::InputName;
    EXPECT_EQ(a.Interact.input, InputName::A);
    EXPECT_EQ(a.Attack.input, InputName::RB);
    EXPECT_EQ(a.Defense.input, InputName::LB);
    EXPECT_EQ(a.LockOn.input, InputName::RightStickClick);
    EXPECT_EQ(a.Jump.input, InputName::X);
    EXPECT_EQ(a.Roll.input, InputName::B);
    EXPECT_EQ(a.Crouch.input, InputName::Y);
    EXPECT_EQ(a.Sprint.input, InputName::LeftStickClick);
    EXPECT_TRUE(a.Jump.use);
    EXPECT_FALSE(a.Jump.options);
    EXPECT_FLOAT_EQ(a.Jump.staminaCost, 30);
    EXPECT_FLOAT_EQ(a.Roll.recoveryDelay, 2);
    EXPECT_FLOAT_EQ(a.Sprint.staminaCost, 0.5f);
    EXPECT_TRUE(a.Crouch.pressToCrouch);
    // The record's table lists the base's switches with every action.
    const RecordInfo& jump = game::JumpAction::ghostlineRecordInfo();
    // One field of the base and one of the action itself, both looked up in the same table.
    EXPECT_NE(jump.findField("use"), nullptr);
    EXPECT_NE(jump.findField("jumpForce"), nullptr);
}

}  // namespace
}  // namespace charkittest

namespace charkittest {
namespace {

/// A dummy on the humanoid body knocked limp: it collapses, settles, gets up and stands.
class LimpDummyTest : public CharkitTest {
protected:
    /// `more`: further scene objects (JSON, each followed by a comma).
    void start(bool revive, const std::string& more = "") {
        // `more` goes in front of the floor, which is why each of its objects must end with a
        // comma.
        load(R"({"objects": [)" + more + R"(
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
  {"name": "Dummy", "prefab": "Humanoid"}]})");
        dummyObject = &at("Dummy");
        // The prefab supplies the body, and the test adds the health and ragdoll parts itself. The
        // frames come last, so that the components start with `revive` already set.
        dummyObject->addComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
        dummy = dummyObject->addComponent<game::RagdollStandalone>();
        ragdoll = dummyObject->addComponent<Ragdoll>();
        ragdoll->reviveOnGetUp = revive;
        frames(2);
    }
    std::string state() { return dummyObject->getComponent<Animator>()->currentStateName(); }
    // A blow that asks for a ragdoll, unlike a plain hit. The dummy starts with 100 health, so
    // knock(30) leaves 70 and knock(150) leaves -50.
    void knock(int value) {
        game::Damage d(value, false, true, nullptr, game::Recoil_ID::low);
        dummyObject->SendMessage("TakeDamage", recordArg(d));
    }
    GameObject* dummyObject = nullptr;
    game::RagdollStandalone* dummy = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(LimpDummyTest, ABlowKnocksItDownItSettlesAndGetsUp) {
    start(false);
    // The bone's transform is fetched once and read throughout, limp or animated, because both
    // move the same bones.
    Transform* hips = dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips);
    knock(30);
    frames(1);
    EXPECT_TRUE(ragdoll->isLimp);
    EXPECT_TRUE(dummy->ragdolled());
    EXPECT_FALSE(dummyObject->getComponent<CapsuleCollider>()->enabled());
    ASSERT_NE(ragdoll->simulation(), nullptr);
    // The five bones without a body of their own are two hands, two feet and the head.
    EXPECT_EQ(ragdoll->simulation()->bodyCount(), kHumanBoneCount - 5) << "the hands, the feet and the head ride along";
    EXPECT_FALSE(dummyObject->getComponent<Animator>()->enabled()) << "the bodies hold the bones";
    Transform* hand = dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::LeftHand);
    // Taken right after the knock, to compare with the turn after the fall: the hand has no body,
    // so it must follow the forearm rigidly.
    Quat wrist = hand->localRotation();
    // Starts above the floor, so that the first frame's lowest point replaces it.
    float lowest = 1, widestGap = 0;
    int frame = 0;
    // Ends when the bodies fall asleep or after 150 frames. The extremes are gathered in each
    // frame, because a brief dip or gap would be gone by the time the body rests.
    for (; frame < 150 && !ragdoll->simulation()->asleep(); ++frame) {
        frames(1);
        lowest = std::min(lowest, ragdoll->simulation()->lowestPoint());
        widestGap = std::max(widestGap, ragdoll->simulation()->widestJointGap());
    }
    EXPECT_LT(frame, 132) << "every part at rest within 2.2 s";
    EXPECT_LT(widestGap, 0.04f) << "the joints hold together (a gap shows from about 4 cm)";
    // A rotation and its negative are the same turn, hence the absolute value. A product of 0.9999
    // allows a turn of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(hand->localRotation(), wrist)), 0.9999f) << "the hand keeps its turn at the wrist";
    // Contacts give a little while the legs buckle under the weight; a part passing
    // through would read far lower.
    EXPECT_GT(lowest, -0.1f) << "nothing sinks through the floor";
    EXPECT_GT(ragdoll->simulation()->lowestPoint(), -0.01f) << "at rest on it";
    EXPECT_LT(hips->position().y, 0.35f) << "lying on the floor";
    EXPECT_LT(hips->position().z, -0.1f) << "knocked back";
    // At rest it stays put: no creeping, no shaking.
    Vec3 still = hips->position();
    Vec3 handAt = hand->position();
    frames(20);
    // A tenth of a millimetre over 20 frames, so even a slow creep shows up.
    EXPECT_NEAR(glm::length(hips->position() - still), 0, 1e-4f);
    EXPECT_NEAR(glm::length(hand->position() - handAt), 0, 1e-4f);
    knock(10);  // a blow on the lying body does not restart the fall
    EXPECT_TRUE(ragdoll->simulation()->asleep());

    // Counts the frames until the ragdoll lets go of its simulation. The null test comes first, so
    // the frame count isn't raised once the simulation is gone.
    int more = 0;
    while (ragdoll->simulation() && more++ < 60) frames(1);
    // Adds up the fall, the 20 frames at rest and the wait just counted. 2.5 s are 150 frames,
    // with two to spare.
    EXPECT_LE(frame + 20 + more, 152) << "up after its 2.5 s, once still";
    frames(1);
    EXPECT_EQ(state(), "GetUp");
    // The object itself has been moved to the place where the hips came to rest; otherwise the
    // body would jump back on getting up.
    EXPECT_NEAR(dummyObject->transform().position().z, still.z, 1e-3f) << "where it lay";
    EXPECT_TRUE(dummyObject->getComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(dummy->ragdolled()) << "still getting up";
    // Getting up takes time: the limp and ragdolled flags clear within 1.3 s, and the animator
    // gets another half second to return to Idle.
    seconds(1.3);
    EXPECT_FALSE(ragdoll->isLimp);
    EXPECT_FALSE(dummy->ragdolled());
    seconds(0.5);
    EXPECT_EQ(state(), "Idle");
    EXPECT_NEAR(hips->localPosition().y, 0.95f, 0.01f) << "standing";
    // Both blows counted, the one on the lying body too: 100 - 30 - 10 = 60.
    EXPECT_FLOAT_EQ(dummy->currentHealth(), 60);
}

TEST_F(LimpDummyTest, WithoutPhysicsTheBodyPlaysItsCollapse) {
    start(false);
    // Has to be set before the knock, which is when the ragdoll chooses between bodies and
    // animation.
    ragdoll->usePhysics = false;
    knock(30);
    seconds(1);
    EXPECT_EQ(ragdoll->simulation(), nullptr);
    EXPECT_EQ(state(), "Death");
    EXPECT_LT(dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips)->position().y, 0.3f);
    // 4.5 s since the knock in all, enough to collapse, lie and get up without a simulation.
    seconds(3.5);
    EXPECT_FALSE(ragdoll->isLimp);
}

// The same fatal blow with and without revival. Staying down means that the body is still limp and
// its simulation is still alive after 7 s; reviving ends both and restores the health from -50 to
// 100.
TEST_F(LimpDummyTest, ASpentDummyStaysDownUnlessItRevives) {
    for (bool revive : {false, true}) {
        SCOPED_TRACE(revive);
        start(revive);
        knock(150);
        seconds(7);
        EXPECT_EQ(ragdoll->isLimp, !revive);
        EXPECT_EQ(ragdoll->simulation() != nullptr, !revive);
        EXPECT_FLOAT_EQ(dummy->currentHealth(), revive ? 100 : -50);
        e.unloadScene();
    }
}

// The level's solids near a falling body are in its world: it lies against a wall behind
// it, around a post, and a wall that the body already reaches into eases it out instead of
// flinging it; nothing passes through, nothing flies off, it comes to rest.
TEST_F(LimpDummyTest, ItFallsAgainstTheLevelsSolidsNotThroughThem) {
    struct Case {
        const char* name;
        const char* solid;
        std::function<bool(Vec3)> beyond;  ///< a part centre on the far side of the solid
    };
    // The wall behind spans z from -0.7 to -0.5, so a centre below -0.5 has entered it. The post
    // is tested only within 0.05 of its middle line, because parts may lie to either side of it.
    // The last wall spans x from -0.35 to -0.15 with the arm already in it, so there the limit
    // lies further out, at -1.0.
    const Case cases[] = {
        {"a wall behind it",
         R"({"name": "Wall", "position": [0, 1.5, -0.6], "components": [{"type": "BoxCollider", "fields": {"size": [4, 3, 0.2]}}]},)",
         [](Vec3 p) { return p.z < -0.5f; }},
        {"a post behind it",
         R"({"name": "Post", "position": [0, 1, -0.45], "scale": [0.3, 1, 0.3], "components": [{"type": "MeshCollider", "fields": {"mesh": "cylinder", "convex": true}}]},)",
         [](Vec3 p) { return std::abs(p.x) < 0.05f && p.z < -0.6f; }},
        {"a wall its arm reaches into",
         R"({"name": "Wall", "position": [-0.25, 1.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [0.2, 3, 4]}}]},)",
         [](Vec3 p) { return p.x < -1.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(false, c.solid);
        // Both settings are made before the knock, so that they hold from the start of the fall.
        ragdoll->knockSpeed = 3;
        ragdoll->staysDown = true;  // lies there for as long as the test looks
        knock(30);
        frames(1);
        ASSERT_NE(ragdoll->simulation(), nullptr);
        // Taken one frame after the knock, as the point from which the slide of the body is
        // measured.
        Vec3 hipsAt = dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips)->position();
        std::vector<Vec3> centres;
        float fastest = 0, widestGap = 0;
        int through = 0, frame = 0;
        for (; frame < 320 && !ragdoll->simulation()->asleep(); ++frame) {
            frames(1);
            fastest = std::max(fastest, ragdoll->simulation()->fastestSpeed());
            widestGap = std::max(widestGap, ragdoll->simulation()->widestJointGap());
            ragdoll->simulation()->partCentres(centres);
            // Summed over all parts and all frames, so a part that passes the solid and comes back
            // still counts.
            through += static_cast<int>(std::count_if(centres.begin(), centres.end(), c.beyond));
        }
        EXPECT_EQ(through, 0) << "no part passes the solid";
        EXPECT_LE(fastest, 12.01f) << "nothing is flung";
        EXPECT_LT(widestGap, 0.04f) << "the joints hold together (a gap shows from about 4 cm)";
        // 320 frames are about 5.3 s. Reaching that number means that the loop ran out before the
        // body fell asleep.
        EXPECT_LT(frame, 320) << "at rest within 5 s";
        Vec3 hips = dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips)->position();
        EXPECT_LT(glm::length(hips - hipsAt), 1.5f) << "it lies where it fell";
        frames(20);
        EXPECT_NEAR(glm::length(dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips)->position() - hips),
                    0, 1e-4f) << "and stays still";
        // Takes the solid and the dummy away before the next case loads objects with the same
        // names.
        e.unloadScene();
    }
}

// A body that stays down (a dead guard) never gets up; once still, its object stands under
// its hips, so what looks for the body finds it where it lies.
TEST_F(LimpDummyTest, ABodyThatStaysDownLiesWhereItFell) {
    start(false);
    ragdoll->staysDown = true;
    // The health is 90 after this, so only `staysDown` can keep the body on the floor.
    knock(10);  // alive: it would get up
    // Well past the 2.5 s after which a living body gets up.
    seconds(6);
    EXPECT_TRUE(ragdoll->isLimp);
    ASSERT_NE(ragdoll->simulation(), nullptr);
    EXPECT_TRUE(ragdoll->simulation()->asleep());
    Transform* hips = dummyObject->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::Hips);
    EXPECT_LT(hips->position().y, 0.35f);
    // Only x and z are compared, since the object stands under the hips and not at their height.
    EXPECT_NEAR(dummyObject->transform().position().x, hips->position().x, 1e-3f);
    EXPECT_NEAR(dummyObject->transform().position().z, hips->position().z, 1e-3f);
    EXPECT_TRUE(dummy->ragdolled()) << "the body is still the ragdoll's";
}

}  // namespace
}  // namespace charkittest
