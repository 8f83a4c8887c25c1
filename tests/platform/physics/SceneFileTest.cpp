// Physics components in scene files: a scene that works as loaded, and load-time errors
// that name the bad value.
#include "PhysicsTestSupport.h"

#include "platform/physics/Physics.h"
#include "platform/scene/SceneLoader.h"

namespace physicstest {
namespace {

// Scene text goes through SceneLoader::loadText on the fixture's engine, once as a small level
// that has to simulate and once per bad value that has to be refused. The good path passes the
// returned roots to adoptRoots and only then steps, so settings, colliders and bodies are judged
// by how the world behaves. The bad path wraps one object's JSON from a BadCase in a minimal
// scene, then checks the error text and that the engine holds no objects.
class PhysicsSceneFileTest : public PhysicsTest {};

TEST_F(PhysicsSceneFileTest, LoadedSceneSimulates) {
    // Pool and Lift are not looked at after the load. They make it cover a trigger on a named
    // layer, a capsule axis given by name and a kinematic body, any of which could fail the parse.
    const char* text = R"({"objects": [
        {"name": "Settings", "components": [{"type": "PhysicsSettings", "fields": {
            "gravity": [0, -20, 0], "ignoredCollisions": [{"a": "Water", "b": "Default"}]}}]},
        {"name": "Floor", "position": [0, -0.5, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
        {"name": "Pool", "layer": "Water", "position": [5, 0, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [4, 1, 4], "isTrigger": true}}]},
        {"name": "Crate", "position": [0, 4, 0], "components": [
            {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0]}},
            {"type": "Rigidbody", "fields": {"mass": 2, "constraints": "FreezeRotation"}}]},
        {"name": "Lift", "position": [5, 3, 0], "components": [
            {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.5, "direction": "Z"}},
            {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
        {"name": "Hull", "position": [0, 0, 6], "components": [
            {"type": "MeshCollider", "fields": {"mesh": "cylinder", "convex": true}}]}
    ]})";
    std::vector<GameObject*> roots;
    std::string error;
    // This has to be an ASSERT: after a failed load there would be no crate to find, and the
    // pointer is dereferenced below.
    ASSERT_TRUE(SceneLoader::loadText(engine, text, "level.json", roots, error)) << error;
    engine.adoptRoots(roots);
    // The crate falls 4 units under a gravity of 20, which takes sqrt(2 * 4 / 20), about 0.63
    // seconds. The steps must cover that and the settling after it.
    steps(60);
    GameObject* crate = engine.find("Crate");
    // The floor's top is at -0.5 + 1 / 2 = 0. The crate's collider is centred 0.5 above its
    // origin, so a box one unit high rests with that origin at 0.
    EXPECT_NEAR(crate->transform().position().y, 0, 0.02f);  // its box sits on the floor
    EXPECT_EQ(Physics::gravity(), Vec3(0, -20, 0));
    // The file names the layers, the query takes their numbers: Water is 4 and Default is 0.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 0));
    EXPECT_TRUE(Physics::Raycast({0, 5, 6}, {0, -1, 0}, 10));  // the convex hull
}

struct BadCase {
    // Becomes the test's name suffix, so it must be unique in the list and hold only letters,
    // digits or underscores.
    const char* name;
    // Pasted in as the sole element of the objects array, so it has to be one complete JSON object
    // without a trailing comma.
    const char* object;  ///< one object's JSON
    const char* message;  ///< expected in the error
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one PhysicsTest already has.
class BadValueTest : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadValueTest, IsRejectedWithTheFieldNamed) {
    std::string text = std::string(R"({"objects": [)") + GetParam().object + "]}";
    std::vector<GameObject*> roots;
    std::string error;
    EXPECT_FALSE(SceneLoader::loadText(engine, text, "bad.json", roots, error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    // A refused scene leaves nothing behind, not even object A. This counts on the fixture
    // creating no objects of its own.
    EXPECT_EQ(engine.objectCount(), 0u);
}

// Several cases sit right on the limit: a radius of 0, a 2D mass of 0, and a box of 1, 0, 1, where
// one flat axis is enough. Drag differs, as its message admits 0.
INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadCase{"NegativeMass", R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"mass": -1}}]})",
                "mass: must be above 0"},
        BadCase{"NegativeDrag", R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"drag": -0.5}}]})",
                "drag: must be 0 or more"},
        BadCase{"FlatBox", R"({"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1, 0, 1]}}]})",
                "size: must be above 0 on every axis"},
        BadCase{"PointSphere", R"({"name": "A", "components": [{"type": "SphereCollider", "fields": {"radius": 0}}]})",
                "radius: must be above 0"},
        BadCase{"CapsuleAxis",
                R"({"name": "A", "components": [{"type": "CapsuleCollider", "fields": {"direction": "W"}}]})",
                "unknown CapsuleDirection 'W'"},
        BadCase{"UnknownConstraint",
                R"({"name": "A", "components": [{"type": "Rigidbody", "fields": {"constraints": "Frozen"}}]})",
                "unknown RigidbodyConstraints 'Frozen'"},
        BadCase{"SteepController",
                R"({"name": "A", "components": [{"type": "CharacterController", "fields": {"slopeLimit": 120}}]})",
                "slopeLimit: must be 0 to 90 degrees"},
        BadCase{"UnknownLayerInMatrix",
                R"({"name": "A", "components": [{"type": "PhysicsSettings", "fields":
                    {"ignoredCollisions": [{"a": "Default", "b": "Guards"}]}}]})",
                "ignoredCollisions[0]: unknown layer 'Guards'"},
        BadCase{"UnknownObjectLayer", R"({"name": "A", "layer": "Guards", "components": [{"type": "BoxCollider"}]})",
                "unknown layer"},
        BadCase{"FlatBox2D", R"({"name": "A", "components": [{"type": "BoxCollider2D", "fields": {"size": [0, 1]}}]})",
                "size: must be above 0 on both axes"},
        BadCase{"WeightlessBody2D", R"({"name": "A", "components": [{"type": "Rigidbody2D", "fields": {"mass": 0}}]})",
                "mass: must be above 0"},
        BadCase{"UnknownMesh", R"({"name": "A", "components": [{"type": "MeshCollider", "fields": {"mesh": "teapot"}}]})",
                "unknown ColliderMesh 'teapot'"}),
    [](const ::testing::TestParamInfo<BadCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace physicstest
