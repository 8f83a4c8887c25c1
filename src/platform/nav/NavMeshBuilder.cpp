/*
 * Turns the triangles that touch one grid tile into a block of Detour tile data. Control runs
 * straight down the Recast stages: voxelise, filter, cut obstacles, erode, split into regions,
 * trace contours, make polygons and add height detail, with later stages reading the results of
 * earlier ones. A failed stage and an empty result both end in nullptr, so the caller cannot tell
 * them apart. No state is kept between calls.
 */
#include "platform/nav/NavMeshBuilder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine::nav_detail {
namespace {

// One deleter with an overload per Recast type, so that Owned<T> picks the matching free function
// and an early return in buildTile releases what was allocated so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* h) const { rcFreeHeightField(h); }
    void operator()(rcCompactHeightfield* h) const { rcFreeCompactHeightfield(h); }
    void operator()(rcContourSet* c) const { rcFreeContourSet(c); }
    void operator()(rcPolyMesh* m) const { rcFreePolyMesh(m); }
    void operator()(rcPolyMeshDetail* m) const { rcFreePolyMeshDetail(m); }
};
template <class T> using Owned = std::unique_ptr<T, HeightfieldFree>;

// Non-zero so that a query filter can match it: Detour skips polygons that share no flag bit with
// the filter's include mask.
constexpr unsigned short kWalkFlag = 1;

}  // namespace

unsigned char* buildTile(const BuildConfig& c, const Geometry& g, const std::vector<int>& tileTris,
                         const std::vector<const Cut*>& cuts, Vec3 origin, int tx, int tz, int& dataSize) {
    dataSize = 0;
    if (tileTris.empty()) return nullptr;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = c.cellSize;
    cfg.ch = c.cellHeight;
    cfg.walkableSlopeAngle = c.agentSlope;
    // Height and radius round up and climb rounds down, so rounding errs towards less passage. The
    // defaults give 2 / 0.1 = 20 cells of height, 0.4 / 0.1 = 4 of climb and 0.5 / 0.2 = 2.5,
    // rounded up to 3, of radius.
    cfg.walkableHeight = static_cast<int>(std::ceil(c.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(c.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(c.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = static_cast<int>(c.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(20 / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = c.tileSize;
    // Tiles overlap by a border so that erosion at a tile's edge sees its neighbours.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    float tileWorld = c.tileWorldSize();
    // The bounds include the border: with the origin at 0, 12.8-unit tiles and a 1.2-unit border,
    // tile 1 covers 12.8 to 25.6 but is voxelised from 11.6 to 26.8.
    cfg.bmin[0] = origin.x + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[1] = g.min.y;
    cfg.bmin[2] = origin.z + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[0] = origin.x + static_cast<float>(tx + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmax[1] = g.max.y;
    cfg.bmax[2] = origin.z + static_cast<float>(tz + 1) * tileWorld + static_cast<float>(cfg.borderSize) * cfg.cs;

    Owned<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    // The tile's triangles, with steep ones marked as blocking.
    std::vector<int> tris;
    // A copy, because the slope test below overwrites entries while the geometry's own areas serve
    // every tile.
    std::vector<uint8_t> areas;
    tris.reserve(tileTris.size() * 3);
    for (int t : tileTris) {
        tris.insert(tris.end(), &g.triangles[static_cast<size_t>(t) * 3], &g.triangles[static_cast<size_t>(t) * 3] + 3);
        areas.push_back(g.areas[static_cast<size_t>(t)]);
    }
    int nt = static_cast<int>(areas.size());
    int nv = static_cast<int>(g.vertices.size() / 3);
    rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, g.vertices.data(), nv, tris.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return nullptr;
    // Has to precede the ledge filter: it can make blocked spans walkable again, which would undo
    // the ledge filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    solid.reset();
    // Obstacles are cut before erosion, so that agents keep their radius from them too.
    for (const Cut* cut : cuts) {
        // Passing &base.x relies on Vec3 holding x, y and z as three consecutive floats.
        if (cut->cylinder)
            rcMarkCylinderArea(&ctx, &cut->base.x, cut->radius, cut->top - cut->bottom, RC_NULL_AREA, *chf);
        else
            rcMarkConvexPolyArea(&ctx, cut->footprint.data(), static_cast<int>(cut->footprint.size() / 3), cut->bottom,
                                 cut->top, RC_NULL_AREA, *chf);
    }
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    Owned<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    // Reached when no walkable region is left, for example when erosion has eaten a narrow strip
    // from both sides.
    if (cset->nconts == 0) return nullptr;
    Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Vertex indices are 16 bits wide and 0xffff marks an unused one, so a mesh this large cannot
    // be stored.
    if (pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return nullptr;
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag is taken from the area before the area is overwritten. Polygons of other areas
        // get flag 0, which no include mask matches.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params;
    // Zeroing leaves the off-mesh connection fields empty, so the tile is built without any.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, unlike the voxel counts that the Recast stages take.
    params.walkableHeight = c.agentHeight;
    params.walkableRadius = c.agentRadius;
    params.walkableClimb = c.agentClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    std::copy(pmesh->bmin, pmesh->bmin + 3, params.bmin);
    std::copy(pmesh->bmax, pmesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    // Detour allocates the block, so it has to be released with dtFree or handed to a mesh that
    // does so.
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return nullptr;
    return data;
}

}  // namespace engine::nav_detail
