// Ray casts, sphere casts and overlaps against a small fixture: a wall straight ahead, a
// trigger before it, a box on the ignore-raycast layer, a sphere on layer 8 off to the
// side, and a one-sided plane underneath.
#include "PhysicsTestSupport.h"

#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

namespace physicstest {
namespace {

class QueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        wall = box("Wall", {0, 0, 10}, {4, 4, 1});
        zone = box("Zone", {0, 0, 5}, {2, 2, 0.2f}, true);
        hidden = box("Hidden", {0, 0, 3}, {1, 1, 0.2f});
        hidden->gameObject().setLayer(Layers::kIgnoreRaycast);
        side = sphere("Side", {6, 0, 0}, 1);
        side->gameObject().setLayer(8);
        GameObject* ground = object("Ground", {0, -3, 0});
        ground->addComponent<MeshCollider>()->mesh = ColliderMesh::Plane;
    }
    BoxCollider* wall = nullptr;
    BoxCollider* zone = nullptr;
    BoxCollider* hidden = nullptr;
    SphereCollider* side = nullptr;
};

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    int32_t mask;
    QueryTriggerInteraction triggers;
    const char* expectHit;  ///< object name, or "" for no hit
    float expectDistance;
};

class RayTableTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RayTableTest, NearestHit) {
    const RayCase& c = GetParam();
    RaycastHit hit;
    bool found = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
    if (!*c.expectHit) {
        EXPECT_FALSE(found) << "hit " << hit.gameObject()->name();
        return;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.gameObject()->name(), c.expectHit);
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    EXPECT_NEAR(glm::length(hit.point - (c.origin + glm::normalize(c.direction) * c.expectDistance)), 0, 1e-4f);
}

constexpr int32_t kAll = Physics::kAllLayers;
constexpr int32_t kDef = Physics::kDefaultRaycastLayers;
constexpr auto kGlobal = QueryTriggerInteraction::UseGlobal;
constexpr auto kNoTriggers = QueryTriggerInteraction::Ignore;

INSTANTIATE_TEST_SUITE_P(
    Fixture, RayTableTest,
    ::testing::Values(
        RayCase{"TriggersAreHitByDefault", {0, 0, 0}, {0, 0, 1}, 100, kDef, kGlobal, "Zone", 4.9f},
        RayCase{"TriggersLeftOutOnRequest", {0, 0, 0}, {0, 0, 1}, 100, kDef, kNoTriggers, "Wall", 9.5f},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0, 0, 7}, 100, kDef, kNoTriggers, "Wall", 9.5f},
        RayCase{"MaxDistanceStopsShort", {0, 0, 0}, {0, 0, 1}, 9.4f, kDef, kNoTriggers, "", 0},
        RayCase{"MaxDistanceJustReaches", {0, 0, 0}, {0, 0, 1}, 9.5f, kDef, kNoTriggers, "Wall", 9.5f},
        RayCase{"IgnoreRaycastLayerSeenWithEveryLayer", {0, 0, 0}, {0, 0, 1}, 100, kAll, kGlobal, "Hidden", 2.9f},
        RayCase{"MaskWithoutDefaultSkipsTheWall", {0, 0, 0}, {0, 0, 1}, 100, 1 << 8, kGlobal, "", 0},
        RayCase{"MaskPicksLayerEight", {0, 0, 0}, {1, 0, 0}, 100, 1 << 8, kGlobal, "Side", 5},
        RayCase{"StartInsideTheWallSeesPastIt", {0, 0, 10}, {0, 0, 1}, 100, kDef, kGlobal, "", 0},
        RayCase{"StartInsideTheWallSeesBack", {0, 0, 10}, {0, 0, -1}, 100, kDef, kGlobal, "Zone", 4.9f},
        RayCase{"PlaneSeenFromAbove", {0, 0, 0}, {0, -1, 0}, 100, kDef, kGlobal, "Ground", 3},
        RayCase{"PlaneNotSeenFromBelow", {0, -6, 0}, {0, 1, 0}, 2.5f, kDef, kGlobal, "", 0},
        RayCase{"ZeroDirectionHitsNothing", {0, 0, 0}, {0, 0, 0}, 100, kAll, kGlobal, "", 0}),
    [](const ::testing::TestParamInfo<RayCase>& i) { return std::string(i.param.name); });

TEST_F(QueryTest, GuardEyeSeesTwentyUnitsAndNoFurther) {
    // The eye's 20-unit ray meets a capsule whose near side is 19.9 away, not one at 20.1.
    for (auto [near, seen] : {std::pair{19.9f, true}, std::pair{20.1f, false}}) {
        SCOPED_TRACE(near);
        auto* agent = capsule("Agent", {-20, 0, near + 0.4f}, 0.4f, 1.8f);
        agent->gameObject().setTag("Player");
        RaycastHit hit;
        bool found = Physics::Raycast({-20, 0, 0}, {0, 0, 1}, hit, 20);
        EXPECT_EQ(found, seen);
        if (found) {
            EXPECT_TRUE(hit.gameObject()->CompareTag("Player"));
        }
        Destroy(&agent->gameObject());
        steps(1);
    }
}

TEST_F(QueryTest, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits;
    ASSERT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100, kAll), 3);
    EXPECT_EQ(hits[0].gameObject()->name(), "Hidden");
    EXPECT_EQ(hits[1].gameObject()->name(), "Zone");
    EXPECT_EQ(hits[2].gameObject()->name(), "Wall");
    EXPECT_NEAR(hits[2].normal.z, -1, 1e-5f);
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, hits, 100, kDef, kNoTriggers), 1);
}

