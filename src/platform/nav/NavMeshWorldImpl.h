#pragma once
// Internals of NavMeshWorld: the tiled Detour mesh, the geometry it was built from, the
// obstacles cut into it and the agents walking it. Included only by the navigation
// library's own .cpp files.
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <memory>
#include <vector>

namespace engine::nav_detail {

struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    ObjectId id;
    size_t index = 0;
    dtPathCorridor corridor;
    bool placed = false;
    bool hasPath = false;
    bool hasDestination = false;
    Vec3 destination{0};  ///< as asked
    Vec3 target{0};       ///< on the mesh
    Vec3 velocity{0};
    uint32_t version = 0;
    uint64_t remainingFrame = ~0ull;
    float remaining = 0;
    bool replan = false;  ///< the mesh was rebuilt under its path
};

struct ObstacleSlot {
    NavMeshObstacle* obstacle = nullptr;
    ObjectId id;
    size_t index = 0;
    Cut cut;
    bool applied = false;  ///< `cut` is in the built tiles
};

struct Access {
    static AgentSlot*& slot(NavMeshAgent& a) { return a.slot_; }
    static AgentSlot* slot(const NavMeshAgent& a) { return a.slot_; }
};

}  // namespace engine::nav_detail

namespace engine {

struct NavMeshWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    Engine& engine;
    std::vector<NavMeshSurface*> surfaces;
    std::vector<std::unique_ptr<nav_detail::AgentSlot>> agents;
    std::vector<std::unique_ptr<nav_detail::ObstacleSlot>> obstacles;

    bool dirty = true;  ///< the sources changed: a full build is due
    std::vector<ObjectId> builtFrom;  ///< surfaces and marks the current mesh already has
    nav_detail::BuildConfig cfg;
    nav_detail::Geometry geometry;
    Vec3 origin{0};
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<int>> tileTriangles;
    std::vector<uint8_t> tileDirty;
    bool anyTileDirty = false;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    double buildSeconds = 0;
    std::vector<dtPolyRef> pathScratch;
    std::vector<float> straightScratch;

    // ---- mesh (NavMeshWorld.cpp) ----------------------------------------------------
    void freeMesh();
    bool build();
    void collectGeometry();
    void buildTileAt(int tx, int tz);
    void markTiles(Vec3 min, Vec3 max);
    void computeCut(nav_detail::ObstacleSlot& o, nav_detail::Cut& cut) const;
    void updateObstacles();

    // ---- agents (NavAgentMotion.cpp) ---------------------------------------------------
    bool place(nav_detail::AgentSlot& s);
    bool plan(nav_detail::AgentSlot& s, Vec3 target);
    void move(nav_detail::AgentSlot& s, float dt);
    float pathLength(nav_detail::AgentSlot& s);
};

}  // namespace engine
