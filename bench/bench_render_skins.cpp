// The CPU side of drawing skinned people a frame: for N bodies of the Humanoid prefab (the
// modelled agent on its 17 bones) walking in circles, each renderer's skin matrices, its
// box, and its row of the bone palette, as the window's renderer gathers them before a
// frame. The animation that moves the bones is the kit's cost (bench_charkit); the GPU
// side is the window's frame statistics. Run from a release build:
//   bench_render_skins --benchmark_min_time=0.5
#include "app/BonePalette.h"

#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using namespace engine;

void BM_SkinnedBodies(benchmark::State& state) {
    Engine e;
    std::string error;
    const Prefab* humanoid = AssetRegistry::instance().find<Prefab>("Humanoid", &error);
    if (!humanoid) throw std::runtime_error(error);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> bodies;
    std::vector<const SkinnedMeshRenderer*> skins;
    for (int i = 0; i < n; ++i) {
        bodies.push_back(e.Instantiate(*humanoid, Vec3(static_cast<float>(i % 10) * 4, 0, static_cast<float>(i / 10) * 4),
                                       math::identity()));
        skins.push_back(bodies.back()->getComponentInChildren<SkinnedMeshRenderer>());
        if (!skins.back() || !skins.back()->model) throw std::runtime_error("the Humanoid prefab has no skinned model");
    }
    double t = 0;
    auto walk = [&] {
        t += 1.0 / 60;
        for (int i = 0; i < n; ++i) {
            const float a = static_cast<float>(t) * (0.5f + 0.01f * static_cast<float>(i));
            const Vec3 c(static_cast<float>(i % 10) * 4, 0, static_cast<float>(i / 10) * 4);
            bodies[static_cast<size_t>(i)]->transform().setPositionAndRotation(
                c + Vec3(std::sin(a) * 2, 0, std::cos(a) * 2), math::euler(Vec3(0, glm::degrees(a) + 90, 0)));
        }
        e.tick(1.0f / 60);
    };
    for (int i = 0; i < 60; ++i) walk();
    app::BonePalette palette;
    Mat4 m[Model::kMaxJoints];
    for (auto _ : state) {
        state.PauseTiming();
        walk();  // the animation is measured elsewhere: only the renderer's part counts here
        state.ResumeTiming();
        palette.clear();
        for (const SkinnedMeshRenderer* s : skins) {
            const size_t joints = s->skinMatrices(m);
            benchmark::DoNotOptimize(s->bounds());
            benchmark::DoNotOptimize(palette.add(m, joints));
        }
    }
    state.SetLabel(std::to_string(n) + " skinned bodies");
}
BENCHMARK(BM_SkinnedBodies)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
