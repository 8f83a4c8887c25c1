// The character kit's frame costs. Run from a release build:
//   bench_charkit --benchmark_min_time=0.5
// BM_HumanoidBodies: one frame of N humanoid bodies from the Humanoid prefab walking in
// circles (animator state machine, clip sampling onto 17 bones, the bones' 17 hit boxes
// following them in physics). Goal: 50 bodies within 0.5 ms a frame.
// BM_LimpDummies: one frame of N practice dummies knocked limp at once (collapse clip,
// settle, get up), the ragdoll component and their hit boxes stepping. BM_LimpDummiesByWalls:
// the same with a wall behind each dummy, which its ragdoll falls against (the level's
// solids near a body are part of its world).
#include "charkit/RagdollStandalone.h"
#include "platform/kits/HumanoidMotion.h"
#include "platform/kits/Ragdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
using namespace engine;

const Prefab& humanoid() {
    std::string error;
    const Prefab* p = AssetRegistry::instance().find<Prefab>("Humanoid", &error);
    if (!p) throw std::runtime_error(error);
    return *p;
}

void floor(Engine& e) {
    GameObject* f = e.createObject("Floor");
    f->transform().setPosition(Vec3(0, -0.5f, 0));
    f->addComponent<BoxCollider>()->size = Vec3(200, 1, 200);
}

void BM_HumanoidBodies(benchmark::State& state) {
    Engine e;
    floor(e);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> bodies;
    for (int i = 0; i < n; ++i)
        bodies.push_back(e.Instantiate(humanoid(), Vec3(static_cast<float>(i % 10) * 4, 0, static_cast<float>(i / 10) * 4),
                                       math::identity()));
    double t = 0;
    auto walk = [&] {
        t += 1.0 / 60;
        for (int i = 0; i < n; ++i) {
            float a = static_cast<float>(t) * (0.5f + 0.01f * static_cast<float>(i));  // 1 to 2 m/s round a 2 m circle
            Vec3 c(static_cast<float>(i % 10) * 4, 0, static_cast<float>(i / 10) * 4);
            bodies[static_cast<size_t>(i)]->transform().setPositionAndRotation(
                c + Vec3(std::sin(a) * 2, 0, std::cos(a) * 2), math::euler(Vec3(0, glm::degrees(a) + 90, 0)));
        }
        e.tick(1.0f / 60);
    };
    for (int i = 0; i < 120; ++i) walk();  // past Start, the first transitions and the allocations of the first frames
    for (auto _ : state) walk();
    state.SetLabel(std::to_string(n) + " bodies");
}
BENCHMARK(BM_HumanoidBodies)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void limpDummies(benchmark::State& state, bool walls) {
    Engine e;
    floor(e);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> dummies;
    for (int i = 0; i < n; ++i) {
        Vec3 at(static_cast<float>(i % 5) * 3, 0, static_cast<float>(i / 5) * 3);
        if (walls) {
            GameObject* w = e.createObject("Wall");
            w->transform().setPosition(at + Vec3(0, 1.5f, -0.6f));
            w->addComponent<BoxCollider>()->size = Vec3(2, 3, 0.2f);
        }
        GameObject* d = e.Instantiate(humanoid(), at, math::identity());
        d->addComponent<game::RagdollStandalone>();
        d->addComponent<Ragdoll>()->reviveOnGetUp = true;
        dummies.push_back(d);
    }
    for (int i = 0; i < 10; ++i) e.tick(1.0f / 60);
    int frame = 0;
    for (auto _ : state) {
        // Knock them all down every 5 s (they are up again after 3.7 s).
        if (frame++ % 300 == 0)
            for (GameObject* d : dummies) d->SendMessage("ActivateRagdoll");
        e.tick(1.0f / 60);
    }
    state.SetLabel(std::to_string(n) + " dummies");
}
void BM_LimpDummies(benchmark::State& state) { limpDummies(state, false); }
void BM_LimpDummiesByWalls(benchmark::State& state) { limpDummies(state, true); }
BENCHMARK(BM_LimpDummies)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LimpDummiesByWalls)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
