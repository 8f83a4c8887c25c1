#pragma once
// NavMesh: queries of the current engine's navigation mesh.
#include "platform/scene/Math.h"

#include <vector>

namespace engine {

struct NavMeshHit {
    Vec3 position{0};   ///< the point on the mesh
    float distance = 0;  ///< from the point asked about
};

namespace NavMesh {

/// The mesh point nearest to `source` within `maxDistance` (per axis; vertically twice
/// that); false when none is that near or there is no mesh.
bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance);
/// The corners of a complete path from `from` to `to` (both sampled onto the mesh within
/// 1.5 units), into `corners` (cleared first). False when no complete path exists.
bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);
/// Builds (or rebuilds) the mesh now if it needs it; true when there is a mesh.
bool EnsureBuilt();

}  // namespace NavMesh
}  // namespace engine
