// The vehicle kit's raycast vehicle: a parked car settles on its wheels and stays put; the
// throttle drives it forward, the stick steers it, the brake stops it; a bike stays up on
// its outriggers; a car thrown at a thin wall or dropped on its roof comes to rest on the
// near side and above the floor; a chassis switched off and on is driven again.
#include "KitsTestSupport.h"

#include "platform/kits/VehicleController.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace kitstest {
namespace {

/// A 200 x 200 floor 0.2 thick with its top at y 0, a thin wall across z 30, and one
/// vehicle (variant `%s`) with its chassis centre at (0, %g, 0).
const char* kScene = R"({"objects": [
  {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [200, 0.2, 200]}}]},
  {"name": "Wall", "position": [0, 2, 30], "components": [{"type": "BoxCollider", "fields": {"size": [40, 4, 0.2]}}]},
  {"name": "Car", "position": [0, %g, 0], "rotation": [%g, 0, 0], "components": [
    {"type": "Rigidbody", "fields": {"mass": %g, "angularDrag": 0.3}},
    {"type": "BoxCollider", "fields": {"size": [%g, 0.8, 3.6]}},
    {"type": "VehicleController", "fields": {"variant": "%s", "driving": true, "wheels": ["Car/W0", "Car/W1"]}}],
   "children": [{"name": "W0"}, {"name": "W1"}]}
]})";

class VehicleTest : public KitTest {
protected:
    void loadVehicle(const char* variant = "car", float y = 1.2f, float roll = 0, float width = 1.8f, float mass = 900) {
        char text[4096];
        std::snprintf(text, sizeof text, kScene, y, roll, mass, width, variant);
        load(text);
        frames(1);
        car = at("Car").getComponent<VehicleController>();
        body = at("Car").getComponent<Rigidbody>();
        ASSERT_NE(car->vehicle(), nullptr);
    }
    Vec3 position() { return at("Car").transform().position(); }
    Vec3 heading() { return at("Car").transform().forward(); }
    void drive(float throttle, float steer, float brake, double s) {
        setAxis("Throttle", throttle);
        setAxis("Steer", steer);
        setAxis("Brake", brake);
        seconds(s);
    }

    VehicleController* car = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(VehicleTest, AParkedCarSettlesOnItsWheelsAndStays) {
    loadVehicle();
    car->driving = false;
    setAxis("Throttle", 1);  // nobody at the wheel: the stick does nothing
    seconds(3);
    const Vec3 p = position();
    EXPECT_NEAR(p.x, 0, 0.02f);
    EXPECT_NEAR(p.z, 0, 0.05f);
    EXPECT_GT(p.y, 0.45f);  // held up by the springs, clear of the floor
    EXPECT_LT(p.y, 1.2f);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(car->vehicle()->wheelOnGround(i)) << "wheel " << i;
    EXPECT_LT(glm::length(body->velocity), 0.05f);
    // The wheel visuals sit at their wheels: the front left one ahead and to the left.
    const Vec3 w0 = at("Car/W0").transform().position();
    EXPECT_LT(w0.x, -0.3f);
    EXPECT_GT(w0.z, 0.8f);
}

TEST_F(VehicleTest, ThrottleSteerAndBrake) {
    loadVehicle();
    seconds(1);
    drive(1, 0, 0, 3);
    EXPECT_GT(position().z, 6);
    EXPECT_NEAR(position().x, 0, 0.3f);
    EXPECT_GT(car->currentSpeed, 15);
    EXPECT_LE(car->currentSpeed, car->maxSpeed + 3);

    drive(0.5f, 1, 0, 1.5);  // right turn: the heading swings toward +x
    EXPECT_GT(heading().x, 0.3f);

    drive(0, 0, 1, 3);
    EXPECT_LT(std::fabs(car->currentSpeed), 0.5f);
    const Vec3 stopped = position();
    seconds(1);
    EXPECT_LT(glm::length(position() - stopped), 0.05f);

    drive(-1, 0, 0, 2);  // reverse
    EXPECT_LT(car->currentSpeed, -3);
}

TEST_F(VehicleTest, ABikeStaysUprightOnItsOutriggers) {
    loadVehicle("bike", 1.2f, 0, 0.5f, 250);
    seconds(1);
    drive(1, 0, 0, 2);
    drive(0.6f, 0.7f, 0, 2);
    EXPECT_GT(at("Car").transform().up().y, 0.8f);
    EXPECT_GT(glm::length(position() - Vec3(0, 0, 0)), 5);
}

TEST_F(VehicleTest, ACarThrownAtAThinWallOrDroppedOnItsRoofComesToRestOnTheNearSide) {
    loadVehicle();
    body->velocity = {0, 0, 80};  // 288 km/h: 1.6 units a fixed step, eight times the wall
    seconds(6);
    EXPECT_LT(position().z, 30);
    EXPECT_GT(position().y, 0);
    EXPECT_LT(glm::length(body->velocity), 0.2f);

    e.unloadScene();
    loadVehicle("car", 3, 180);  // upside down, 3 units up
    seconds(6);
    EXPECT_GT(position().y, 0.2f);
    EXPECT_LT(position().y, 1.5f);
    EXPECT_LT(glm::length(body->velocity), 0.2f);
}

TEST_F(VehicleTest, AChassisSwitchedOffAndOnIsDrivenAgain) {
    loadVehicle();
    seconds(1);
    at("Car").SetActive(false);
    frames(2);
    EXPECT_EQ(car->vehicle(), nullptr);
    at("Car").SetActive(true);
    frames(1);
    ASSERT_NE(car->vehicle(), nullptr);
    drive(1, 0, 0, 2);
    EXPECT_GT(position().z, 2);
}

TEST_F(VehicleTest, BadSettingsAreRejectedAtLoad) {
    const struct { const char* fields; const char* error; } cases[] = {
        {R"("engineForce": 0)", "engineForce: must be above 0"},
        {R"("maxSteerAngle": 75)", "maxSteerAngle: must be 0 to 60"},
        {R"("wheelRadius": -1)", "wheelRadius: must be above 0"},
        {R"("variant": "tank")", "variant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        std::string text = std::string(R"({"objects": [{"name": "Car", "components": [{"type": "VehicleController",
            "fields": {)") + c.fields + "}}]}]}";
        EXPECT_NE(loadError(text).find(c.error), std::string::npos) << loadError(text);
    }
}

}  // namespace
}  // namespace kitstest
