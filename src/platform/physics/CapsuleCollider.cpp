/*
 * Registers the capsule's fields, refuses bad sizes and copies the fields, still unscaled, into a
 * shape.
 */
#include "platform/physics/CapsuleCollider.h"

namespace engine {

GHOSTLINE_REFLECT(CapsuleCollider, t) {
    t.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction)
        .validate([](CapsuleCollider& c) -> std::string {
            if (!(c.radius > 0)) return "radius: must be above 0";
            // Height 0 passes because a capsule shorter than its caps is still a sphere, while
            // radius 0 would leave nothing.
            if (!(c.height >= 0)) return "height: must be 0 or more";
            return "";
        });
}

ColliderShape CapsuleCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
