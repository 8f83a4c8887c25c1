// Cost of advancing 5,000 running tweens by one frame (a third each moves, turns and
// follows a curved path), the subsystem step alone. Run from a release build:
//   bench_motion --benchmark_min_time=0.5
// Goal: one frame of 5,000 tweens within 0.5 ms.
#include "platform/motion/Tweens.h"
#include "platform/motion/TweenSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench {
using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

void BM_TweensOneFrame(benchmark::State& state) {
    Engine e;
    TweenSystem& tweens = e.subsystem<TweenSystem>();
    const int n = static_cast<int>(state.range(0));
    const std::vector<Vec3> path = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 1, 10}};
    PathOptions curved;
    curved.orientToPath = true;
    curved.lockRotation = AxisSet::X();
    for (int i = 0; i < n; ++i) {
        GameObject* g = e.createObject("mover");
        Transform& t = g->transform();
        switch (i % 3) {
            case 0: tweens.moveTo(t, {5, 0, 5}, 2).setLoops(-1, TweenLoop::Yoyo); break;
            case 1: tweens.localRotateTo(t, {0, 60, 0}, 0.5f).setAxes(AxisSet::Y()).setLoops(-1, TweenLoop::Yoyo); break;
            default: tweens.path(t, path, 4, curved).setSpeedBased().setLoops(-1, TweenLoop::Restart); break;
        }
    }
    for (auto _ : state) tweens.frameUpdate(kFrame);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweensOneFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
