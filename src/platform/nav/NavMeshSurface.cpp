/*
 * Exposes the mesh build parameters to reflection with their allowed ranges, and links the
 * surface's lifetime to the navigation world. No mesh is built here: the hooks and BuildNavMesh
 * only register or mark the mesh as out of date.
 */
#include "platform/nav/NavMeshSurface.h"

#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(NavMeshSurface, t) {
    t.field("collectObjects", &NavMeshSurface::collectObjects)
        .field("layerMask", &NavMeshSurface::layerMask)
        .field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentClimb", &NavMeshSurface::agentClimb)
        .field("agentSlope", &NavMeshSurface::agentSlope)
        .field("voxelSize", &NavMeshSurface::voxelSize)
        .field("voxelHeight", &NavMeshSurface::voxelHeight)
        .field("tileSize", &NavMeshSurface::tileSize)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .op("BuildNavMesh", &NavMeshSurface::BuildNavMesh)
        .validate([](NavMeshSurface& s) -> std::string {
            // The checks are written as negated comparisons so that NaN fails them too.
            if (!(s.agentRadius > 0)) return "agentRadius: must be above 0";
            if (!(s.agentHeight > 0)) return "agentHeight: must be above 0";
            if (!(s.agentClimb >= 0)) return "agentClimb: must be 0 or more";
            if (!(s.agentSlope >= 0 && s.agentSlope < 90)) return "agentSlope: must be 0 to below 90 degrees";
            // Both voxel sizes are divisors in the build, so they need a floor above 0; smaller
            // voxels also multiply the cell count.
            if (!(s.voxelSize >= 0.01f)) return "voxelSize: must be 0.01 or more";
            if (!(s.voxelHeight >= 0.01f)) return "voxelHeight: must be 0.01 or more";
            if (s.tileSize < 16 || s.tileSize > 1024) return "tileSize: must be 16 to 1024 voxels";
            if (!(s.minRegionArea >= 0)) return "minRegionArea: must be 0 or more";
            return "";
        });
}

// Returns at once; the rebuild happens at the next query, or at the next frame update with agents
// present.
void NavMeshSurface::BuildNavMesh() { gameObject().engine().subsystem<NavMeshWorld>().invalidate(); }
void NavMeshSurface::OnEnable() { gameObject().engine().subsystem<NavMeshWorld>().addSurface(*this); }
void NavMeshSurface::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<NavMeshWorld>()) w->removeSurface(*this);
}

}  // namespace engine
