#pragma once
// BoxCollider: an oriented box centred on `center`, `size` world units across at scale 1.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    GHOSTLINE_COMPONENT(BoxCollider, Collider)
public:
    Vec3 size{1};  ///< full size on each axis, object space; every axis above 0

    ColliderShape localShape() const override;
};

}  // namespace engine
