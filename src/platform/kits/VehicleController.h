#pragma once
// VehicleController: the vehicle kit's drivable vehicle, on the object that carries its
// chassis (a dynamic Rigidbody and a BoxCollider). One vehicle in three variants:
//   car   four wheels at the corners of the chassis box;
//   bus   the same layout on a long, heavy chassis (the scene sets its size and mass);
//   bike  two wheels in line, with a pair of narrow outrigger wheels that keep it upright.
// While `driving`, it reads the overlay's virtual axes (steer and throttle from the
// driving stick, which the keyboard also moves; brake from the brake pad or Space) and
// drives the wheels; a parked vehicle holds its brakes. Wheel visuals listed in `wheels`
// (front left, front right, rear left, rear right; a bike's front and rear) follow their
// wheels; their meshes lie along the wheel's axle as children.
//
// The wheels come from the chassis box when the component is enabled: mounted just
// inside its corners, at its bottom face.
#include "platform/physics/RaycastVehicle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class VehicleVariant : int32_t { Car = 0, Bus = 1, Bike = 2 };
GHOSTLINE_ENUM(VehicleVariant, {"car", 0}, {"bus", 1}, {"bike", 2})

class VehicleController final : public Component {
    GHOSTLINE_COMPONENT(VehicleController, Component)
public:
    VehicleVariant variant = VehicleVariant::Car;
    bool driving = false;         ///< someone is at the wheel
    float engineForce = 2400;     ///< newtons on each driven wheel at full throttle; above 0
    float reverseFactor = 0.5f;   ///< share of engineForce backward, 0..1
    float brakeForce = 80;        ///< braking per wheel: N s taken off each fixed step at most; 0 or more
    float rollingResistance = 1.5f;  ///< the same, while no brake is applied (coasting slows); 0 or more
    float maxSteerAngle = 30;     ///< degrees; 0..60
    float steerSpeed = 120;       ///< degrees per second the wheel turns toward the stick
    float wheelRadius = 0.4f;     ///< world units; above 0
    float maxSpeed = 45;          ///< km/h: the engine stops pushing above it; above 0
    std::string steerAxisName = "Steer";
    std::string throttleAxisName = "Throttle";
    std::string brakeAxisName = "Brake";
    std::vector<Ref<Transform>> wheels;  ///< optional visuals, in wheel order
    float currentSpeed = 0;       ///< km/h along the chassis, written every frame (read-only)

    /// The Bullet-side vehicle while enabled (tests, tools).
    RaycastVehicle* vehicle() const { return vehicle_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<WheelSetup> layout() const;
    std::unique_ptr<RaycastVehicle> vehicle_;
    int32_t steerAxis_ = -1, throttleAxis_ = -1, brakeAxis_ = -1;
    float steer_ = 0;  ///< degrees, as turned so far
};

}  // namespace engine
