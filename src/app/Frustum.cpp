/*
 * Extracts clip planes from a matrix and tests axis-aligned boxes against them.
 */
#include "app/Frustum.h"

#include <cmath>

namespace app {

void frustumPlanes(const engine::Mat4& m, engine::Vec4 planes[6]) {
    // glm indexes by column first, so each row is gathered across the four columns.
    engine::Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    engine::Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    engine::Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    engine::Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
}

bool boxVisible(const engine::Vec4 planes[6], const engine::Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const engine::Vec4& p = planes[i];
        // The box's reach along the plane normal; the planes need no normalising, since both sides
        // of the test scale alike.
        float r = b.extents.x * std::abs(p.x) + b.extents.y * std::abs(p.y) + b.extents.z * std::abs(p.z);
        if (glm::dot(engine::Vec3(p), b.center) + p.w < -r) return false;
    }
    return true;
}

}  // namespace app
