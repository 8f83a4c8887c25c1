#pragma once
// Rigidbody: makes its object (and the colliders on it and its children that have no
// closer body) move under physics.
//
// Dynamic bodies are moved by the simulation, which writes the object's world pose back
// after every fixed step; moving the transform of a dynamic body teleports it, keeping its
// velocity. Kinematic bodies are moved by their transform (scripts, tweens, animation) and
// push dynamic ones out of their way. A transform write is a teleport for either kind: it
// never turns into velocity, so a kinematic body put somewhere (and then switched to
// dynamic) does not fly off with the speed of the jump. MovePosition and MoveRotation are
// the kinematic body's motion: the next step gives it the velocity that covers the move.
//
// Fields may be written at any time; the world picks the changes up at the next fixed
// step. Forces added with AddForce and friends are applied in the next fixed step and then
// cleared, so a force must be added every step it should act (typically in FixedUpdate).
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {

namespace physics_detail {
struct Access;
struct BodySlot;
}  // namespace physics_detail

enum class ForceMode : uint8_t {
    Force,           ///< continuous, N (mass matters)
    Acceleration,    ///< continuous, m/s^2 (mass ignored)
    Impulse,         ///< instant, N s (mass matters)
    VelocityChange,  ///< instant, m/s (mass ignored)
};

/// Motion the body may not have, along or about world axes. Bit flags.
enum class RigidbodyConstraints : int32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    /// Stays upright: no tipping about X or Z, free to turn about Y (characters).
    FreezeRotationXZ = 80,
    FreezeAll = 126,
};
GHOSTLINE_ENUM(RigidbodyConstraints, {"None", 0}, {"FreezePositionX", 2}, {"FreezePositionY", 4},
               {"FreezePositionZ", 8}, {"FreezeRotationX", 16}, {"FreezeRotationY", 32},
               {"FreezeRotationZ", 64}, {"FreezePosition", 14}, {"FreezeRotation", 112},
               {"FreezeRotationXZ", 80}, {"FreezeAll", 126})

inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
inline bool hasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

class Rigidbody final : public Component {
    GHOSTLINE_COMPONENT(Rigidbody, Component)
public:
    float mass = 1;            ///< kg; above 0
    float drag = 0;            ///< linear damping per second; 0 or more
    float angularDrag = 0.05f; ///< angular damping per second; 0 or more
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    /// World units per second. Written back after every step; a write is applied at the next.
    Vec3 velocity{0};
    /// Radians per second about world axes (same rules as `velocity`).
    Vec3 angularVelocity{0};

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// `force` in the object's own axes.
    void AddRelativeForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// World axes; N m for Force, N m s for Impulse, rad/s^2 or rad/s for the mass-free modes.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: pushes and, off the centre of mass, turns.
    void AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode = ForceMode::Force);

    /// Kinematic bodies: moves there now, and the next step gives the body the velocity of
    /// that motion (pushing what is in the way). Dynamic bodies: teleports, as a transform
    /// write does.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    /// At rest and left out of the simulation until something touches or wakes it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();
    /// World centre of mass (the object's position while the body is not in the world).
    Vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    /// Applied and cleared by the next fixed step.
    struct Pending {
        Vec3 force{0}, acceleration{0}, impulse{0}, velocityChange{0};
        Vec3 torque{0}, angularAcceleration{0}, angularImpulse{0}, angularVelocityChange{0};
        bool sleep = false;
        bool kinematicMove = false;  ///< moved by MovePosition / MoveRotation since the last step
    };
    physics_detail::BodySlot* slot_ = nullptr;
    Pending pending_;
};

}  // namespace engine
