#pragma once
// RaycastVehicle: a wheeled vehicle on Bullet's raycast vehicle. A dynamic Rigidbody is
// the chassis; each wheel is a ray cast down from its mount point every fixed step, held
// up by a spring and damper, with tyre friction, steering, engine force and brakes.
// Wheels ride on every solid collider (triggers and character controllers are passed
// through) and never on the chassis itself.
//
// The vehicle acts inside the physics step, after the world has taken over this frame's
// transform and field writes, so it follows a chassis that scripts move or re-enable. A
// chassis that is disabled, kinematic or destroyed leaves the vehicle idle until it is
// back. The chassis gets continuous collision detection, so a fast or tumbling vehicle
// does not tunnel through thin floors and walls.
//
// Controls take effect at the next fixed step. Owned by a component (the vehicle kit);
// create it after the chassis' Rigidbody is enabled and destroy it before the engine
// goes. Main thread only.
#include "platform/scene/Math.h"

#include <memory>
#include <vector>

namespace engine {

class Rigidbody;

/// One wheel, placed in the chassis object's own space.
struct WheelSetup {
    Vec3 mount{0};        ///< where the suspension is fixed (the top of its travel)
    float radius = 0.4f;  ///< world units
    bool steered = false; ///< turned by setSteering
    bool driven = false;  ///< pushed by setEngineForce
};

struct VehicleTuning {
    float suspensionRestLength = 0.45f;  ///< world units from the mount to the wheel centre at rest
    float suspensionStiffness = 30;      ///< spring rate per unit of chassis mass
    float dampingCompression = 2.4f;     ///< damper while the spring shortens (per unit mass)
    float dampingRelaxation = 3.2f;      ///< damper while it lengthens
    float frictionSlip = 6;              ///< tyre grip: friction force limit per unit of load
    float rollInfluence = 0.1f;          ///< 0..1: how much cornering forces roll the chassis
    float maxSuspensionTravel = 0.35f;   ///< world units
    float maxSuspensionForce = 60000;    ///< newtons per wheel
    /// A rider's balance (two-wheelers): per second squared per radian of lean, turning the
    /// chassis back upright; 0 (cars) leaves it to the wheels.
    float uprightStiffness = 0;
    float uprightDamping = 8;            ///< per second, on the tipping only
};

class RaycastVehicle {
public:
    RaycastVehicle(Rigidbody& chassis, std::vector<WheelSetup> wheels, const VehicleTuning& tuning = {});
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    /// Degrees; positive turns the steered wheels toward the chassis' +x (right).
    void setSteering(float degrees);
    /// Newtons on each driven wheel; negative drives backward.
    void setEngineForce(float newtons);
    /// Braking on every wheel: the impulse (N s) each may take off the rolling motion per
    /// fixed step (0 rolls freely). Applies to a driven wheel only while its engine force is 0.
    void setBrake(float newtons);

    /// Along the chassis' forward (+z) axis, km/h; negative while reversing.
    float speedKmh() const;
    size_t wheelCount() const { return wheels_.size(); }
    bool wheelOnGround(size_t i) const;
    /// Wheel i's centre and orientation (steer and roll included) as of the last step.
    Vec3 wheelPosition(size_t i) const;
    Quat wheelRotation(size_t i) const;

    struct Action;

private:
    std::vector<WheelSetup> wheels_;
    std::unique_ptr<Action> action_;
};

}  // namespace engine
