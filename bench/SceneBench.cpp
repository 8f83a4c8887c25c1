// Costs of the engine core: one frame over many components, resuming many sequences,
// loading a large scene file and copying a prefab. Run from a release build:
//   bench_scene --benchmark_min_time=0.5
// Goals: a frame over 10,000 empty Updates within 0.3 ms; a 5,000-object scene within 100 ms.
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace bench {
using namespace engine;

class Idle : public Component {
    GHOSTLINE_COMPONENT(Idle, Component)
public:
    void Update() override {}
};
GHOSTLINE_REFLECT(Idle, t) {}

/// Hosts sequences; no per-frame hooks of its own.
class Host : public Component {
    GHOSTLINE_COMPONENT(Host, Component)
};
GHOSTLINE_REFLECT(Host, t) {}

/// A typical scene component: a few scalars, a vector, a string, a reference and a list.
class Crate : public Component {
    GHOSTLINE_COMPONENT(Crate, Component)
public:
    int32_t hp = 0;
    float mass = 1;
    Vec3 offset{0};
    std::string label;
    Ref<GameObject> link;
    std::vector<float> weights;
};
GHOSTLINE_REFLECT(Crate, t) {
    t.field("hp", &Crate::hp)
        .field("mass", &Crate::mass)
        .field("offset", &Crate::offset)
        .field("label", &Crate::label)
        .field("link", &Crate::link)
        .field("weights", &Crate::weights);
}

constexpr float kFrame = 1.0f / 60.0f;

void BM_FrameOverEmptyUpdates(benchmark::State& state) {
    Engine e;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) e.createObject("Idle")->addComponent<Idle>();
    e.tick(kFrame);  // Start
    for (auto _ : state) e.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

Sequence everyFrame() {
    for (;;) co_await nextFrame();
}

Sequence everyWait() {
    for (;;) co_await wait(0.0f);
}

void BM_ResumeWaitingSequences(benchmark::State& state) {
    Engine e;
    const int n = static_cast<int>(state.range(0));
    const bool timed = state.range(1) != 0;
    for (int h = 0; h < n / 100; ++h) {
        Host* host = e.createObject("Host")->addComponent<Host>();
        for (int i = 0; i < 100; ++i) host->startSequence(timed ? everyWait() : everyFrame());
    }
    e.tick(kFrame);
    for (auto _ : state) e.tick(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(timed ? "wait(0)" : "nextFrame");
}
BENCHMARK(BM_ResumeWaitingSequences)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMicrosecond);

/// `count` objects: roots of ten, each root's children linking to their previous sibling.
std::string sceneText(int count) {
    std::string s = "{\"objects\": [\n";
    int made = 0;
    for (int r = 0; made < count; ++r) {
        if (r) s += ",\n";
        std::string root = "Root " + std::to_string(r);
        s += "{\"name\": \"" + root + "\", \"position\": [" + std::to_string(r) + ", 0, 0], \"components\": [{\"type\": "
             "\"Crate\", \"fields\": {\"hp\": 10, \"label\": \"root\"}}], \"children\": [";
        ++made;
        for (int c = 0; c < 9 && made < count; ++c, ++made) {
            if (c) s += ",";
            s += "{\"name\": \"Item " + std::to_string(c) + "\", \"position\": [0, " + std::to_string(c) +
                 ", 0], \"rotation\": [0, 45, 0], \"components\": [{\"type\": \"Crate\", \"fields\": {\"hp\": " +
                 std::to_string(c) + ", \"mass\": 2.5, \"offset\": [1, 2, 3], \"label\": \"item\", \"link\": \"" +
                 (c ? root + "/Item " + std::to_string(c - 1) : root) + "\", \"weights\": [0.5, 1, 1.5]}}]}";
        }
        s += "]}";
    }
    return s + "\n]}\n";
}

void BM_LoadSceneFile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("ghostline-bench-scene-" + std::to_string(n) + ".json");
    std::ofstream(file) << sceneText(n);
    Engine e;
    for (auto _ : state) {
        std::vector<GameObject*> roots;
        std::string error;
        if (!SceneLoader::loadFile(e, file.string(), roots, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        e.adoptRoots(roots);
        state.PauseTiming();
        if (e.objectCount() != static_cast<size_t>(n)) state.SkipWithError("wrong object count");
        e.unloadScene();
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LoadSceneFile)->Arg(5000)->Unit(benchmark::kMillisecond);

/// A prefab of `count` objects in a two-level tree, with references inside the tree.
std::string prefabText(int count) {
    std::string s = R"({"objects": [{"name": "Rig", "components": [{"type": "Crate", "fields": {"link": "Rig/Part 0"}}], "children": [)";
    for (int i = 1; i < count; ++i) {
        if (i > 1) s += ",";
        s += "{\"name\": \"Part " + std::to_string(i - 1) + "\", \"components\": [{\"type\": \"Crate\", \"fields\": "
             "{\"hp\": 3, \"label\": \"part\", \"link\": \"Rig\", \"weights\": [1, 2]}}]}";
    }
    return s + "]}]}";
}

void BM_CopyPrefab(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    auto p = std::make_unique<Prefab>();
    p->setText(prefabText(n));
    const Prefab& prefab = static_cast<const Prefab&>(
        *AssetRegistry::instance().add(*Prefab::assetKind(), "BenchRig" + std::to_string(n), std::move(p)));
    Engine e;
    if (!e.Instantiate(prefab)) {
        state.SkipWithError("prefab does not load");
        return;
    }
    int copies = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.Instantiate(prefab));
        if (++copies == 200) {  // keep the scene from growing without bound
            state.PauseTiming();
            e.unloadScene();
            copies = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CopyPrefab)->Arg(50)->Unit(benchmark::kMicrosecond);

/// Logs one line every frame, like a chatty debug component.
class Chatter : public Component {
    GHOSTLINE_COMPONENT(Chatter, Component)
public:
    void Update() override { Debug::log("chatter: still here"); }
};
GHOSTLINE_REFLECT(Chatter, t) {}

/// Tearing down a parent of `n` children, and unloading a scene of `n` top-level objects:
/// both should grow linearly with `n` (per-item time flat from 30,000 to 300,000).
void BM_DestroyWideParent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        GameObject* parent = e->createObject("Parent");
        for (int i = 0; i < n; ++i) e->createObject("Child")->transform().setParent(&parent->transform(), false);
        state.ResumeTiming();
        e->Destroy(parent);
        e->tick(kFrame);
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DestroyWideParent)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UnloadWideScene(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        for (int i = 0; i < n; ++i) e->createObject("Root");
        state.ResumeTiming();
        e->unloadScene();
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UnloadWideScene)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A frame in which 10,000 components each log a line, after the log has filled up: the
/// log stays at its capacity (memory flat) and the frame cost flat.
void BM_FrameOfChattyComponents(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Engine e;
    for (int i = 0; i < n; ++i) e.createObject("Chatter")->addComponent<Chatter>();
    for (size_t lines = 0; lines <= e.log().capacity(); lines += static_cast<size_t>(n)) e.tick(kFrame);
    for (auto _ : state) e.tick(kFrame);
    state.counters["kept_lines"] = static_cast<double>(e.log().lines().size());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameOfChattyComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace bench

BENCHMARK_MAIN();
