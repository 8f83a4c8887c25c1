#pragma once
// Collision: handed to OnCollisionEnter/Stay/Exit, seen from the receiving side. Valid
// only during the callback; copy what you need.
#include "platform/scene/Math.h"

#include <span>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vec3 point{0};          ///< world position of the contact
    Vec3 normal{0, 1, 0};   ///< unit, pointing from the other collider toward this one
    float separation = 0;   ///< distance between the surfaces (negative when overlapping)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    ///< the other collider
    Rigidbody* rigidbody = nullptr;  ///< the other collider's body, or nullptr
    /// Velocity of the other side relative to this one just before the step (world units
    /// per second); zero on exit.
    Vec3 relativeVelocity{0};
    /// Total impulse the solver applied to this side in the step (N s); zero on exit.
    Vec3 impulse{0};
    /// Contact points of this step; empty on exit.
    std::span<const ContactPoint> contacts;

    GameObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
