/*
 * Registers the circle's radius and refuses one that is zero, negative or NaN.
 */
#include "platform/physics/CircleCollider2D.h"

namespace engine {

GHOSTLINE_REFLECT(CircleCollider2D, t) {
    t.field("radius", &CircleCollider2D::radius).validate([](CircleCollider2D& c) -> std::string {
        return c.radius > 0 ? "" : "radius: must be above 0";
    });
}

}  // namespace engine
