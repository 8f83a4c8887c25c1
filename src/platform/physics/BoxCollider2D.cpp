/*
 * Registers the 2D box's size and refuses a side that is zero, negative or NaN.
 */
#include "platform/physics/BoxCollider2D.h"

namespace engine {

GHOSTLINE_REFLECT(BoxCollider2D, t) {
    t.field("size", &BoxCollider2D::size).validate([](BoxCollider2D& c) -> std::string {
        return c.size.x > 0 && c.size.y > 0 ? "" : "size: must be above 0 on both axes";
    });
}

}  // namespace engine
