// The character controller: standing, walls and sliding, steps, slopes, and how triggers
// and solid contacts report it.
#include "PhysicsTestSupport.h"

#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace physicstest {
namespace {

class ControllerTest : public PhysicsTest {
protected:
    void SetUp() override {
        box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        GameObject* g = object("Agent", {0, 0.05f, 0});
        cc = g->addComponent<CharacterController>();
        cc->center = {0, 1, 0};
        steps(1);
    }
    /// Frames of walking at `velocity` under gravity, as a character kit would.
    void walk(Vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            cc->Move((velocity + Vec3(0, -9.81f * 0.1f, 0)) * 0.02f);
            steps(1);
        }
    }
    Vec3 feet() const { return cc->transform().position(); }
    CharacterController* cc = nullptr;
};

TEST_F(ControllerTest, SettlesOnTheFloorAndIsGrounded) {
    EXPECT_FALSE(cc->isGrounded());
    walk({0, 0, 0}, 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Below));
    EXPECT_NEAR(feet().y, cc->skinWidth, 0.005f);
}

TEST_F(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
    box("Wall", {3, 1, 0}, {1, 2, 20});
    walk({0, 0, 0}, 10);
    walk({5, 0, 0}, 50);
    EXPECT_NEAR(feet().x, 2.5f - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    float z = feet().z;
    walk({5, 0, 5}, 20);  // into the wall at 45 degrees: the along-wall half goes on
    EXPECT_NEAR(feet().x, 2.5f - 0.5f - cc->skinWidth, 0.01f);
    EXPECT_NEAR(feet().z - z, 5 * 20 * 0.02f, 0.05f);
}

TEST_F(ControllerTest, AWallBlocksByTheLayerItIsOnNow) {
    Physics::IgnoreLayerCollision(0, 9);
    BoxCollider* wall = box("Wall", {3, 1, 0}, {1, 2, 20});
    wall->gameObject().setLayer(9);
    walk({0, 0, 0}, 10);
    walk({5, 0, 0}, 60);  // through the wall: its layer is not the controller's business
    EXPECT_NEAR(feet().x, 6, 0.05f);
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 4, 1 << 9));
    wall->gameObject().setLayer(0);
    walk({-5, 0, 0}, 60);  // back again: now it stops at the wall's far side
    EXPECT_NEAR(feet().x, 3.5f + 0.5f + cc->skinWidth, 0.01f);
    EXPECT_FALSE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 4, 1 << 9));
    EXPECT_TRUE(Physics::Raycast({3, 5, 0}, {0, -1, 0}, 4, 1 << 0));
}

