// Navigation: agents walking around walls, stopping distances, unreachable targets,
// obstacles cutting the mesh, and scene-file values.
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshStatic.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <cmath>

namespace navtest {
namespace {

using namespace engine;

// Gives each test an engine with a mesh surface and a floor. Tests add walls and agents before the
// first path query, and the mesh that query uses has to include them, since nothing here builds it
// beforehand.
class NavTest : public ::testing::Test {
protected:
    NavTest() {
        surface = engine.createObject("Level")->addComponent<NavMeshSurface>();
        // One unit thick and centred at -0.5, so its top is at y = 0; it reaches from -15 to 15 in
        // x and z.
        box("Floor", {0, -0.5f, 0}, {30, 1, 30});
    }
    // The position is the box's centre, so a wall standing on the floor needs half its height as
    // y. The collider is returned for further setup; the engine holds the object.
    BoxCollider* box(const std::string& name, Vec3 at, Vec3 size) {
        GameObject* g = engine.createObject(name);
        g->transform().setPosition(at);
        auto* c = g->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }
    NavMeshAgent* agent(Vec3 at) {
        GameObject* g = engine.createObject("Agent");
        g->transform().setPosition(at);
        return g->addComponent<NavMeshAgent>();
    }
    // Ticks at 60 per second, so frames(60) is one second of game time.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(1.0f / 60);
    }
    Engine engine;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavTest, WalksAroundAWallAndStopsWithinItsStoppingDistance) {
    // The floor goes on to z = 15 on both sides, which leaves a way round either end.
    box("Wall", {0, 1, 0}, {1, 2, 16});  // from z = -8 to 8
    NavMeshAgent* a = agent({-5, 0, 0});
    a->stoppingDistance = 0.5f;
    Vec3 goal{5, 0, 0};
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 10.0f);  // the way round is longer than the 10 straight across
    float widest = 0, fastest = 0;
    bool crossedTheWall = false;
    // Stops as soon as the path is finished, with a limit of 20 s so that an agent that never
    // arrives fails the checks below instead of hanging the test.
    for (int i = 0; i < 60 * 20 && a->hasPath(); ++i) {
        frames(1);
        Vec3 p = a->transform().position();
        widest = std::max(widest, std::fabs(p.z));
        fastest = std::max(fastest, glm::length(a->velocity()));
        // The area checked is the wall's own footprint, x from -0.5 to 0.5 and z from -8 to 8. It
        // is sampled after every tick, so a short cut cannot slip by between start and end.
        if (std::fabs(p.x) < 0.5f && std::fabs(p.z) < 8) crossedTheWall = true;
    }
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(crossedTheWall);
    EXPECT_GT(widest, 8.0f);
    EXPECT_LE(fastest, a->speed + 1e-3f);
    Vec3 end = a->transform().position();
    // Height is dropped because the agent may stand slightly off the goal's y. With the two checks
    // below, the distance left must lie between 0.2 and 0.5.
    float left = glm::length(Vec3(end.x, 0, end.z) - goal);
    EXPECT_LE(left, a->stoppingDistance);
    EXPECT_GT(left, a->stoppingDistance - 0.3f);  // it stopped there, not on the goal
    EXPECT_NEAR(end.y, 0, 0.2f);
    frames(30);
    EXPECT_EQ(a->transform().position(), end);  // and stays
    EXPECT_LT(glm::length(a->velocity()), 1e-4f);
}

TEST_F(NavTest, UnreachableDestinationLeavesTheAgentStanding) {
    box("Crate", {8, 1.5f, 8}, {4, 3, 4});  // its top is an island nothing walks up to
    NavMeshAgent* a = agent({-5, 0, 0});
    // An accepted walk comes first, so the refusals below must also clear any path the agent still
    // holds.
    ASSERT_TRUE(a->SetDestination({0, 0, 5}));
    frames(30);
    Vec3 before = a->transform().position();
    // Three kinds of unreachable: on top of the 3-high crate, far beyond the floor's edge at x =
    // 15, and 40 units under the floor.
    for (Vec3 target : {Vec3(8, 3, 8), Vec3(200, 0, 0), Vec3(0, -40, 0)}) {
        SCOPED_TRACE(target.x);
        EXPECT_FALSE(a->SetDestination(target));
        EXPECT_FALSE(a->hasPath());
        frames(30);
    }
    // The position was taken just before the first refusal, so the small allowance also rules out
    // coasting on after it.
    EXPECT_LT(glm::length(a->transform().position() - before), 0.05f);
    EXPECT_LT(glm::length(a->velocity()), 1e-4f);
    std::vector<Vec3> corners;
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {8, 3, 8}, corners));
    // The same start with an ordinary goal succeeds, so the failure above comes from the target
    // and not from a mesh that isn't there.
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 5}, corners));
}

