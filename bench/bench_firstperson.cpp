// First-person frame cost on the gameplay scene (level 3, no guards of its own): the
// player in first person, walking round and turning, with 100 guards' hit volumes (a body
// capsule and a head sphere each, standing still: bench_guards measures the prefab's bone
// hit boxes walking) in a 10 x 10 grid in front of him. One iteration is one whole engine frame of 1/60 s: the kit (walker,
// player, sights, weapon), the view kick, the weapon manager, the mode controller's
// crosshair ray, the overlay. "Firing" adds an automatic weapon shooting every frame (one
// ray cast from the camera against the volumes, the flash, the mark and the sound);
// "Shot" is that ray cast alone.
#include "firstperson/InputControl.h"
#include "npc/EnemyColliderDetection.h"
#include "agent/TPS.h"
#include "core/GameConstants.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/StaticFields.h"
#include "platform/scene/Transform.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// The gameplay scene in first person with 100 hit volumes ahead; false on failure.
bool setUp(Engine& e, benchmark::State& state, bool firing) {
    StaticFields::instance().resetAll();
    game::GameConstants::LevelNo = 3;
    std::string error;
    if (!e.scenes().loadSceneNow("GamePlay", &error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    e.subsystem<AudioSystem>().recorder().setRecording(false);
    for (int i = 0; i < 150; ++i) e.tick(kFrame);  // past the 2 s of settling
    GameObject* agent = GameObject::Find("TPS_Player");
    auto* tps = agent ? agent->getComponent<game::TPS>() : nullptr;
    GameObject* player = tps ? tps->fps_Player.get() : nullptr;
    if (!player) {
        state.SkipWithError("the gameplay scene has no agent controller with a first-person player");
        return false;
    }
    tps->SwitchToFPS();
    for (int i = 0; i < 60; ++i) e.tick(kFrame);
    Vec3 origin = player->transform().position();
    Vec3 forward = player->transform().forward();
    Vec3 right = player->transform().right();
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col) {
            GameObject* guard = e.createObject("Guard");
            guard->transform().setPosition(origin + forward * (10.0f + 5 * row) + right * (-11.25f + 2.5f * col));
            auto* body = guard->addComponent<CapsuleCollider>();
            body->radius = 0.4f;
            body->center = {0, 0.9f, 0};
            guard->addComponent<game::EnemyColliderDetection>();
            GameObject* head = e.createObject("Head");
            head->transform().setParent(&guard->transform(), false);
            head->transform().setLocalPosition({0, 1.65f, 0});
            auto* sphere = head->addComponent<SphereCollider>();
            sphere->radius = 0.25f;
            sphere->isTrigger = true;
            head->addComponent<game::EnemyColliderDetection>()->enemyColliderPart = game::EnemyColliderPart::head;
        }
    auto* input = player->getComponent<game::InputControl>();
    input->forwardHold = true;
    input->lookInput = Vec2(0.5f, 0);  // walks round a small circle, sweeping the grid
    if (firing) {
        input->selectWeap2Press = true;
        e.tick(kFrame);
        input->selectWeap2Press = false;
        for (int i = 0; i < 60; ++i) e.tick(kFrame);
        for (WeaponBehavior* w : player->getComponentsInChildren<WeaponBehavior>(true)) {
            w->fireRate = 0.001f;  // a shot every frame
            w->bulletsPerClip = w->bulletsLeft = 1 << 30;
        }
        input->DoFire(true);
    }
    for (int i = 0; i < 900; ++i) e.tick(kFrame);  // a few rounds: every pool and buffer is made
    return true;
}

void firstPersonFrame(benchmark::State& state, bool firing) {
    Engine e;
    if (!setUp(e, state, firing)) return;
    for (auto _ : state) e.tick(kFrame);
}

void BM_FirstPersonFrame(benchmark::State& state) { firstPersonFrame(state, false); }
void BM_FirstPersonFrameFiring(benchmark::State& state) { firstPersonFrame(state, true); }

void BM_FirstPersonShot(benchmark::State& state) {
    Engine e;
    if (!setUp(e, state, false)) return;
    GameObject* cam = GameObject::Find("FPS_Camera");
    if (!cam) {
        state.SkipWithError("no FPS_Camera");
        return;
    }
    Ray ray{cam->transform().position(), cam->transform().forward()};
    RaycastHit hit;
    for (auto _ : state) {
        bool got = Physics::Raycast(ray, hit, 300);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(hit.collider);
    }
}

}  // namespace

BENCHMARK(BM_FirstPersonFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPersonFrameFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstPersonShot)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
