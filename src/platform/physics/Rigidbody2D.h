#pragma once
// Rigidbody2D: moves its object in the 2D world (the XY plane). Dynamic bodies are moved
// by the simulation, which writes x, y and the angle about Z back after every fixed step;
// kinematic bodies follow their transform and push dynamic ones; static bodies stay put.
// As in the 2D solver underneath, kinematic and static bodies meet only dynamic ones: a
// kinematic body's trigger sees dynamic bodies only.
//
// Fields may be written at any time and are taken up at the next fixed step; forces apply
// in the next step and are then cleared.
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {

namespace physics_detail {
struct Access2D;
struct Body2D;
}  // namespace physics_detail

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
GHOSTLINE_ENUM(RigidbodyType2D, {"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2})

/// Bit flags.
enum class RigidbodyConstraints2D : int32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeRotationAndX = 5,
    FreezeRotationAndY = 6,
    FreezeAll = 7,
};
GHOSTLINE_ENUM(RigidbodyConstraints2D, {"None", 0}, {"FreezePositionX", 1}, {"FreezePositionY", 2},
               {"FreezePosition", 3}, {"FreezeRotation", 4}, {"FreezeRotationAndX", 5}, {"FreezeRotationAndY", 6},
               {"FreezeAll", 7})
inline bool hasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}

enum class ForceMode2D : uint8_t {
    Force,    ///< continuous, N
    Impulse,  ///< instant, N s
};

class Rigidbody2D final : public Component {
    GHOSTLINE_COMPONENT(Rigidbody2D, Component)
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;            ///< kg; above 0
    float gravityScale = 1;    ///< times the 2D world's gravity
    float drag = 0;            ///< linear damping; 0 or more
    float angularDrag = 0.05f; ///< 0 or more
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    Vec2 velocity{0};          ///< world units per second
    float angularVelocity = 0; ///< degrees per second, counter-clockwise about +Z

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
    /// N m (Force) or N m s (Impulse), counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsSleeping() const;
    void WakeUp();
    /// x and y of the body, and its angle in degrees.
    Vec2 position() const;
    float rotation() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access2D;
    struct Pending {
        Vec2 force{0}, impulse{0};
        float torque = 0, angularImpulse = 0;
    };
    physics_detail::Body2D* slot_ = nullptr;
    Pending pending_;
};

}  // namespace engine
