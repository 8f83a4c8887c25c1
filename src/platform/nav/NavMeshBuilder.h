#pragma once
// Building navigation-mesh tiles from world triangles with Recast. Internal to the
// navigation library: plain data in, Detour tile data out.
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine::nav_detail {

struct BuildConfig {
    float cellSize = 0.2f;      ///< world units across a voxel
    float cellHeight = 0.1f;    ///< world units up a voxel
    float agentRadius = 0.5f;
    float agentHeight = 2;
    float agentClimb = 0.4f;    ///< highest step an agent walks up
    float agentSlope = 45;      ///< degrees
    int32_t tileSize = 64;      ///< voxels along a tile's side
    float minRegionArea = 2;    ///< square world units; smaller islands are dropped

    float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
};

/// The walkable (and blocking) triangles of a scene, in world space.
struct Geometry {
    std::vector<float> vertices;   ///< x, y, z
    std::vector<int> triangles;    ///< three indices a triangle, cross(b - a, c - a) out
    std::vector<uint8_t> areas;    ///< per triangle: 63 walkable, 0 blocking only
    Vec3 min{0}, max{0};
};

/// Where an obstacle cuts the mesh: a convex footprint (x, z; y ignored) between two
/// heights, or an upright cylinder.
struct Cut {
    bool cylinder = false;
    std::vector<float> footprint;  ///< x, y, z a corner, convex
    float bottom = 0, top = 0;
    Vec3 base{0};  ///< cylinder: centre of its bottom
    float radius = 0;
    Vec3 min{0}, max{0};  ///< world box
};

/// Builds the tile at (tx, tz) of a grid anchored at `origin` from the triangles listed in
/// `triangles` (indices into the geometry's triangles) with `cuts` carved out. Returns
/// Detour tile data (owned by the caller, freed with dtFree) or nullptr for an empty tile.
unsigned char* buildTile(const BuildConfig& cfg, const Geometry& geometry, const std::vector<int>& triangles,
                         const std::vector<const Cut*>& cuts, Vec3 origin, int tx, int tz, int& dataSize);

}  // namespace engine::nav_detail
