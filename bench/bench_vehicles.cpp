// The vehicle kit: one frame (1/60 s: about one fixed step) of 20 raycast vehicles driving
// circles on a floor with a few walls, each with its four wheel rays, suspension, tyre
// friction and wheel visuals. Run from a release build:
//   bench_vehicles --benchmark_min_time=0.5
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace bench {
using namespace engine;

// Builds the scene as JSON text. The object list stays open after the floor, each later entry
// brings its own leading comma, and the return closes the list, so a count of 0 still gives valid
// JSON.
std::string vehicleScene(int count) {
    std::string s = R"({"objects": [
      {"name": "Floor", "position": [0, -0.1, 0], "components": [{"type": "BoxCollider", "fields": {"size": [400, 0.2, 400]}}]})";
    for (int w = 0; w < 4; ++w) {
        char wall[256];
        // Walls 0 and 1 stand at x = 100 and -100 and run along z; walls 2 and 3 do the same at z
        // = 100 and -100, closing a 200 x 200 square. The text must fit the buffer, as snprintf
        // cuts off the rest.
        std::snprintf(wall, sizeof wall,
                      R"(,{"name": "Wall%d", "position": [%d, 1.5, %d], "components": [{"type": "BoxCollider",
                          "fields": {"size": [%d, 3, %d]}}]})",
                      w, w == 0 ? 100 : w == 1 ? -100 : 0, w == 2 ? 100 : w == 3 ? -100 : 0, w < 2 ? 1 : 200,
                      w < 2 ? 200 : 1);
        s += wall;
    }
    for (int i = 0; i < count; ++i) {
        char car[1024];
        // Cars stand in rows of five, 30 units apart: car 7 is at x = 0, z = -15. The wheel paths
        // repeat the car's index so that each car refers to its own children.
        std::snprintf(car, sizeof car, R"(,{"name": "Car%d", "position": [%d, 1, %d], "components": [
            {"type": "Rigidbody", "fields": {"mass": 900, "angularDrag": 0.3}},
            {"type": "BoxCollider", "fields": {"size": [1.8, 0.8, 3.6]}},
            {"type": "VehicleController", "fields": {"driving": true,
               "wheels": ["Car%d/W0", "Car%d/W1", "Car%d/W2", "Car%d/W3"]}}],
            "children": [{"name": "W0"}, {"name": "W1"}, {"name": "W2"}, {"name": "W3"}]})",
                      i, (i % 5) * 30 - 60, (i / 5) * 30 - 45, i, i, i, i);
        s += car;
    }
    return s + "]}";
}

void BM_FrameOfDrivingVehicles(benchmark::State& state) {
    Engine e;
    std::vector<GameObject*> roots;
    std::string error;
    if (!SceneLoader::loadText(e, vehicleScene(static_cast<int>(state.range(0))), "bench.json", roots, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    e.adoptRoots(roots);
    auto& axes = e.subsystem<VirtualAxes>();
    // The axes are set once, before the 120 warm-up frames (two seconds), so the timed frames
    // start with the cars already moving.
    axes.set(axes.axisId("Throttle"), 0.6f);
    axes.set(axes.axisId("Steer"), 0.4f);
    for (int i = 0; i < 120; ++i) e.tick(1.0f / 60);  // settled and under way
    for (auto _ : state) e.tick(1.0f / 60);
    // Counts vehicle frames, so the reported item rate is per vehicle: 1000 iterations with 20
    // cars give 20000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfDrivingVehicles)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
