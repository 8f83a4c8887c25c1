// The humanoid body of the Humanoid prefab: its bones and their hit zones, walking, running
// and crouching with its character, and a steady frame of walking bodies allocating nothing.
#include "KitsTestSupport.h"

#include "AllocationCounter.h"
#include "platform/anim/Animator.h"
#include "platform/kits/BoneHitBox.h"
#include "platform/kits/BoneHitBoxSwitch.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/HumanoidBody.h"
#include "platform/kits/HumanoidMotion.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace kitstest {
namespace {

class HumanoidBodyTest : public KitTest {
protected:
    // Returns null when the prefab is not registered. The check is an EXPECT because a fatal
    // assertion cannot be used in a function that returns a value, hence the second test for null.
    GameObject* spawn(Vec3 at = Vec3(0)) {
        const Prefab* p = AssetRegistry::instance().find<Prefab>("Humanoid");
        EXPECT_NE(p, nullptr);
        return p ? e.Instantiate(*p, at, math::identity()) : nullptr;
    }
    std::string state(GameObject& body) { return body.getComponent<Animator>()->currentStateName(); }
};

TEST_F(HumanoidBodyTest, EveryBoneIsThereWithItsHitZone) {
    GameObject* body = spawn();
    ASSERT_NE(body, nullptr);
    auto* h = body->getComponent<HumanoidBody>();
    // A sample of bones from head to foot; the loop below covers what holds for every bone.
    struct Case {
        HumanBodyBones bone;
        HitBoxArea zone;
    } cases[] = {{HumanBodyBones::Head, HitBoxArea::top}, {HumanBodyBones::Chest, HitBoxArea::top},
                 {HumanBodyBones::Spine, HitBoxArea::center}, {HumanBodyBones::RightHand, HitBoxArea::center},
                 {HumanBodyBones::LeftLowerArm, HitBoxArea::center}, {HumanBodyBones::LeftFoot, HitBoxArea::bottom}};
    // Walks the enum by number, so its values must run without gaps from 0 to kHumanBoneCount - 1.
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBodyBones>(i);
        Transform* t = h->GetBoneTransform(bone);
        // Fatal, because the lines below dereference the bone.
        ASSERT_NE(t, nullptr) << HumanoidBody::boneName(bone);
        EXPECT_EQ(t->gameObject().name(), HumanoidBody::boneName(bone));
        EXPECT_EQ(t->gameObject().layer(), Layers::kIgnoreRaycast) << "sight lines pass the hit boxes";
        EXPECT_TRUE(t->gameObject().getComponent<BoxCollider>()->isTrigger);
    }
    for (const Case& c : cases) EXPECT_EQ(h->GetBoneTransform(c.bone)->gameObject().getComponent<BoneHitBox>()->zone, c.zone);
    // The path starts at the hips and leaves out the name of the body itself.
    EXPECT_EQ(HumanoidBody::bonePath(HumanBodyBones::RightHand), "Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
    EXPECT_EQ(HumanoidBody::parentOf(HumanBodyBones::LeftFoot), HumanBodyBones::LeftLowerLeg);
}

// The bone hit boxes are in physics while something can strike them: the agent within
// reach, or a first-person player in play (whose shots reach anywhere); off otherwise.
TEST_F(HumanoidBodyTest, TheHitBoxesAreOnWhileSomethingCanStrikeThem) {
    GameObject* agent = e.createObject("Agent");
    agent->setTag("Player");
    agent->transform().setPosition({0, 0, 20});
    GameObject* body = spawn();
    auto* sw = body->addComponent<BoneHitBoxSwitch>();
    GameObject* shooter = e.createObject("Shooter");
    shooter->addComponent<FirstPersonPlayer>();
    // Inactive from the start, so that the first checks depend on the agent's distance alone.
    shooter->SetActive(false);
    frames(2);
    // Counts the colliders really in the physics world instead of relying on the switch's own
    // flag. Comparing with kHumanBoneCount also requires one box per bone and no others under the
    // body.
    auto boxesOn = [&] {
        int on = 0;
        for (BoxCollider* b : body->getComponentsInChildren<BoxCollider>()) on += b->inWorld() ? 1 : 0;
        return on;
    };
    EXPECT_FALSE(sw->boxesOn);
    EXPECT_EQ(boxesOn(), 0) << "the agent is 20 m away";
    agent->transform().setPosition({0, 0, 3});
    // The wait of 0.3 s after each change means the switch need not react in the very next frame.
    seconds(0.3);
    EXPECT_TRUE(sw->boxesOn);
    EXPECT_EQ(boxesOn(), kHumanBoneCount) << "within reach";
    // The agent leaves before the shooter appears, so each reason for the boxes is tested alone.
    agent->transform().setPosition({0, 0, 20});
    seconds(0.3);
    EXPECT_EQ(boxesOn(), 0);
    shooter->SetActive(true);
    seconds(0.3);
    EXPECT_EQ(boxesOn(), kHumanBoneCount) << "a first-person player in play";
    shooter->SetActive(false);
    seconds(0.3);
    EXPECT_EQ(boxesOn(), 0);
}

TEST_F(HumanoidBodyTest, TheBodyWalksRunsAndCrouchesWithItsCharacter) {
    // The floor box is 1 high and centred at -0.5, which puts its top at height 0, where the agent
    // stands.
    load(R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [60, 1, 60]}}]},
  {"name": "Agent", "components": [{"type": "CharacterController", "fields": {"center": [0, 1, 0]}},
     {"type": "ThirdPersonController"}]}]})");
    GameObject* body = spawn();
    // As a child of the agent the body is carried along, and its animation has to follow the
    // character's movement and crouching.
    body->transform().setParent(&at("Agent").transform(), false);
    auto* tpc = at("Agent").getComponent<ThirdPersonController>();
    frames(2);
    EXPECT_EQ(state(*body), "Idle");
    // The steps run in order on one body, so each also tests the change from the state before:
    // Idle is reached from Run, and Crouch from standing still.
    struct Step {
        float tilt;
        bool crouch;
        const char* state;
    } steps[] = {{0.5f, false, "Walk"}, {1, false, "Run"}, {0, false, "Idle"}, {0, true, "Crouch"}, {0.6f, true, "CrouchWalk"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.state);
        // Called once, at the first crouching step. The last step finds the character crouching
        // already and only adds the tilt.
        if (s.crouch && !tpc->isCrouching) tpc->Crouch();
        setAxis("Vertical", s.tilt);
        // Long enough for the speed to settle and the transition to finish before the state is
        // read.
        seconds(0.6);
        EXPECT_EQ(state(*body), s.state);
    }
    // A crouching walk swings the legs: the thigh leaves its crouching angle (-60) in the cycle.
    Transform* thigh = body->getComponent<HumanoidBody>()->GetBoneTransform(HumanBodyBones::LeftUpperLeg);
    float most = 0;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Wrapping brings the angle into -180 to 180 before it is compared with -60. An angle read
        // as 310 becomes 490, wraps to 130, gives -50 and so is 10 degrees off; compared directly
        // it would seem 370 off. The largest value is kept, since a single frame could catch the
        // leg passing its resting angle.
        most = std::max(most, std::abs(math::wrap360(thigh->localEulerAngles().x + 180) - 180 + 60));
    }
    EXPECT_GT(most, 5);
}

TEST_F(HumanoidBodyTest, ASteadyFrameOfWalkingBodiesAllocatesNothing) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the address sanitizer owns operator new";
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 10; ++i) bodies.push_back(spawn(Vec3(static_cast<float>(i) * 3, 0, 0)));
    float t = 0;
    // Moves each body on a circle of radius 2 at one radian a second, so at 2 units a second, by
    // setting its position directly. A circle takes about 377 frames, and the 400 of the warm-up
    // cover it.
    auto frame = [&] {
        t += 1.0f / 60;
        for (size_t i = 0; i < bodies.size(); ++i)
            bodies[i]->transform().setPosition(Vec3(static_cast<float>(i) * 3 + std::sin(t) * 2, 0, std::cos(t) * 2));
        frames(1);
    };
    // One whole circle first: the physics query grid grows once for each cell it meets.
    for (int i = 0; i < 400; ++i) frame();
    // The 60 counted frames retrace a part of the circle already travelled, so no body enters new
    // ground while counting.
    testsupport::AllocationCounter::start();
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    // Shows that the bodies were really animating while nothing was allocated; idle ones would
    // prove much less.
    EXPECT_EQ(state(*bodies[0]), "Walk");
}

}  // namespace
}  // namespace kitstest
