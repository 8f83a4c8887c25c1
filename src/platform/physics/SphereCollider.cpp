/*
 * Describes a sphere collider in object space, leaving world scale unapplied, and refuses a radius
 * that is zero, negative or NaN.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

GHOSTLINE_REFLECT(SphereCollider, t) {
    t.field("radius", &SphereCollider::radius).validate([](SphereCollider& c) -> std::string {
        return c.radius > 0 ? "" : "radius: must be above 0";
    });
}

ColliderShape SphereCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
