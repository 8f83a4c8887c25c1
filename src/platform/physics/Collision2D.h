#pragma once
// Collision2D: handed to OnCollisionEnter2D/Stay2D/Exit2D, seen from the receiving side.
// Valid only during the callback.
#include "platform/scene/Math.h"

#include <span>

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point{0};
    Vec2 normal{0, 1};     ///< unit, from the other collider toward this one
    float separation = 0;  ///< negative when overlapping
    Collider2D* collider = nullptr;       ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< this side's collider
};

struct Collision2D {
    Collider2D* collider = nullptr;       ///< the other collider
    Collider2D* otherCollider = nullptr;  ///< this side's collider
    Rigidbody2D* rigidbody = nullptr;     ///< the other collider's body, or nullptr
    Vec2 relativeVelocity{0};  ///< other side's velocity minus this side's, before the step
    std::span<const ContactPoint2D> contacts;  ///< empty on exit

    GameObject* gameObject() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace engine
