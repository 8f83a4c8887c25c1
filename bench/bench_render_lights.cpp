// The CPU side of lighting a frame: gathering the view's lamps and picking each object's
// four, for a lit level of 400 meshes and 40 lamps (the GPU side is the window's
// frame statistics: ghostline --frames N --uncapped).
#include "app/Frustum.h"
#include "app/LightSet.h"

#include "platform/render/Light.h"
#include "platform/scene/Engine.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace {

void BM_LightAFrame(benchmark::State& state) {
    engine::Engine e;
    std::vector<engine::Light*> lights;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject* g = e.createObject("Lamp");
        g->transform().setPosition({static_cast<float>(i % 8) * 5 - 20, 4, static_cast<float>(i / 8) * 8});
        g->transform().setEulerAngles({90, 0, 0});
        auto* l = g->addComponent<engine::Light>();
        l->lightType = i % 3 ? engine::LightType::Point : engine::LightType::Spot;
        l->range = 9;
        l->shadows = i % 10 == 0;
        lights.push_back(l);
    }
    std::vector<engine::Bounds> boxes;
    for (int i = 0; i < 400; ++i)
        boxes.push_back({{static_cast<float>(i % 20) * 2 - 20, 0.5f, static_cast<float>(i / 20) * 2}, {0.5f, 0.5f, 0.5f}});
    const engine::Mat4 view = glm::lookAtLH(engine::Vec3(0, 4, -8), engine::Vec3(0, 0, 10), engine::Vec3(0, 1, 0));
    const engine::Mat4 proj = glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 200.0f);
    engine::Vec4 planes[6];
    app::frustumPlanes(proj * view, planes);
    app::LightSet set;
    float picked[app::LightSet::kObjectLights];
    for (auto _ : state) {
        set.gather(lights, planes, engine::Vec3(0, 4, -8));
        for (const engine::Bounds& b : boxes) {
            set.pick(b, picked);
            benchmark::DoNotOptimize(picked);
        }
    }
}
BENCHMARK(BM_LightAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
