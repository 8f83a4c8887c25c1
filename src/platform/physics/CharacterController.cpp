/*
 * Checks the controller's settings, describes it as an upright capsule and moves it through the
 * physics world. Move hands the motion straight to the world; SimpleMove adds gravity on top and
 * reads the grounded state that Move leaves behind.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(CharacterController, t) {
    t.field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slopeLimit", &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::minMoveDistance)
        .validate([](CharacterController& c) -> std::string {
            if (!(c.radius > 0)) return "radius: must be above 0";
            if (!(c.height > 0)) return "height: must be above 0";
            if (!(c.slopeLimit >= 0 && c.slopeLimit <= 90)) return "slopeLimit: must be 0 to 90 degrees";
            // Depends on the height checked above: with height 2, a step of 2.5 is refused.
            if (!(c.stepOffset >= 0 && c.stepOffset <= c.height)) return "stepOffset: must be 0 to the height";
            if (!(c.skinWidth > 0)) return "skinWidth: must be above 0";
            if (!(c.minMoveDistance >= 0)) return "minMoveDistance: must be 0 or more";
            return "";
        });
}

ColliderShape CharacterController::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = CapsuleDirection::Y;
    return s;
}

CollisionFlags CharacterController::Move(Vec3 motion) {
    return gameObject().engine().subsystem<PhysicsWorld>().moveController(*this, motion);
}

bool CharacterController::SimpleMove(Vec3 speed) {
    Engine& e = gameObject().engine();
    float dt = e.time().deltaTime;
    // A plain Move may have landed the controller since the last call, so an old fall must not
    // carry on.
    if (state_.grounded) state_.fallSpeed = 0;
    // Gravity is added even when standing, which keeps pressing the capsule onto the ground. With
    // gravity -10 and dt 0.02 the speed becomes -0.2 and the drop 0.004.
    state_.fallSpeed += e.subsystem<PhysicsWorld>().gravity().y * dt;
    Move(Vec3(speed.x * dt, state_.fallSpeed * dt, speed.z * dt));
    if (state_.grounded) state_.fallSpeed = 0;
    return state_.grounded;
}

}  // namespace engine
