#pragma once
// EnemyFiring: a guard's gunfire, beside its Enemy. Once the guard is told to fire
// (Enemy.NowFiring starts the pause timer) it shoots in bursts: after StartBeginTime
// seconds the muzzle effect comes on and a shot (particles and the shot sound) follows
// every FireTimeDelay seconds; the shot that finds toggleCount at totalBulletToFire ends
// the burst with one roll of 3..6 from the engine's seeded generator. A 5 or 6 hits: the
// rescued agent on level 9 (PrisonAgent.Damage), the agent on level 10
// (GamePlayScript.SetDamage); on other levels the shots are for show. The next burst
// starts StartTimeDelay seconds later. With the defaults: shots at 3..13 s after the fire
// order, the roll at 13 s, the next burst's shots at 24..34 s, and so on every 21 s.
//
// The two timers are copies of the scene's template object tagged "fireTimer" (a Timer
// on it), made on the first frame at the world origin. Without a template the guard
// cannot fire (one log line says so), unless the scene wired both timers itself.
// The timers count level time, so a paused game freezes the bursts. Once the guard is
// out of play (Enemy.isDead) both timers stop and the effect is hidden for good.
//
// Main thread only; nothing is looked up by name per frame (the mission controller is
// looked up only when a burst hits on level 10).
#include "platform/kits/Timer.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class Enemy;
class PrisonAgent;

class EnemyFiring : public engine::Component {
    GHOSTLINE_COMPONENT(EnemyFiring, engine::Component)
public:
    /// The template of the two timers; found on the first frame by the tag "fireTimer".
    engine::Ref<engine::GameObject> timerTemplate;
    engine::Ref<engine::Timer> enemyFireTime;  ///< pause timer: start delay, then the pause between bursts
    engine::Ref<engine::Timer> FiringTime;     ///< shot timer: one tick a shot
    float StartBeginTime = 2;   ///< seconds from the fire order to the first burst
    float StartTimeDelay = 10;  ///< seconds of pause between bursts
    float FireTimeDelay = 1;    ///< seconds between shots
    /// Shot count that ends a burst: a burst fires this many plus one shots (0: one shot).
    int32_t totalBulletToFire = 10;
    int32_t toggleCount = 0;  ///< shots counted in the current burst
    /// The muzzle effect: a ParticleSystem on it (or below) plays at every shot.
    engine::Ref<engine::GameObject> fireEffect;
    /// Carries the AudioSource of the shot sound (positional in the scenes).
    engine::Ref<engine::GameObject> fireAudio;
    /// The guard on the same object; taken on the first frame.
    engine::Ref<Enemy> enemyScript;
    /// The rescued agent, hurt on level 9.
    engine::Ref<PrisonAgent> prisonAgent;
    int32_t selectedBullet = 0;  ///< the last hit roll, 3 to 6

    /// Rolls of this much or more hit.
    static constexpr int32_t kHitRoll = 5;

    void Start() override;
    void Update() override;

    /// The fire order (Enemy.NowFiring): starts the pause timer, which counts down the
    /// delay before the first burst.
    void startFireDelay();
    /// Stands the gunfire down (Enemy.StopFiring, and death in level 9): both timers stop.
    void stopTimers();

private:
    /// A copy of timerTemplate at the origin with its Timer's period set to `delay_`;
    /// nullptr when there is no template or it carries no Timer.
    engine::Timer* CreateTimer(float delay_);
    void shoot();
    void endBurst();

    engine::ParticleSystem* muzzle_ = nullptr;
    engine::AudioSource* shotSound_ = nullptr;
};

}  // namespace game
