/*
 * Holds a 3D body's settings and queues what callers ask of it, leaving the motion itself to
 * PhysicsWorld. Enabling the component registers it with the world and disabling removes it. In
 * between, forces and torques are only summed into pending_, one slot per mode, so calls in one
 * step add up in any order. Sleep state and centre of mass are asked of the world, with a fallback
 * when there is none.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(Rigidbody, t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity)
        .op("WakeUp", &Rigidbody::WakeUp)
        .op("Sleep", &Rigidbody::Sleep)
        .validate([](Rigidbody& rb) -> std::string {
            // Written as a negated comparison so that NaN, which fails every comparison, is
            // rejected too.
            if (!(rb.mass > 0)) return "mass: must be above 0";
            if (!(rb.drag >= 0)) return "drag: must be 0 or more";
            if (!(rb.angularDrag >= 0)) return "angularDrag: must be 0 or more";
            return "";
        });
}

void Rigidbody::OnEnable() { gameObject().engine().subsystem<PhysicsWorld>().addBody(*this); }

void Rigidbody::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld>()) w->removeBody(*this);
}

void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.force += f; break;
        case ForceMode::Acceleration: pending_.acceleration += f; break;
        case ForceMode::Impulse: pending_.impulse += f; break;
        case ForceMode::VelocityChange: pending_.velocityChange += f; break;
    }
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) { AddForce(transform().rotation() * f, mode); }

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: pending_.torque += t; break;
        case ForceMode::Acceleration: pending_.angularAcceleration += t; break;
        case ForceMode::Impulse: pending_.angularImpulse += t; break;
        case ForceMode::VelocityChange: pending_.angularVelocityChange += t; break;
    }
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) { AddTorque(transform().rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 position, ForceMode mode) {
    // Off the centre of mass a push also turns; the mass-free modes are turned into their
    // massed kinds first so the turn gets its share.
    bool massFree = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Uses the mass at the time of the call: with mass 2, an acceleration of 3 becomes a push of
    // 6, queued as Force.
    Vec3 push = massFree ? f * mass : f;
    ForceMode m = mode == ForceMode::Impulse || mode == ForceMode::VelocityChange ? ForceMode::Impulse : ForceMode::Force;
    AddForce(push, m);
    // Lever arm cross push, both in world axes; a push through the centre of mass gives zero
    // torque.
    AddTorque(glm::cross(position - worldCenterOfMass(), push), m);
}

void Rigidbody::MovePosition(Vec3 p) {
    // Only a kinematic body is flagged, which tells the step to treat the change as motion instead
    // of a teleport.
    if (isKinematic) pending_.kinematicMove = true;
    transform().setPosition(p);
}

void Rigidbody::MoveRotation(Quat q) {
    if (isKinematic) pending_.kinematicMove = true;
    transform().setRotation(q);
}

bool Rigidbody::IsSleeping() const {
    auto* w = gameObject().engine().findSubsystem<PhysicsWorld>();
    // With no world the body counts as awake.
    return w && w->bodySleeping(*this);
}

void Rigidbody::WakeUp() {
    // Drops a Sleep() queued earlier in the same step, which would otherwise still be pending
    // after this wake.
    pending_.sleep = false;
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld>()) w->wakeBody(*this);
}

void Rigidbody::Sleep() { pending_.sleep = true; }

Vec3 Rigidbody::worldCenterOfMass() const {
    auto* w = gameObject().engine().findSubsystem<PhysicsWorld>();
    return w ? w->bodyCenterOfMass(*this) : transform().position();
}

}  // namespace engine
