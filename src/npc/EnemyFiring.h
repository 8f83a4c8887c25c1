#pragma once
// EnemyFiring: a guard's gunfire, beside its Enemy. Two timers drive it: the pause timer
// `enemyFireTime` (the delay before the first burst, then the pause between bursts) and
// the shot timer `FiringTime`.
//
// For now it holds the fields scenes wire and the two operations the guard calls; the
// bursts themselves (timers cloned from the "fireTimer" template, muzzle effect, shot
// sound, hit rolls) arrive with the gunfire work. Timers left empty are skipped.
#include "platform/kits/Timer.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class Enemy;
class PrisonAgent;

class EnemyFiring : public engine::Component {
    GHOSTLINE_COMPONENT(EnemyFiring, engine::Component)
public:
    engine::Ref<engine::GameObject> timerTemplate;
    engine::Ref<engine::Timer> enemyFireTime;  ///< pause timer
    engine::Ref<engine::Timer> FiringTime;     ///< shot timer
    float StartBeginTime = 2;   ///< seconds from the fire order to the first burst
    float StartTimeDelay = 10;  ///< seconds of pause between bursts
    float FireTimeDelay = 1;    ///< seconds between shots
    int32_t totalBulletToFire = 10;
    int32_t toggleCount = 0;
    engine::Ref<engine::GameObject> fireEffect;
    engine::Ref<engine::GameObject> fireAudio;
    engine::Ref<Enemy> enemyScript;
    engine::Ref<PrisonAgent> prisonAgent;
    int32_t selectedBullet = 0;

    /// The fire order (Enemy.NowFiring): starts the pause timer, which counts down the
    /// delay before the first burst.
    void startFireDelay();
    /// Stands the gunfire down (Enemy.StopFiring, and death in level 9): both timers stop.
    void stopTimers();
};

}  // namespace game