TEST_F(NavTest, NoMeshMeansNoPathAndNoCrash) {
    // The fixture's engine has a floor under this very destination, but the agent lives in a
    // second engine without a surface and must find nothing.
    Engine bare;
    GameObject* g = bare.createObject("Lonely");
    auto* a = g->addComponent<NavMeshAgent>();
    EXPECT_FALSE(a->SetDestination({3, 0, 3}));
    EXPECT_FALSE(a->isOnNavMesh());
    for (int i = 0; i < 10; ++i) bare.tick(1.0f / 60);
    EXPECT_EQ(g->transform().position(), Vec3(0));
}

TEST_F(NavTest, ObstacleInAGapBlocksTheWayUntilItIsSwitchedOff) {
    // The two walls run to the floor's edges at z = -15 and 15, so the gap is the only way across.
    box("WallA", {0, 1, -8.5f}, {1, 2, 13});  // from z = -15 to -2
    box("WallB", {0, 1, 8.5f}, {1, 2, 13});   // from z = 2 to 15: a 4-unit gap at z = 0
    GameObject* door = engine.createObject("Door");
    door->transform().setPosition({0, 1, 0});
    auto* obstacle = door->addComponent<NavMeshObstacle>();
    // Four units in z fill the gap from -2 to 2 exactly.
    obstacle->size = {1, 2, 4};
    obstacle->setEnabled(false);
    NavMeshAgent* a = agent({-5, 0, 0});
    // Each switch of the obstacle is followed by one tick before the next query, which gives the
    // mesh time to take up the change.
    frames(1);
    std::vector<Vec3> corners;
    EXPECT_TRUE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    obstacle->setEnabled(true);
    frames(1);
    EXPECT_FALSE(NavMesh::CalculatePath({-5, 0, 0}, {5, 0, 0}, corners));
    // The agent is refused too, so its own planning sees the cut as well as the static query.
    EXPECT_FALSE(a->SetDestination({5, 0, 0}));
    obstacle->setEnabled(false);
    frames(1);
    ASSERT_TRUE(a->SetDestination({5, 0, 0}));
    frames(60 * 6);
    EXPECT_NEAR(a->transform().position().x, 5, 0.1f);
}

TEST_F(NavTest, StoppedAgentHoldsItsPathAndResumes) {
    NavMeshAgent* a = agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 0}));
    frames(60);
    a->isStopped = true;
    // This second is for braking. The position is taken only afterwards, so slowing down doesn't
    // count as drift.
    frames(60);
    Vec3 held = a->transform().position();
    frames(30);
    EXPECT_LT(glm::length(a->transform().position() - held), 1e-4f);
    EXPECT_TRUE(a->hasPath());
    a->isStopped = false;
    frames(60 * 6);
    EXPECT_NEAR(a->transform().position().x, 8, 0.1f);
    // Turned to face where it went.
    EXPECT_GT(a->transform().forward().x, 0.99f);
}

TEST_F(NavTest, MovingTheTransformPutsTheAgentThere) {
    NavMeshAgent* a = agent({-8, 0, 0});
    ASSERT_TRUE(a->SetDestination({8, 0, 8}));
    frames(30);
    // Written straight to the transform, past the agent, while it is walking. The agent has to
    // accept the new place rather than pull the object back to its old path.
    a->transform().setPosition({6, 0, -6});
    frames(1);
    EXPECT_LT(glm::length(a->transform().position() - Vec3(6, 0, -6)), 0.2f);
    EXPECT_TRUE(a->hasPath());  // re-planned from there
    // From (6, -6) to (8, 8) is sqrt(4 + 196), about 14.1. The allowance covers what one tick of
    // walking takes off.
    EXPECT_NEAR(a->remainingDistance(), glm::length(Vec3(2, 0, 14)), 0.5f);
}

