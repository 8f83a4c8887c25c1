#pragma once
// Rect: an axis-aligned rectangle (x, y, width, height). Used for camera viewports
// (0..1 of the screen), texture rectangles (0..1 of the texture) and screen rectangles in
// pixels; each use says which origin it takes.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Inclusive of the lower edges, exclusive of the upper ones (as pixel tests need).
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;

    GHOSTLINE_RECORD(Rect)
};

}  // namespace engine