TEST_F(QueryTest, QueriesSeeTransformMovesAtOnce) {
    wall->transform().setPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
    wall->gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
}

// A query that ignores triggers leaves the moved ones (a character's hit boxes) for later;
// the next query that sees triggers, and the step, find them where they are now.
TEST_F(QueryTest, MovesAQueryPassedOverAreSeenByTheNextThatLooks) {
    auto* walker = sphere("Walker", {3, 0, 20}, 0.3f);
    body(walker->gameObject(), true, false);
    logOn(walker->gameObject());
    steps(1);
    zone->transform().setPosition({0, 0, 7});
    hidden->transform().setPosition({0, 0, 2});
    side->transform().setPosition({4, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kDef, kGlobal));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    EXPECT_NEAR(hit.distance, 6.9f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, kAll, kGlobal));
    EXPECT_EQ(hit.gameObject()->name(), "Hidden");
    EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 1 << 8, kGlobal));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    // Moved onto the walker and passed over by a query that ignores triggers: the step
    // still finds the zone where it is.
    zone->transform().setPosition({3, 0, 20});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    steps(1);
    EXPECT_EQ(countLines(ContactLog::lines())["Walker.OnTriggerEnter(Zone)"], 1);
}

// Moves and queries taking turns, as guards walk and look one after the other: each query
// sees every move before it, the moves of a parent included.
TEST_F(QueryTest, EachQuerySeesTheMovesBeforeItAlsoThroughAParent) {
    std::vector<Transform*> posts;
    for (int i = 0; i < 4; ++i) {
        GameObject* holder = object("Holder", {30.0f + 5.0f * static_cast<float>(i), 0, 0});
        auto* post = box("Post", {30.0f + 5.0f * static_cast<float>(i), 0, 8}, {1, 4, 1});
        post->transform().setParent(&holder->transform());
        posts.push_back(&holder->transform());
    }
    RaycastHit hit;
    for (int round = 1; round <= 3; ++round)
        for (size_t i = 0; i < posts.size(); ++i) {
            SCOPED_TRACE("post " + std::to_string(i) + ", round " + std::to_string(round));
            posts[i]->setPosition(posts[i]->position() + Vec3(0, 0, 1));
            Vec3 eye{30.0f + 5.0f * static_cast<float>(i), 0, 0};
            ASSERT_TRUE(Physics::Raycast(eye, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
            EXPECT_NEAR(hit.distance, 7.5f + static_cast<float>(round), 1e-4f);
        }
}

TEST_F(QueryTest, RotatedBoxAndCapsuleNormals) {
    auto* turned = box("Turned", {0, 10, 0}, {2, 2, 2});
    turned->transform().setRotation(math::angleAxis(45, {0, 1, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(2.0f), 1e-4f);  // meets the corner edge
    auto* lying = capsule("Lying", {0, 20, 0}, 0.5f, 3);
    lying->direction = CapsuleDirection::X;
    ASSERT_TRUE(Physics::Raycast({0.8f, 25, 0}, {0, -1, 0}, hit));  // over the straight part
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {-1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);  // the round end at x = 1.5
}

TEST_F(QueryTest, SphereCastStopsWhereTheSphereTouches) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
    // Passing 0.3 beside the wall's edge: the ray misses, the sphere grazes the edge.
    EXPECT_FALSE(Physics::Raycast({2.3f, 0, 0}, {0, 0, 1}, 100, kDef, kNoTriggers));
    ASSERT_TRUE(Physics::SphereCast({2.3f, 0, 0}, 0.5f, {0, 0, 1}, hit, 100, kDef, kNoTriggers));
    EXPECT_NEAR(hit.point.x, 2, 1e-4f);
    EXPECT_NEAR(hit.distance, 9.5f - 0.4f, 1e-3f);  // sqrt(0.5^2 - 0.3^2) short of the face
    // Radius 0.1 along a short reach, as a melee recoil check does.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 8}, 0.1f, {0, 0, 1}, hit, 1.0f, kDef, kNoTriggers));
    EXPECT_TRUE(Physics::SphereCast({0, 0, 8}, 0.1f, {0, 0, 1}, hit, 1.5f, kDef, kNoTriggers));
    // Starting already against the side sphere: that sphere is not reported.
    EXPECT_FALSE(Physics::SphereCast({6, 1.2f, 0}, 0.5f, {0, 1, 0}, hit, 10, kAll));
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouches) {
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 0.45f, found), 1);
    EXPECT_EQ(found[0]->gameObject().name(), "Zone");
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 0.45f, found, kAll, kNoTriggers), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 0.3f, found), 0);
    EXPECT_EQ(Physics::OverlapSphere({0, -3.2f, 0}, 0.3f, found), 1);  // the mesh plane
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 7}, 3, found), 2);         // zone and wall
}

TEST_F(QueryTest, LayerMatrixKeepsPairsApartButNotQueries) {
    Physics::IgnoreLayerCollision(8, 9);
    auto* zone9 = sphere("Zone9", {6, 0, 0}, 2, true);
    zone9->gameObject().setLayer(9);
    logOn(zone9->gameObject());
    body(side->gameObject(), true);
    steps(1);
    EXPECT_TRUE(ContactLog::lines().empty());
    Physics::IgnoreLayerCollision(8, 9, false);
    steps(1);
    EXPECT_EQ(ContactLog::lines(), std::vector<std::string>{"Zone9.OnTriggerEnter(Side)"});
    EXPECT_TRUE(Physics::Raycast({6, 5, 0}, {0, -1, 0}, 10, 1 << 9));
}

}  // namespace
}  // namespace physicstest
