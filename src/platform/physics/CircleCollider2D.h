#pragma once
// CircleCollider2D: a circle around `offset`; under non-uniform scale the larger of the x
// and y scales applies.
#include "platform/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
    GHOSTLINE_COMPONENT(CircleCollider2D, Collider2D)
public:
    float radius = 0.5f;  ///< object space; above 0

protected:
    Shape2D shape2D(Vec2& s) const override {
        s = Vec2(radius, radius);
        return Shape2D::Circle;
    }
};

}  // namespace engine
