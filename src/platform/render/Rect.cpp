/*
 * Registers the four fields of Rect with the reflection system.
 */
#include "platform/render/Rect.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(Rect, t) {
    t.field("x", &Rect::x).field("y", &Rect::y).field("width", &Rect::width).field("height", &Rect::height);
}

}  // namespace engine
