// Navigation costs: building the mesh of a 100 x 100 level with 100 boxes, 100 agents
// asking for paths, and one frame of 100 agents walking.
#include "bench_physics_level.h"

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// The mesh is not requested here: callers fetch it through ensureBuilt or EnsureBuilt once the
// floor and boxes exist.
void buildLevel(Engine& e) {
    e.createObject("Level")->addComponent<NavMeshSurface>();
    benchlevel::buildBoxLevel(e);
}

/// Points on the mesh, spread over the level.
std::vector<Vec3> walkablePoints(size_t n, uint32_t seed) {
    // Rejection sampling: a draw with no mesh within 0.5 is dropped, and the snapped hit.position
    // is kept instead of the draw. The mesh must already be built and have walkable ground,
    // because the loop ends only after n hits.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> at(-47, 47);
    std::vector<Vec3> out;
    while (out.size() < n) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({at(rng), 0, at(rng)}, hit, 0.5f)) out.push_back(hit.position);
    }
    return out;
}

void BM_NavMeshBuild100x100(benchmark::State& state) {
    Engine e;
    buildLevel(e);
    NavMeshWorld& nav = e.subsystem<NavMeshWorld>();
    for (auto _ : state) {
        // Invalidating first makes each pass rebuild; otherwise ensureBuilt could find the
        // previous pass's mesh still valid.
        nav.invalidate();
        benchmark::DoNotOptimize(nav.ensureBuilt());
    }
    state.counters["tiles"] = nav.tileCount();
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BM_NavMeshBuild100x100)->Unit(benchmark::kMillisecond)->Iterations(5);

// The order in the constructor matters: level, then mesh, then sampled points, then agents placed
// on those points. Separate seeds keep the 400 targets from repeating the starts.
struct Crowd {
    Engine e;
    std::vector<NavMeshAgent*> agents;
    std::vector<Vec3> targets;
    Crowd() {
        buildLevel(e);
        NavMesh::EnsureBuilt();
        std::vector<Vec3> starts = walkablePoints(100, 1);
        targets = walkablePoints(400, 2);
        for (Vec3 p : starts) {
            GameObject* g = e.createObject("Agent");
            g->transform().setPosition(p);
            agents.push_back(g->addComponent<NavMeshAgent>());
        }
        e.tick(1.0f / 60);
    }
};

// 100 agents each asking for a path to another point of the level (most across it).
void BM_NavPathQueries100Agents(benchmark::State& state) {
    Crowd c;
    size_t next = 0;
    int found = 0;
    for (auto _ : state) {
        for (NavMeshAgent* a : c.agents) {
            // With 100 agents and 400 targets, agent 0 gets targets 0, 100, 200 and 300 on
            // successive passes, then 0 again.
            found += a->SetDestination(c.targets[next]) ? 1 : 0;
            next = (next + 1) % c.targets.size();
        }
    }
    state.counters["reached_share"] = static_cast<double>(found) / (100.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_NavPathQueries100Agents)->Unit(benchmark::kMicrosecond);

// One navigation update with 100 agents walking their paths.
void BM_NavAgentsFrame100(benchmark::State& state) {
    Crowd c;
    for (size_t i = 0; i < c.agents.size(); ++i) c.agents[i]->SetDestination(c.targets[i]);
    NavMeshWorld& nav = c.e.subsystem<NavMeshWorld>();
    int frame = 0;
    for (auto _ : state) {
        // Calling the subsystem directly, not the engine's tick, keeps the other systems out of
        // the timing.
        nav.frameUpdate(1.0f / 60);
        // Every 600 frames, ten simulated seconds, new targets are set with the clock paused so
        // the path queries aren't counted. At frame 600 agent 0 takes target 200, at frame 1200
        // target 0.
        if (++frame % 600 == 0) {  // keep them walking
            state.PauseTiming();
            for (size_t i = 0; i < c.agents.size(); ++i) c.agents[i]->SetDestination(c.targets[(i + frame) % 400]);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NavAgentsFrame100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
