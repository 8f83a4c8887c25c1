#pragma once
// NavMeshWorld: the engine's navigation (Recast to build the mesh, Detour to find and
// follow paths), an engine subsystem created on first use. Its frame update (after the
// sequences) rebuilds the tiles that obstacles changed and moves every agent.
#include "platform/scene/Engine.h"

#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
struct NavMeshHit;

class NavMeshWorld final : public Subsystem {
public:
    explicit NavMeshWorld(Engine& engine);
    ~NavMeshWorld() override;
    static NavMeshWorld& current();

    void frameUpdate(float dt) override;
    void sceneUnloading() override;
    SubsystemOrder order() const override { return SubsystemOrder::Navigation; }

    /// Builds the mesh if something changed its sources; true when there is a mesh.
    bool ensureBuilt();
    /// Marks the mesh for a full rebuild at its next use.
    void invalidate();
    /// A surface or mark was enabled: a rebuild unless the mesh already has it.
    void sourceEnabled(const Component& source);
    /// Seconds the last full build took, and its tile and polygon counts (tools, benchmarks).
    double lastBuildSeconds() const;
    int tileCount() const;
    int polygonCount() const;

    bool samplePosition(Vec3 source, float maxDistance, NavMeshHit& hit);
    bool calculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners);

    // ---- components -------------------------------------------------------------------
    void addSurface(NavMeshSurface& s);
    void removeSurface(NavMeshSurface& s);
    void addObstacle(NavMeshObstacle& o);
    void removeObstacle(NavMeshObstacle& o);
    void addAgent(NavMeshAgent& a);
    void removeAgent(NavMeshAgent& a);
    bool setDestination(NavMeshAgent& a, Vec3 target);
    void resetPath(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, Vec3 position);
    float remainingDistance(const NavMeshAgent& a);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
