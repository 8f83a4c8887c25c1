#pragma once
// BoxCollider2D: a rectangle around `offset`, `size` across at scale 1.
#include "platform/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
    GHOSTLINE_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vec2 size{1};  ///< object space; both sides above 0

protected:
    Shape2D shape2D(Vec2& s) const override {
        s = size;
        return Shape2D::Box;
    }
};

}  // namespace engine
