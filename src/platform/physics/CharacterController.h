#pragma once
// CharacterController: an upright capsule moved by Move() rather than by forces. It stops
// at walls and slides along them, climbs steps up to `stepOffset` and slopes up to
// `slopeLimit`, and keeps `skinWidth` of air between itself and what it touches.
//
// It counts as a body for contacts: triggers report it (like a kinematic body), and
// touching a solid collider gives OnCollisionEnter/Stay/Exit to both sides in the fixed
// steps. Dynamic bodies block it like walls and cannot push it; it does not push them
// either (a kit that wants pushing adds a force). The capsule ignores the object's rotation;
// `center` is scaled but not rotated. `isTrigger` has no effect on a controller.
//
// Move and SimpleMove may be called from any Update, FixedUpdate or callback; the pose is
// written to the transform at once.
#include "platform/physics/Collider.h"

#include <cstdint>

namespace engine {

/// Which parts of the capsule touched something during the last Move. Bit flags.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline bool hasFlag(CollisionFlags set, CollisionFlags flag) {
    return (static_cast<uint8_t>(set) & static_cast<uint8_t>(flag)) != 0;
}

class CharacterController final : public Collider {
    GHOSTLINE_COMPONENT(CharacterController, Collider)
public:
    float radius = 0.5f;           ///< world units at scale 1; above 0
    float height = 2;              ///< full height, end caps included; above 0
    float slopeLimit = 45;         ///< degrees: steeper ground is a wall; 0 to 90
    float stepOffset = 0.3f;       ///< highest ledge climbed without a jump; 0 to `height`
    float skinWidth = 0.02f;       ///< gap kept to what it touches; above 0
    float minMoveDistance = 0.0f;  ///< shorter moves are skipped; 0 or more

    /// Moves by `motion` (world units, this call), colliding and sliding. Returns where it
    /// touched. A controller that is not in the world (inactive, disabled) moves freely.
    CollisionFlags Move(Vec3 motion);
    /// Walks at `speed` (world units per second; the vertical part is ignored) for this
    /// frame's deltaTime, falling under gravity. Returns isGrounded().
    bool SimpleMove(Vec3 speed);

    /// Standing on walkable ground after the last Move.
    bool isGrounded() const { return state_.grounded; }
    CollisionFlags collisionFlags() const { return state_.flags; }
    /// Actual motion of the last Move divided by deltaTime (world units per second).
    Vec3 velocity() const { return state_.velocity; }

    ColliderShape localShape() const override;

private:
    friend struct physics_detail::Access;
    struct State {
        bool grounded = false;
        CollisionFlags flags = CollisionFlags::None;
        Vec3 velocity{0};
        float fallSpeed = 0;  ///< SimpleMove's accumulated fall, world units per second
    };
    State state_;
};

}  // namespace engine
