/*
 * Drives a raycast vehicle from virtual axes. OnEnable builds it from the chassis box through
 * layout, and OnDisable destroys it. In between, Update turns axis values into steering, engine
 * force and braking, and LateUpdate copies the wheel poses to the visuals. The vehicle pointer
 * doubles as the readiness flag: without a Rigidbody it stays null and both updates do nothing.
 */
#include "platform/kits/VehicleController.h"

#include "platform/kits/VirtualAxes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(VehicleController, t) {
    t.field("variant", &VehicleController::variant)
        .field("driving", &VehicleController::driving)
        .field("engineForce", &VehicleController::engineForce)
        .field("reverseFactor", &VehicleController::reverseFactor)
        .field("brakeForce", &VehicleController::brakeForce)
        .field("rollingResistance", &VehicleController::rollingResistance)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("steerSpeed", &VehicleController::steerSpeed)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("steerAxisName", &VehicleController::steerAxisName)
        .field("throttleAxisName", &VehicleController::throttleAxisName)
        .field("brakeAxisName", &VehicleController::brakeAxisName)
        .field("wheels", &VehicleController::wheels)
        .field("currentSpeed", &VehicleController::currentSpeed)
        .validate([](VehicleController& v) -> std::string {
            // The negated comparisons also reject NaN, which a plain test for 0 or less would let
            // through.
            if (!(v.engineForce > 0)) return "engineForce: must be above 0";
            if (!(v.reverseFactor >= 0 && v.reverseFactor <= 1)) return "reverseFactor: must be 0 to 1";
            if (!(v.brakeForce >= 0)) return "brakeForce: must be 0 or more";
            if (!(v.rollingResistance >= 0)) return "rollingResistance: must be 0 or more";
            if (!(v.maxSteerAngle >= 0 && v.maxSteerAngle <= 60)) return "maxSteerAngle: must be 0 to 60";
            if (!(v.steerSpeed > 0)) return "steerSpeed: must be above 0";
            if (!(v.wheelRadius > 0)) return "wheelRadius: must be above 0";
            if (!(v.maxSpeed > 0)) return "maxSpeed: must be above 0";
            return "";
        });
}

// Derives the wheel mounts from the BoxCollider, or from a unit cube at the origin if there is
// none. It runs only in OnEnable, so a later change to the box, variant or wheelRadius takes
// effect when the component is next enabled.
std::vector<WheelSetup> VehicleController::layout() const {
    Vec3 centre{0}, half{0.5f};
    if (auto* box = getComponent<BoxCollider>()) {
        centre = box->center;
        half = box->size * 0.5f;
    }
    // Mounts sit half a radius above the bottom face: for the unit cube and radius 0.4, y is -0.5
    // + 0.2 = -0.3, and the axles lie at z 0.35 and -0.35.
    const float y = centre.y - half.y + wheelRadius * 0.5f;
    const float front = centre.z + half.z * 0.7f, rear = centre.z - half.z * 0.7f;
    auto wheel = [&](float x, float z, bool steered, bool driven) {
        return WheelSetup{.mount = {centre.x + x, y, z}, .radius = wheelRadius, .steered = steered, .driven = driven};
    };
    if (variant == VehicleVariant::Bike) {
        // The two real wheels in line; the outriggers, small and a little raised, catch
        // the bike when it leans (the rider's balance does the rest).
        const float outrigger = half.x + 0.15f;
        WheelSetup left = wheel(-outrigger, centre.z, false, false), right = wheel(outrigger, centre.z, false, false);
        left.radius = right.radius = wheelRadius * 0.75f;
        // The outriggers come last so that the first two entries of wheels match the real front
        // and rear wheel.
        return {wheel(0, front, true, false), wheel(0, rear, false, true), left, right};
    }
    // Half width 1 and radius 0.4 give 0.84. The floor of 0.1 keeps left and right apart on a
    // narrow box, where the difference could reach zero or turn negative.
    const float x = std::max(half.x - wheelRadius * 0.4f, 0.1f);
    return {wheel(-x, front, true, false), wheel(x, front, true, false), wheel(-x, rear, false, true),
            wheel(x, rear, false, true)};
}

void VehicleController::OnEnable() {
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    steerAxis_ = axes.axisId(steerAxisName);
    throttleAxis_ = axes.axisId(throttleAxisName);
    brakeAxis_ = axes.axisId(brakeAxisName);
    auto* rb = getComponent<Rigidbody>();
    if (!rb) return;
    VehicleTuning tuning;
    if (variant == VehicleVariant::Bike) tuning.uprightStiffness = 30;
    vehicle_ = std::make_unique<RaycastVehicle>(*rb, layout(), tuning);
}

void VehicleController::OnDisable() { vehicle_.reset(); }

void VehicleController::Update() {
    if (!vehicle_) return;
    const auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    const float dt = Time::deltaTime();
    // These defaults are the parked state: full brake, no throttle, and steering that returns to
    // straight.
    float steer = 0, throttle = 0, brake = 1;
    if (driving) {
        steer = axes.value(steerAxis_);
        throttle = axes.value(throttleAxis_);
        brake = axes.value(brakeAxis_);
    }
    const float target = steer * maxSteerAngle;
    const float step = steerSpeed * dt;
    // Limits the turn per frame: at 120 degrees per second and a 0.02 s frame the angle moves by
    // at most 2.4 degrees, and the clamp also prevents overshooting the target.
    steer_ += std::clamp(target - steer_, -step, step);
    currentSpeed = vehicle_->speedKmh();

    float force = throttle >= 0 ? throttle * engineForce : throttle * engineForce * reverseFactor;
    // Cuts the engine only when it pushes the way the vehicle already moves, so opposing throttle
    // still reaches the braking step below at any speed.
    if (std::fabs(currentSpeed) >= maxSpeed && (force > 0) == (currentSpeed > 0)) force = 0;
    // Pedalling against the motion brakes first, as a driver expects.
    float braking = brake * brakeForce;
    // At 20 km/h forward, throttle -0.5 and brakeForce 80 give braking 40 and no engine force.
    // Within 1 km/h of standstill the force passes through, which lets the vehicle start off in
    // the other direction.
    if (force != 0 && currentSpeed * force < 0 && std::fabs(currentSpeed) > 1) {
        braking = std::max(braking, brakeForce * std::fabs(throttle));
        force = 0;
    }
    vehicle_->setSteering(steer_);
    vehicle_->setEngineForce(force);
    // Rolling resistance is a lower limit, not an addition: it matters only while the braking is
    // weaker.
    vehicle_->setBrake(std::max(braking, rollingResistance));
}

void VehicleController::LateUpdate() {
    if (!vehicle_) return;
    // The lists may differ in length: extra visuals stay put, and wheels without a visual, such as
    // a bike's outriggers, are skipped.
    const size_t n = std::min(wheels.size(), vehicle_->wheelCount());
    for (size_t i = 0; i < n; ++i)
        if (Transform* w = wheels[i]) w->setPositionAndRotation(vehicle_->wheelPosition(i), vehicle_->wheelRotation(i));
}

}  // namespace engine
