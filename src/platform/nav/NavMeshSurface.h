#pragma once
// NavMeshSurface: the scene's navigation mesh set-up. The mesh is built from the solid
// static colliders it collects (colliders without a Rigidbody, CharacterController,
// NavMeshAgent or NavMeshObstacle on them or above) and from every object marked with
// NavMeshStatic. It is built when first needed after the scene loads (an agent's first
// destination, or the first frame with agents in it), and again by BuildNavMesh().
// With several surfaces in a scene, the first in scene order gives the build parameters.
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {

enum class CollectObjects : uint8_t {
    All,       ///< every static collider in the scene
    Children,  ///< the static colliders on this object and below it
};
GHOSTLINE_ENUM(CollectObjects, {"All", 0}, {"Children", 1})

class NavMeshSurface final : public Component {
    GHOSTLINE_COMPONENT(NavMeshSurface, Component)
public:
    CollectObjects collectObjects = CollectObjects::All;
    int32_t layerMask = ~0;     ///< layers whose colliders are collected (bit n = layer n)
    float agentRadius = 0.5f;   ///< world units; agents keep this far from walls
    float agentHeight = 2;      ///< clearance needed under ceilings
    float agentClimb = 0.4f;    ///< highest step walked up
    float agentSlope = 45;      ///< steepest walkable slope, degrees
    float voxelSize = 0.2f;     ///< horizontal detail, world units
    float voxelHeight = 0.1f;   ///< vertical detail, world units
    int32_t tileSize = 64;      ///< voxels along a tile side (obstacles rebuild whole tiles)
    float minRegionArea = 2;    ///< walkable islands smaller than this (square units) are dropped

    /// Rebuilds the mesh from the scene as it is now (at the start of the next use).
    void BuildNavMesh();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
