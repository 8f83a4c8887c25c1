#pragma once
// RaycastHit: what a ray or sphere cast found. The collider pointer stays valid until the
// end of the frame (destruction is deferred to then).
#include "platform/scene/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vec3 point{0};         ///< world point of impact (on the surface hit)
    Vec3 normal{0, 1, 0};  ///< surface normal there, unit length
    float distance = 0;    ///< from the ray origin (for sphere casts: how far the sphere moved)
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
    /// The body the hit collider moves with, or nullptr.
    Rigidbody* rigidbody() const;
};

}  // namespace engine