TEST_F(NavTest, GeometryCollectionFollowsTheRules) {
    // Movers, triggers and obstacles are not ground; a marked object is even when the
    // surface collects only its children.
    surface->collectObjects = CollectObjects::Children;
    GameObject* island = engine.createObject("Island");
    // Spans x from 35 to 45, 20 units clear of the floor, so a sample with a radius of 1 can't
    // find the floor by mistake.
    island->transform().setPosition({40, -0.5f, 0});
    island->addComponent<BoxCollider>()->size = {10, 1, 10};
    island->addComponent<NavMeshStatic>();
    GameObject* raft = engine.createObject("Raft");
    raft->transform().setPosition({-40, -0.5f, 0});
    raft->addComponent<BoxCollider>()->size = {10, 1, 10};
    // The raft has the same collider as the island. The body makes it a mover, even though it is
    // kinematic.
    raft->addComponent<Rigidbody>()->isKinematic = true;
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({40, 0, 0}, hit, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));  // the floor is no child of the surface
    EXPECT_FALSE(NavMesh::SamplePosition({-40, 0, 0}, hit, 1));
    surface->collectObjects = CollectObjects::All;
    // The queries above have already used a mesh collected from children, so the new setting is
    // followed by an explicit rebuild.
    surface->BuildNavMesh();
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
    // Collecting everything still leaves the raft out, so its body is what excludes it, not its
    // place in the hierarchy.
    EXPECT_FALSE(NavMesh::SamplePosition({-40, 0, 0}, hit, 1));
    EXPECT_NEAR(hit.position.y, 0, 0.2f);
}

/// Sends its agent off as soon as it wakes, before later objects of its scene are active.
class EagerWalker : public Component {
    GHOSTLINE_COMPONENT(EagerWalker, Component)
public:
    Vec3 goal{0};
    bool accepted = false;
    // Needs a NavMeshAgent on the same object. The answer is kept because the test can look only
    // after loading is over.
    void Awake() override { accepted = getComponent<NavMeshAgent>()->SetDestination(goal); }
};

GHOSTLINE_REFLECT(EagerWalker, t) { t.field("goal", &EagerWalker::goal); }

TEST(NavSceneTest, MeshBuiltDuringTheLoadSeesTheWholeScene) {
    Engine e;
    // The order of the objects matters: the walker comes before the surface and the floor, so its
    // request on waking can succeed only if the mesh waits for both.
    const char* text = R"({"objects": [
        {"name": "Walker", "position": [-5, 0, 0], "components": [
            {"type": "NavMeshAgent", "fields": {"speed": 5}},
            {"type": "EagerWalker", "fields": {"goal": [5, 0, 0]}}]},
        {"name": "Level", "components": [{"type": "NavMeshSurface", "fields": {"agentRadius": 0.4}}]},
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}}]}
    ]})";
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::loadText(e, text, "walk.json", roots, error)) << error;
    e.adoptRoots(roots);
    EXPECT_TRUE(e.find("Walker")->getComponent<EagerWalker>()->accepted);
    // Ten units at speed 5 take about two seconds; four leave time for speeding up and slowing
    // down.
    for (int i = 0; i < 60 * 4; ++i) e.tick(1.0f / 60);
    EXPECT_NEAR(e.find("Walker")->transform().position().x, 5, 0.1f);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The object is one complete scene object, and the message is a piece of the expected
// error.
struct BadCase {
    const char* name;
    const char* object;
    const char* message;
};

class NavBadValueTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(NavBadValueTest, IsRejectedWithTheFieldNamed) {
    Engine e;
    std::string text = std::string(R"({"objects": [)") + GetParam().object + "]}";
    std::vector<GameObject*> roots;
    std::string error;
    EXPECT_FALSE(SceneLoader::loadText(e, text, "nav.json", roots, error));
    // Only a part of the error is compared, so the file and object named in front of it are free
    // to vary.
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
}

// Each row breaks one rule in an otherwise valid object. Zero is refused for acceleration but
// allowed for speed, and the flat obstacle shows that a single zero axis is enough.
INSTANTIATE_TEST_SUITE_P(
    Values, NavBadValueTest,
    ::testing::Values(
        BadCase{"NegativeSpeed", R"({"name": "A", "components": [{"type": "NavMeshAgent", "fields": {"speed": -1}}]})",
                "speed: must be 0 or more"},
        BadCase{"NoAcceleration",
                R"({"name": "A", "components": [{"type": "NavMeshAgent", "fields": {"acceleration": 0}}]})",
                "acceleration: must be above 0"},
        BadCase{"WallSlope",
                R"({"name": "A", "components": [{"type": "NavMeshSurface", "fields": {"agentSlope": 95}}]})",
                "agentSlope: must be 0 to below 90 degrees"},
        BadCase{"TinyTiles", R"({"name": "A", "components": [{"type": "NavMeshSurface", "fields": {"tileSize": 4}}]})",
                "tileSize: must be 16 to 1024 voxels"},
        BadCase{"FlatObstacle",
                R"({"name": "A", "components": [{"type": "NavMeshObstacle", "fields": {"size": [1, 0, 1]}}]})",
                "size: must be above 0 on every axis"},
        BadCase{"UnknownShape",
                R"({"name": "A", "components": [{"type": "NavMeshObstacle", "fields": {"shape": "Cone"}}]})",
                "unknown NavMeshObstacleShape 'Cone'"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace navtest
