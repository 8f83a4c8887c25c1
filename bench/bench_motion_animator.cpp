// Cost of stepping 1,000 Animators of four states each by one frame: the states cycle by
// exit time and a bool, and each state's clip keys the object's position. Run from a
// release build:  bench_motion --benchmark_filter=Animator --benchmark_min_time=0.5
// Goal: one frame of 1,000 Animators within 0.5 ms.
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace bench {
using namespace engine;

std::unique_ptr<AnimatorController> fourStateController() {
    AnimatorControllerData d;
    d.parameters.push_back({"alert", AnimatorParameterType::Bool, false, 0, 0});
    const char* names[] = {"idle", "walk", "run", "fire"};
    for (int i = 0; i < 4; ++i) {
        AnimationClipData clip;
        clip.name = std::string(names[i]) + "Clip";
        clip.length = 0.5f + 0.1f * static_cast<float>(i);
        clip.wrapMode = WrapMode::Loop;
        clip.curves.push_back({"", TransformProperty::LocalPosition, CurveInterpolation::Linear,
                               {{0, Vec3(0)}, {clip.length, Vec3(static_cast<float>(i), 0, 0)}}});
        d.clips.push_back(clip);
        d.states.push_back({names[i], "", clip.name, 1, 1, true});
    }
    for (int i = 0; i < 4; ++i) {
        AnimatorTransitionData t;
        t.from = names[i];
        t.to = names[(i + 1) % 4];
        t.hasExitTime = true;
        t.exitTime = 1;
        t.duration = 0.1f;
        d.transitions.push_back(t);
    }
    AnimatorTransitionData alarm;
    alarm.from = "*";
    alarm.to = "fire";
    alarm.conditions.push_back({"alert", ConditionMode::If, 0});
    d.transitions.push_back(alarm);
    return AnimatorController::fromData(std::move(d));
}

void BM_AnimatorsOneFrame(benchmark::State& state) {
    Engine e;
    static const std::unique_ptr<AnimatorController> controller = fourStateController();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* g = e.createObject("guard");
        auto* a = g->addComponent<Animator>();
        a->setController(controller.get());
        // Spread them over their cycle so that transitions start and end in every frame.
        a->advance(0);
        a->advance(0.0023f * static_cast<float>(i % 1000));
    }
    AnimationSystem& anim = e.subsystem<AnimationSystem>();
    for (auto _ : state) anim.frameUpdate(1.0f / 60);
    state.counters["animators"] = static_cast<double>(anim.animatorCount());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimatorsOneFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace bench
