/*
 * Holds a 2D body's settings and gathers its forces and torques in pending_ for PhysicsWorld2D,
 * which it joins on enable and leaves on disable. Position and angle are not stored here: they are
 * read from the 3D transform each time, dropping z and any tilt out of the plane.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/PhysicsWorld2D.h"
#include "platform/scene/GameObject.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Rigidbody2D, t) {
    t.field("bodyType", &Rigidbody2D::bodyType)
        .field("mass", &Rigidbody2D::mass)
        .field("gravityScale", &Rigidbody2D::gravityScale)
        .field("drag", &Rigidbody2D::drag)
        .field("angularDrag", &Rigidbody2D::angularDrag)
        .field("constraints", &Rigidbody2D::constraints)
        .field("velocity", &Rigidbody2D::velocity)
        .field("angularVelocity", &Rigidbody2D::angularVelocity)
        .op("WakeUp", &Rigidbody2D::WakeUp)
        .validate([](Rigidbody2D& rb) -> std::string {
            if (!(rb.mass > 0)) return "mass: must be above 0";
            // Zero and negative scales are allowed; only infinities and NaN are refused.
            if (!std::isfinite(rb.gravityScale)) return "gravityScale: must be a finite number";
            if (!(rb.drag >= 0)) return "drag: must be 0 or more";
            if (!(rb.angularDrag >= 0)) return "angularDrag: must be 0 or more";
            return "";
        });
}

void Rigidbody2D::OnEnable() { gameObject().engine().subsystem<PhysicsWorld2D>().addBody(*this); }

void Rigidbody2D::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>()) w->removeBody(*this);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) pending_.force += f;
    else pending_.impulse += f;
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 at, ForceMode2D mode) {
    Vec2 arm = at - position();
    // The z part of the 3D cross product: an arm of (2, 0) with a force of (0, 3) gives 6, a
    // counter-clockwise turn.
    float turn = arm.x * f.y - arm.y * f.x;
    AddForce(f, mode);
    AddTorque(turn, mode);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) pending_.torque += t;
    else pending_.angularImpulse += t;
}

bool Rigidbody2D::IsSleeping() const {
    auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>();
    return w && w->bodySleeping(*this);
}

void Rigidbody2D::WakeUp() {
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld2D>()) w->wakeBody(*this);
}

Vec2 Rigidbody2D::position() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // The angle is that of the turned right vector in XY, so it lies within -180 to 180 and full
    // turns are lost: a 270 degree turn about Z reads as -90.
    Vec3 right = transform().rotation() * math::kRight;
    return std::atan2(right.y, right.x) * math::kRad2Deg;
}

}  // namespace engine
