// The overhead map's cost in the window build: one rendered gameplay frame (level 3, after
// the objective, 1280 x 720, no vsync) with the map camera drawing its corner view, and the
// same frame with the map switched off. The difference is the map's cost. Runs on SDL's
// offscreen video driver (no display needed). From a release build:
//   bench_map --benchmark_min_time=2
#include "app/WindowApp.h"
#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GamePlayScript.h"
#include "guidance/MapView.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace bench {

void BM_GameplayFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    app::AppOptions options;
    options.uncapped = true;
    game::GameConstants::LevelNo = 3;
    app::WindowApp window(options, std::string(game::Scenes::gamePlay));
    std::string error;
    if (!window.start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    window.frame();
    engine::GameObject* controller = engine::GameObject::Find("GamePlayScript");
    if (controller) controller->getComponent<game::GamePlayScript>()->Ok_Button_OnClick();
    engine::GameObject* map = engine::GameObject::Find("MapCamera");
    if (!map) {
        state.SkipWithError("no MapCamera in the gameplay scene");
        return;
    }
    const bool withMap = state.range(0) != 0;
    if (!withMap) {
        map->getComponent<game::MapView>()->setEnabled(false);
        map->getComponent<engine::Camera>()->setEnabled(false);
    }
    for (int i = 0; i < 30; ++i) window.frame();
    for (auto _ : state) window.frame();
    state.counters["cameras"] = static_cast<double>(window.renderStats().cameras);
    state.SetLabel(withMap ? "with the map" : "without the map");
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace bench

BENCHMARK_MAIN();
