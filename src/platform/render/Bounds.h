#pragma once
// Bounds: an axis-aligned box in world units (centre and half sizes).
#include "platform/scene/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};  ///< half the size on each axis
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const {
        Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
};

}  // namespace engine
