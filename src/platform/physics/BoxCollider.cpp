/*
 * Checks a box's size and hands the collider's fields to the physics code as an unscaled shape.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

GHOSTLINE_REFLECT(BoxCollider, t) {
    t.field("size", &BoxCollider::size).validate([](BoxCollider& c) -> std::string {
        // Written as a negated test so that NaN is refused too.
        if (!(c.size.x > 0 && c.size.y > 0 && c.size.z > 0)) return "size: must be above 0 on every axis";
        return "";
    });
}

ColliderShape BoxCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace engine
