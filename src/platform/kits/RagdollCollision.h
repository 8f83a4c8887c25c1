#pragma once
// RagdollCollision: the collision record a ragdoll body part reports to the ragdoll's
// root with "OnRagdollCollisionEnter".
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

namespace engine {

class Collider;
struct Collision;

struct RagdollCollision {
    Ref<GameObject> sender;       ///< the body part that collided
    Ref<Collider> collider;       ///< what it struck
    Vec3 relativeVelocity{0};     ///< world units per second, the other side relative to the part
    float impactStrength = 0;     ///< length of relativeVelocity

    RagdollCollision() = default;
    RagdollCollision(GameObject* part, const Collision& collision);
    GHOSTLINE_RECORD(RagdollCollision)
};

}  // namespace engine