struct StepCase {
    const char* name;
    float height;  ///< of the ledge in the way
    bool climbs;
};

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, LedgeUpToTheStepOffsetIsClimbed) {
    float h = GetParam().height;
    box("Ledge", {3, h / 2, 0}, {2, h, 4});
    walk({0, 0, 0}, 10);
    walk({3, 0, 0}, 60);
    if (GetParam().climbs) {
        EXPECT_GT(feet().x, 3.0f);
        EXPECT_NEAR(feet().y, h + cc->skinWidth, 0.02f);
        EXPECT_TRUE(cc->isGrounded());
    } else {
        EXPECT_NEAR(feet().x, 2 - 0.5f - cc->skinWidth, 0.01f);
        EXPECT_NEAR(feet().y, cc->skinWidth, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Ledges, StepTest,
                         ::testing::Values(StepCase{"Kerb", 0.2f, true}, StepCase{"AtTheLimit", 0.28f, true},
                                           StepCase{"TooHigh", 0.5f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& i) { return std::string(i.param.name); });

TEST_F(ControllerTest, WalksUpAGentleSlopeButNotASteepOne) {
    for (auto [degrees, climbs] : {std::pair{25.0f, true}, std::pair{60.0f, false}}) {
        SCOPED_TRACE(degrees);
        // Rises from the floor at about x = 1.8 toward +x.
        auto* ramp = box("Ramp", {2, 0, 0}, {4, 0.2f, 4});
        ramp->transform().setRotation(math::angleAxis(degrees, {0, 0, 1}));
        cc->transform().setPosition({0, 0.05f, 0});
        walk({0, 0, 0}, 10);
        walk({2, 0, 0}, 80);
        if (climbs) EXPECT_GT(feet().y, 0.5f);
        else EXPECT_LT(feet().y, 0.35f);
        Destroy(&ramp->gameObject());
        steps(1);
    }
}

TEST_F(ControllerTest, TriggersAndSolidsReportTheController) {
    logOn(cc->gameObject());
    auto* zone = box("Zone", {3, 1, 0}, {1, 2, 1}, true);
    logOn(zone->gameObject());
    auto* wall = box("Wall", {6, 1, 0}, {1, 2, 4});
    logOn(wall->gameObject());
    walk({0, 0, 0}, 10);
    ContactLog::lines().clear();
    walk({5, 0, 0}, 60);
    auto counts = countLines(ContactLog::lines());
    EXPECT_EQ(counts["Agent.OnTriggerEnter(Zone)"], 1);
    EXPECT_EQ(counts["Zone.OnTriggerEnter(Agent)"], 1);
    EXPECT_EQ(counts["Agent.OnTriggerExit(Zone)"], 1);
    // Pressing against the wall: touching it in every step from the first contact on.
    EXPECT_EQ(counts["Agent.OnCollisionEnter(Wall)"], 1);
    EXPECT_GT(counts["Agent.OnCollisionStay(Wall)"], 5);
    EXPECT_EQ(counts["Wall.OnCollisionEnter(Agent)"], 1);
    EXPECT_EQ(counts["Agent.OnCollisionExit(Wall)"], 0);
    ContactLog::lines().clear();
    walk({-5, 0, 0}, 10);
    EXPECT_EQ(countLines(ContactLog::lines())["Agent.OnCollisionExit(Wall)"], 1);
}

TEST_F(ControllerTest, DynamicBodyBlocksItLikeAWall) {
    auto* crate = box("Crate", {2, 0.5f, 0}, {1, 1, 1});
    body(crate->gameObject(), false);
    walk({0, 0, 0}, 5);
    walk({3, 0, 0}, 40);
    EXPECT_NEAR(feet().x, 1.5f - 0.5f - cc->skinWidth, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, 2, 1e-3f);
}

/// Something in the way at x = 3, the height of the controller's middle, walked into
/// head-on: the controller (radius 0.5) stops its skin away from the nearest surface.
struct ObstacleCase {
    const char* name;
    char shape;     ///< 'c'apsule of radius 0.5 and height 2 (upright), 's'phere of radius 0.5, 't'urned box
    float surface;  ///< the obstacle's x nearest the controller
};

class ObstacleTest : public ControllerTest, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(ObstacleTest, StopsItsSkinAwayFromTheSurfaceAndReportsTheTouch) {
    const ObstacleCase& c = GetParam();
    Collider* obstacle = nullptr;
    if (c.shape == 'c') obstacle = capsule("Obstacle", {3, 1, 0}, 0.5f, 2);
    else if (c.shape == 's') obstacle = sphere("Obstacle", {3, 1, 0}, 0.5f);
    else (obstacle = box("Obstacle", {3, 1, 0}, {1, 2, 1}))->transform().setRotation(math::angleAxis(45, {0, 1, 0}));
    ContactLog* log = logOn(obstacle->gameObject());
    walk({0, 0, 0}, 10);
    walk({4, 0, 0}, 50);
    EXPECT_NEAR(feet().x, c.surface - 0.5f - cc->skinWidth, 0.003f);
    EXPECT_NEAR(feet().z, 0, 1e-3f);
    EXPECT_TRUE(hasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    // The obstacle hears the controller pressed against it: one enter, a stay a step, the
    // contact on the surface with its normal from the controller toward the obstacle.
    auto counts = countLines(ContactLog::lines());
    EXPECT_EQ(counts["Obstacle.OnCollisionEnter(Agent)"], 1);
    EXPECT_GT(counts["Obstacle.OnCollisionStay(Agent)"], 20);
    ASSERT_FALSE(log->lastContacts.empty());
    const ContactPoint& p = log->lastContacts[0];
    EXPECT_NEAR(p.normal.x, 1, 0.01f);
    EXPECT_NEAR(p.point.x, c.surface, 0.02f);
    EXPECT_NEAR(p.point.z, 0, 0.01f);
    EXPECT_LE(std::fabs(p.separation), 0.01f);
}

// The turned box meets the controller with its upright edge, which the physics rounds a
// little (its margin): a touch under a centimetre short of the sharp edge at 3 - 0.707.
INSTANTIATE_TEST_SUITE_P(Shapes, ObstacleTest,
                         ::testing::Values(ObstacleCase{"UprightCapsule", 'c', 2.5f}, ObstacleCase{"Sphere", 's', 2.5f},
                                           ObstacleCase{"TurnedBoxEdge", 't', 3 - 0.6905f}),
                         [](const ::testing::TestParamInfo<ObstacleCase>& i) { return std::string(i.param.name); });

TEST_F(ControllerTest, OutOfTheWorldItMovesFreely) {
    cc->setEnabled(false);
    box("Wall", {1, 1, 0}, {1, 2, 4});
    EXPECT_EQ(cc->Move({5, 0, 0}), CollisionFlags::None);
    EXPECT_NEAR(feet().x, 5, 1e-5f);
}

}  // namespace
}  // namespace physicstest
