// Guard frame cost: N guards from the guard prefab, each walking a closed square patrol
// (side 8, 3 units a second) with its eye sweeping and casting its ray every frame, in a
// 100 x 100 level of 100 boxes. One iteration is one whole engine frame of 1/60 s: fixed
// steps (kinematic bodies and their trigger volumes), the guards' updates and rays, the
// path tweens, the eye sweeps, the animators. The firing variant has every guard told to
// fire as well: its two timers copied from the "fireTimer" template, the muzzle effect,
// a shot a second with its particles and sound, and a hit roll at the end of each burst
// (start delays spread over the first seconds so that the bursts do not all line up).
// A firing guard also turns to face the agent every frame; the "gunfire only" variant
// leaves it no one to turn to, which isolates the cost of the gunfire itself. The guards'
// bones are their hit volumes (17 trigger boxes a guard, moving with the walk), in physics
// only while something can strike them: with the agent far away they are off; the first-
// person variant has a first-person player in play, which keeps every guard's boxes on.
// The spread variant gives each 100 guards a 100 x 100 level of their own (side and boxes
// grow with the count), so that a guard meets as many others at 1,000 as at 100: the fixed
// level measures a crowd ten times as dense as well as ten times as large.
#include "bench_physics_level.h"
#include "core/GameConstants.h"
#include "npc/Enemy.h"
#include "npc/EnemyFiring.h"
#include "npc/EnemyRayCast.h"
#include "npc/PathManager.h"
#include "npc/hoMove.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/Timer.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<game::Enemy*> allGuards(Engine& e) {
    std::vector<game::Enemy*> out;
    e.forEachObject([&](GameObject& g) {
        if (auto* guard = g.getComponent<game::Enemy>()) out.push_back(guard);
        return true;
    });
    return out;
}

/// A square patrol of side 8 around `centre`.
game::PathManager* patrol(Engine& e, Vec3 centre) {
    GameObject* g = e.createObject("Patrol");
    auto* p = g->addComponent<game::PathManager>();
    for (Vec3 corner : {Vec3(-4, 0, -4), Vec3(4, 0, -4), Vec3(4, 0, 4), Vec3(-4, 0, 4)}) {
        GameObject* w = e.createObject("WP");
        w->transform().setParent(&g->transform());
        w->transform().setPosition(centre + corner);
        p->waypoints.emplace_back(&w->transform());
    }
    return p;
}

enum class Fire { none, gunfireOnly, full };

void guardFrame(benchmark::State& state, bool eyes, Fire fire, bool firstPerson = false, bool spread = false) {
    const bool firing = fire != Fire::none;
    const auto count = static_cast<int>(state.range(0));
    Engine e;
    const float scale = spread ? std::sqrt(static_cast<float>(count) / 100) : 1.0f;
    benchlevel::buildBoxLevel(e, scale);
    std::mt19937 rng(12345);
    // The agent stands outside the level: no eye ever sees him, so every guard stays on
    // patrol and the workload stays the same from frame to frame.
    GameObject* agent = e.createObject("Agent");
    agent->setTag("Player");
    agent->transform().setPosition({0, 0, 200 * scale});
    agent->addComponent<CapsuleCollider>()->center = {0, 1, 0};
    std::string error;
    const Prefab* prefab = AssetRegistry::instance().find<Prefab>("Guard", &error);
    if (!prefab) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (firing) {
        GameObject* t = e.createObject("FireTimer");
        t->setTag("fireTimer");
        t->addComponent<Timer>();
    }
    if (firstPerson) e.createObject("Shooter")->addComponent<FirstPersonPlayer>();
    std::uniform_real_distribution<float> at(-44 * scale, 44 * scale);
    std::uniform_real_distribution<float> delay(0.5f, 6);
    for (int i = 0; i < count; ++i) {
        game::PathManager* p = patrol(e, {at(rng), 0, at(rng)});
        GameObject* g = e.Instantiate(*prefab, p->waypoints[0]->position(), math::identity());
        if (!g) {
            state.SkipWithError("the guard prefab did not load");
            return;
        }
        auto* mover = g->getComponent<game::hoMove>();
        mover->pathContainer = p;
        mover->speed = 3;
        mover->closePath = true;
        g->getComponent<game::Enemy>()->player = &agent->transform();
        if (!eyes) g->getComponentInChildren<game::EnemyRayCast>()->setEnabled(false);
        if (firing) g->getComponent<game::EnemyFiring>()->StartBeginTime = delay(rng);
    }
    if (firing) {
        e.tick(kFrame);  // the guards' first frame makes their timers
        for (game::Enemy* guard : allGuards(e)) {
            guard->NowFiring();
            if (fire == Fire::gunfireOnly) guard->player = nullptr;
        }
    }
    // Every guard under way, every animator settled (and, firing, every burst begun).
    for (int i = 0; i < 600; ++i) e.tick(kFrame);
    for (auto _ : state) e.tick(kFrame);
    state.counters["guards"] = count;
    state.counters["us_per_guard"] = benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (game::GameConstants::isPlayerVisible) state.SkipWithError("a guard saw the agent: the workload changed");
}

void BM_GuardFrame(benchmark::State& state) { guardFrame(state, true, Fire::none); }
void BM_GuardFrameSpread(benchmark::State& state) { guardFrame(state, true, Fire::none, false, true); }
void BM_GuardFrameWithoutEyes(benchmark::State& state) { guardFrame(state, false, Fire::none); }
void BM_GuardFrameFirstPerson(benchmark::State& state) { guardFrame(state, true, Fire::none, true); }
void BM_GuardFrameFiring(benchmark::State& state) { guardFrame(state, true, Fire::full); }
void BM_GuardFrameGunfireOnly(benchmark::State& state) { guardFrame(state, true, Fire::gunfireOnly); }
BENCHMARK(BM_GuardFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardFrameSpread)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardFrameWithoutEyes)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardFrameFirstPerson)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardFrameFiring)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuardFrameGunfireOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
