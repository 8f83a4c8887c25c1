// Physics frame costs: the guards' vision rays in a level of boxes, and one fixed step
// with many trigger volumes crossed by moving kinematic capsules.
#include "bench_physics_level.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace engine;

namespace {

/// Counts the callbacks it receives, so delivery is part of the measured step.
class TouchCounter : public Component {
    GHOSTLINE_COMPONENT(TouchCounter, Component)
public:
    int touches = 0;
    void OnTriggerEnter(Collider&) override { ++touches; }
    void OnTriggerStay(Collider&) override { ++touches; }
    void OnTriggerExit(Collider&) override { ++touches; }
};

GHOSTLINE_REFLECT(TouchCounter, t) {}

GameObject* capsuleBody(Engine& e, Vec3 position) {
    GameObject* g = e.createObject("Guard");
    g->transform().setPosition(position);
    auto* c = g->addComponent<CapsuleCollider>();
    c->radius = 0.4f;
    c->height = 1.8f;
    g->addComponent<Rigidbody>()->isKinematic = true;
    return g;
}

// 200 guards, each casting 3 vision rays of 20 units (straight ahead and 30 degrees to
// either side) from eye height, against the default layers. One iteration = one frame.
void guardRays(benchmark::State& state, bool moving) {
    Engine e;
    benchlevel::buildBoxLevel(e);
    std::mt19937 rng(2024);  // where the guards stand and look
    GameObject* player = capsuleBody(e, {0, 0.9f, 0});
    player->setTag("Player");
    std::uniform_real_distribution<float> at(-44, 44), yaw(0, 360);
    struct Eye {
        Vec3 position;
        Vec3 forward;
    };
    std::vector<Eye> eyes;
    std::vector<GameObject*> guards;
    for (int i = 0; i < 200; ++i) {
        Vec3 p{at(rng), 0.95f, at(rng)};
        guards.push_back(capsuleBody(e, p));
        eyes.push_back({p + Vec3(0, 0.7f, 0), math::angleAxis(yaw(rng), {0, 1, 0}) * math::kForward});
    }
    e.tick(0.02f);
    const Quat left = math::angleAxis(-30, {0, 1, 0}), right = math::angleAxis(30, {0, 1, 0});
    int seen = 0, hits = 0;
    float step = 0.05f;
    for (auto _ : state) {
        if (moving) {
            // Every guard takes a step (3 units a second at 60 frames a second) before the
            // eyes look: the casts then also pay for bringing the world up to date.
            step = -step;
            for (size_t i = 0; i < guards.size(); ++i) {
                Vec3 p = guards[i]->transform().position() + Vec3(step, 0, 0);
                guards[i]->transform().setPosition(p);
                eyes[i].position = p + Vec3(0, 0.7f, 0);
            }
        }
        for (const Eye& eye : eyes)
            for (Vec3 d : {eye.forward, left * eye.forward, right * eye.forward}) {
                RaycastHit hit;
                if (Physics::Raycast(eye.position, d, hit, 20)) {
                    ++hits;
                    if (hit.gameObject()->CompareTag("Player")) ++seen;
                }
            }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["rays"] = 600;
    state.counters["hit_share"] = static_cast<double>(hits) / (600.0 * static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(seen);
}
void BM_GuardVisionRays(benchmark::State& state) { guardRays(state, false); }
void BM_GuardVisionRaysWhileWalking(benchmark::State& state) { guardRays(state, true); }
BENCHMARK(BM_GuardVisionRays)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardVisionRaysWhileWalking)->Unit(benchmark::kMicrosecond);

// One fixed step: 500 static trigger volumes and 50 kinematic capsules walking circles
// through them, each capsule counting its trigger callbacks.
void BM_TriggerStep(benchmark::State& state) {
    Engine e;
    std::mt19937 rng(777);
    GameObject* floor = e.createObject("Floor");
    floor->transform().setPosition({0, -0.5f, 0});
    floor->addComponent<BoxCollider>()->size = {100, 1, 100};
    std::uniform_real_distribution<float> at(-45, 45), size(1, 3);
    for (int i = 0; i < 500; ++i) {
        GameObject* g = e.createObject("Zone");
        g->transform().setPosition({at(rng), 1, at(rng)});
        auto* c = g->addComponent<BoxCollider>();
        c->size = {size(rng), 2, size(rng)};
        c->isTrigger = true;
    }
    struct Walker {
        GameObject* g;
        Vec3 centre;
        float phase;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 50; ++i) {
        Vec3 c{at(rng), 0.95f, at(rng)};
        GameObject* g = capsuleBody(e, c);
        g->addComponent<TouchCounter>();
        walkers.push_back({g, c, static_cast<float>(i)});
    }
    e.tick(0.02f);
    PhysicsWorld& world = e.subsystem<PhysicsWorld>();
    float t = 0;
    for (auto _ : state) {
        state.PauseTiming();
        t += 0.02f;
        // 3 units a second around a circle of radius 4.
        for (Walker& w : walkers) {
            float a = w.phase + t * 0.75f;
            w.g->transform().setPosition(w.centre + Vec3(4 * std::cos(a), 0, 4 * std::sin(a)));
        }
        state.ResumeTiming();
        world.fixedStep(0.02f);
    }
    int touches = 0;
    for (Walker& w : walkers) touches += w.g->getComponent<TouchCounter>()->touches;
    state.counters["callbacks_per_step"] = static_cast<double>(touches) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)->Unit(benchmark::kMicrosecond);

/// One object carrying `n` box colliders (static, or under one Rigidbody as a compound):
/// adding them all and the first frames, then tearing down. Should grow linearly with n.
void BM_ManyCollidersOnOneObject(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool body = state.range(1) != 0;
    for (auto _ : state) {
        Engine e;
        GameObject* g = e.createObject("Heap");
        if (body) g->addComponent<Rigidbody>()->isKinematic = true;
        for (int i = 0; i < n; ++i) {
            auto* box = g->addComponent<BoxCollider>();
            box->center = Vec3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100));
        }
        for (int f = 0; f < 3; ++f) e.tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ManyCollidersOnOneObject)
    ->Args({1000, 0})->Args({10000, 0})->Args({1000, 1})->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
