#pragma once
// View-volume tests shared by the camera and shadow passes.
#include "platform/render/Bounds.h"
#include "platform/scene/Math.h"

namespace app {

/// The six planes of a world-to-clip matrix (inside: dot(plane.xyz, p) + plane.w >= 0).
void frustumPlanes(const engine::Mat4& m, engine::Vec4 planes[6]);
/// False only when `b` lies wholly outside one of the planes.
bool boxVisible(const engine::Vec4 planes[6], const engine::Bounds& b);

}  // namespace app
