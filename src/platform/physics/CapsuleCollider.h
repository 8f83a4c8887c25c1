#pragma once
// CapsuleCollider: a capsule around `center` along `direction`. `height` counts the end
// caps; a height below twice the radius gives a sphere. Scale: the height takes the scale
// of its axis, the radius the larger of the other two.
#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    GHOSTLINE_COMPONENT(CapsuleCollider, Collider)
public:
    float radius = 0.5f;  ///< object space; above 0
    float height = 2;     ///< object space, end caps included; 0 or more
    CapsuleDirection direction = CapsuleDirection::Y;

    ColliderShape localShape() const override;
};

}  // namespace engine
