// Rigid bodies: falling onto a floor (transform written back, collision callbacks seen
// from both sides), forces in each mode, constraints, and switching kinematic off.
#include "PhysicsTestSupport.h"

namespace physicstest {
namespace {

class BodyTest : public PhysicsTest {
protected:
    // The top face is at y = 0, so a shape at rest has its centre at half its height.
    BoxCollider* floor() { return box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(BodyTest, BallFallsOntoTheFloorAndBothSidesHearOfIt) {
    logOn(floor()->gameObject());
    auto* ball = sphere("Ball", {0, 3, 0}, 0.5f);
    Rigidbody* rb = body(ball->gameObject(), false);
    ContactLog* log = logOn(ball->gameObject());
    ContactLog* floorLog = ball->gameObject().engine().find("Floor")->getComponent<ContactLog>();
    Vec3 impactVelocity{0};
    // Copied inside the callback, so the value belongs to the first impact whatever later contacts
    // record.
    log->on("OnCollisionEnter", [&](ContactLog& l, Collider&) { impactVelocity = l.lastCollision.relativeVelocity; });
    // Two seconds. The fall of 2.5 units takes about 0.7 s, or 36 steps, which leaves some 64
    // steps of resting contact for the Stay count below.
    steps(100);

    Vec3 p = ball->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
    auto counts = countLines(ContactLog::lines());
    EXPECT_EQ(counts["Ball.OnCollisionEnter(Floor)"], 1);
    EXPECT_EQ(counts["Floor.OnCollisionEnter(Ball)"], 1);
    EXPECT_GT(counts["Ball.OnCollisionStay(Floor)"], 50);
    EXPECT_EQ(counts["Ball.OnCollisionExit(Floor)"], 0);
    // Dropped from 2.5 units above the floor: it meets the floor at about sqrt(2 g h).
    EXPECT_NEAR(impactVelocity.y, 7.0f, 0.6f);
    ASSERT_FALSE(log->lastContacts.empty());
    // Normals point towards the object that gets the report: up for the ball, down for the floor.
    // The relative velocity above is positive for a like reason, being the floor's motion as seen
    // from the falling ball.
    EXPECT_NEAR(log->lastContacts[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(log->lastContacts[0].point.y, 0, 0.02f);
    ASSERT_FALSE(floorLog->lastContacts.empty());
    EXPECT_NEAR(floorLog->lastContacts[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(log->lastCollision.collider, ball->gameObject().engine().find("Floor")->getComponent<BoxCollider>());

    // Cleared so that the list below holds just what switching the ball off causes. The step is
    // needed for the floor to be told, and the inactive ball itself hears nothing.
    ContactLog::lines().clear();
    ball->gameObject().SetActive(false);
    steps(1);
    EXPECT_EQ(ContactLog::lines(), std::vector<std::string>{"Floor.OnCollisionExit(Ball)"});
}

TEST_F(BodyTest, RestingBodyFallsAsleepAndWakesWhenPushed) {
    floor();
    auto* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate->gameObject(), false);
    // The crate starts with its bottom on the floor, so these 4 s are all rest.
    steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    // Five units per second for one 0.02 s step is 0.1; half of that is asked for, to allow for
    // friction.
    EXPECT_GT(crate->transform().position().z, 0.05f);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  ///< after one 0.02 s step, mass 2, push 4
};

// PhysicsTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, OneStepOfEachMode) {
    auto* c = sphere("Body", {0, 0, 0}, 0.5f);
    Rigidbody* rb = body(c->gameObject(), false, false);
    rb->mass = 2;
    steps(1);
    rb->AddForce({4, 0, 0}, GetParam().mode);
    steps(1);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f);
    // A force lasts one step only.
    steps(1);
    EXPECT_NEAR(rb->velocity.x, GetParam().expectedSpeed, 1e-4f);
}

// Force and Impulse are divided by the mass of 2, and Force and Acceleration are multiplied by the
// 0.02 s step. A push of 4 thus gives 0.04, 0.08, 2 and 4.
INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 4.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 4.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const ::testing::TestParamInfo<ForceCase>& i) { return std::string(i.param.name); });

TEST_F(BodyTest, TorqueImpulseSpinsAndAnOffCentrePushTurns) {
    auto* a = box("A", {0, 0, 0}, {1, 1, 1});
    Rigidbody* ra = body(a->gameObject(), false, false);
    auto* b = box("B", {5, 0, 0}, {1, 1, 1});
    Rigidbody* rbB = body(b->gameObject(), false, false);
    steps(1);
    // A pure torque turns the body without moving it, so A's velocity must stay zero.
    ra->AddRelativeTorque({0, 7, 0}, ForceMode::Impulse);
    // B's centre is at x = 5, so the push lands half a unit off it. The arm (0.5, 0, 0) crossed
    // with (0, 0, 1) gives a torque of -0.5 about y, hence the negative spin.
    rbB->AddForceAtPosition({0, 0, 1}, {5.5f, 0, 0}, ForceMode::Impulse);
    steps(1);
    EXPECT_GT(ra->angularVelocity.y, 1.0f);
    EXPECT_NEAR(glm::length(ra->velocity), 0, 1e-5f);
    EXPECT_GT(rbB->velocity.z, 0.9f);
    EXPECT_LT(rbB->angularVelocity.y, -0.1f);  // pushed +z at its +x side: turns clockwise seen from above
}

TEST_F(BodyTest, WrittenVelocityIsTakenUpAndConstraintsHoldTheirAxes) {
    auto* c = sphere("Body", {0, 5, 0}, 0.5f);
    Rigidbody* rb = body(c->gameObject(), false);
    rb->constraints = RigidbodyConstraints::FreezePositionY;
    rb->velocity = {1, 3, 0};
    // One second at 1 unit per second gives x = 1. The frozen y ignores both the written speed of
    // 3 and gravity.
    steps(50);
    EXPECT_NEAR(c->transform().position().x, 1.0f, 0.02f);
    EXPECT_NEAR(c->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(BodyTest, KinematicFollowsItsTransformUntilSwitchedToDynamic) {
    auto* c = sphere("Body", {0, 5, 0}, 0.5f);
    Rigidbody* rb = body(c->gameObject(), true);
    steps(10);
    EXPECT_EQ(c->transform().position(), Vec3(0, 5, 0));
    // Takes effect in the next step, which also derives the speed: 0.1 units in 0.02 s is 5 per
    // second.
    rb->MovePosition({0.1f, 5, 0});
    steps(1);
    EXPECT_EQ(c->transform().position(), Vec3(0.1f, 5, 0));
    EXPECT_NEAR(rb->velocity.x, 0.1f / 0.02f, 0.05f);  // the motion's own speed
    rb->isKinematic = false;
    // Clears the speed left by the move, so the body drops straight down. Half a second of falling
    // is about 1.2 units, from 5 to roughly 3.8.
    rb->velocity = Vec3(0);
    steps(25);
    EXPECT_LT(c->transform().position().y, 4.0f);
}

// A guard moved by a position write (a patrol's jump back to its first waypoint) and
// killed a step later must drop where it stands, not slide off with the jump's speed.
TEST_F(BodyTest, TransformWriteIsATeleportThatNeverBecomesSpeed) {
    struct Case {
        const char* name;
        bool kinematic;
        int switchAfter;  ///< steps after the jump at which it turns dynamic; -1: never
        // Filled in once the body exists. The table is complete by then, so references to its rows
        // stay valid through the loops.
        Rigidbody* rb = nullptr;
    };
    std::vector<Case> cases{{"kinematic", true, -1},
                            {"kinematic switched a step later", true, 1},
                            {"kinematic switched two steps later", true, 2},
                            {"dynamic", false, -1}};
    box("Floor", {0, -0.5f, 0}, {100, 1, 100});
    for (size_t i = 0; i < cases.size(); ++i) {
        // Spaced 4 apart in z with a radius of 0.4, so the capsules never touch each other. The
        // centre at 0.9 is half the height, which puts the feet on the floor.
        auto* c = capsule(cases[i].name, {0, 0.9f, 4.0f * static_cast<float>(i)}, 0.4f, 1.8f);
        cases[i].rb = body(c->gameObject(), cases[i].kinematic);
        // Without this an upright capsule could tip over, and the height check at the end would no
        // longer mean that it stayed put.
        cases[i].rb->constraints = RigidbodyConstraints::FreezeRotation;
    }
    steps(20);
    // Read as motion over one step, 16 units would be 800 per second, so even a trace of it would
    // show in the final x.
    for (Case& k : cases) k.rb->transform().setPosition(k.rb->transform().position() + Vec3(16, 0, 0));
    for (int step = 0; step < 50; ++step) {
        steps(1);
        for (Case& k : cases) {
            SCOPED_TRACE(k.name);
            if (step == 0) {
                EXPECT_NEAR(glm::length(k.rb->velocity), 0, 0.05f);
            }
            // The loop counts from 0, so step + 1 is the number of steps since the jump. A row
            // with 1 switches after the first step, and -1 never matches.
            if (step + 1 == k.switchAfter) k.rb->isKinematic = false;
        }
    }
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_NEAR(k.rb->transform().position().x, 16, 0.01f);
        EXPECT_NEAR(k.rb->transform().position().y, 0.9f, 0.05f);
    }
}

TEST_F(BodyTest, CompoundBodyReportsTheChildThatTouched) {
    logOn(floor()->gameObject());
    GameObject* guard = object("Guard", {0, 2, 0});
    guard->addComponent<CapsuleCollider>()->center = {0, 1, 0};
    body(*guard, false)->constraints = RigidbodyConstraints::FreezeRotation;
    logOn(*guard);
    auto* foot = box("Foot", {0.5f, 1.5f, 0}, {0.3f, 0.2f, 0.3f});
    // The box keeps its world place when parented: its centre is 0.5 below the guard's origin and
    // its bottom 0.6 below. The guard's origin therefore ends at y = 0.6.
    foot->transform().setParent(&guard->transform());
    logOn(foot->gameObject());
    steps(60);
    auto counts = countLines(ContactLog::lines());
    // The foot hangs 0.6 below the capsule: only it lands, and it reports to itself and to
    // the body's object.
    EXPECT_EQ(counts["Foot.OnCollisionEnter(Floor)"], 1);
    EXPECT_EQ(counts["Guard.OnCollisionEnter(Floor)"], 1);
    EXPECT_EQ(counts["Floor.OnCollisionEnter(Foot)"], 1);
    // The floor is told of the collider that touched it, not of the object that carries the body.
    EXPECT_EQ(counts["Floor.OnCollisionEnter(Guard)"], 0);
    EXPECT_NEAR(guard->transform().position().y, 0.6f, 0.03f);  // foot bottom on the floor
    EXPECT_EQ(counts["Foot.OnCollisionEnter(Guard)"], 0);  // parts of one body never meet
}

}  // namespace
}  // namespace physicstest
