#pragma once
// SphereCollider: a sphere around `center`. Under non-uniform scale the largest axis
// scale applies (the sphere stays round).
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    GHOSTLINE_COMPONENT(SphereCollider, Collider)
public:
    float radius = 0.5f;  ///< object space; above 0

    ColliderShape localShape() const override;
};

}  // namespace engine
