/*
 * Runs a guard's bursts on two timers that hand over to each other and are polled in Update. The
 * fire order starts the pause timer; its tick starts the shot timer, whose ticks play shots until
 * the count is reached. One roll then settles the damage for the whole burst and the pause timer
 * starts again. Start has to provide both timers, since Update does nothing without them, and the
 * guard's isDead flag ends the cycle.
 */
#include "npc/EnemyFiring.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GamePlayScript.h"
#include "core/HitFlash.h"
#include "npc/Enemy.h"
#include "npc/PrisonAgent.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

namespace game {

namespace {
constexpr int32_t kHelipadLevel = 10;
constexpr int32_t kLowestRoll = 3, kHighestRoll = 6;
}  // namespace

GHOSTLINE_REFLECT(EnemyFiring, t) {
    t.field("timerTemplate", &EnemyFiring::timerTemplate)
        .field("enemyFireTime", &EnemyFiring::enemyFireTime)
        .field("FiringTime", &EnemyFiring::FiringTime)
        .field("StartBeginTime", &EnemyFiring::StartBeginTime)
        .field("StartTimeDelay", &EnemyFiring::StartTimeDelay)
        .field("FireTimeDelay", &EnemyFiring::FireTimeDelay)
        .field("totalBulletToFire", &EnemyFiring::totalBulletToFire)
        .field("toggleCount", &EnemyFiring::toggleCount)
        .field("fireEffect", &EnemyFiring::fireEffect)
        .field("fireAudio", &EnemyFiring::fireAudio)
        .field("enemyScript", &EnemyFiring::enemyScript)
        .field("prisonAgent", &EnemyFiring::prisonAgent)
        .field("selectedBullet", &EnemyFiring::selectedBullet)
        .validate([](EnemyFiring& f) -> std::string {
            // The negated comparisons also reject NaN, which a plain "less than zero" test would
            // let through.
            if (!(f.StartBeginTime >= 0)) return "StartBeginTime: must not be negative";
            if (!(f.StartTimeDelay >= 0)) return "StartTimeDelay: must not be negative";
            if (!(f.FireTimeDelay > 0)) return "FireTimeDelay: must be above 0";
            if (f.totalBulletToFire < 0) return "totalBulletToFire: must not be negative";
            return "";
        });
}

void EnemyFiring::Start() {
    if (fireEffect) {
        fireEffect->SetActive(false);
        muzzle_ = fireEffect->getComponentInChildren<engine::ParticleSystem>(true);
    }
    if (fireAudio) shotSound_ = fireAudio->getComponent<engine::AudioSource>();
    timerTemplate = engine::GameObject::FindWithTag(Tags::fireTimer);
    enemyScript = getComponent<Enemy>();
    // A template that is found replaces both timer references, even ones the scene wired; without
    // a template the wired ones stay in use.
    if (timerTemplate) {
        enemyFireTime = CreateTimer(StartBeginTime);
        FiringTime = CreateTimer(FireTimeDelay);
    }
    if (!enemyFireTime || !FiringTime)
        engine::Debug::log("EnemyFiring: no object tagged \"fireTimer\" with a Timer; " + name() + " cannot fire");
}

engine::Timer* EnemyFiring::CreateTimer(float delay_) {
    engine::GameObject* copy = engine::Instantiate(*timerTemplate, engine::Vec3(0), engine::Quat(1, 0, 0, 0));
    auto* timer = copy ? copy->getComponent<engine::Timer>() : nullptr;
    if (!timer) return nullptr;
    // The template may say otherwise: these timers run only when told.
    timer->stopTimer();
    timer->startOnStart = false;
    timer->tickOperation.clear();
    timer->period = delay_;
    return timer;
}

void EnemyFiring::Update() {
    if (!enemyScript) return;
    // Tested before either timer is polled, so a fire order given to a guard already out of play
    // is cancelled here without a shot.
    if (enemyScript->isDead) {
        stopTimers();
        if (fireEffect && fireEffect->activeSelf()) fireEffect->SetActive(false);
        return;
    }
    if (!enemyFireTime || !FiringTime) return;
    if (enemyFireTime->ticked()) {
        // Left running, the pause timer would tick again in the middle of the burst and start
        // FiringTime anew.
        enemyFireTime->stopTimer();
        if (fireEffect) fireEffect->SetActive(true);
        FiringTime->startTimer();
    }
    if (FiringTime->ticked()) shoot();
}

void EnemyFiring::shoot() {
    if (fireEffect) {
        const int32_t level = GameConstants::LevelNo;
        // The effect is aimed at the guard's prisonAgent transform, while endBurst hurts this
        // component's own prisonAgent: level 9 needs both set.
        engine::Transform* target = level == GameConstants::kRescueLevel    ? enemyScript->prisonAgent.get()
                                    : level == kHelipadLevel ? enemyScript->player.get()
                                                             : nullptr;
        if (target) fireEffect->transform().LookAt(target->position());
    }
    if (muzzle_) muzzle_->Play();
    if (shotSound_) shotSound_->Play();
    // The shot has already played when the count is tested. With totalBulletToFire at 10, ten
    // shots raise toggleCount to 10 and the eleventh ends the burst.
    if (toggleCount < totalBulletToFire) {
        ++toggleCount;
        return;
    }
    endBurst();
}

void EnemyFiring::endBurst() {
    FiringTime->stopTimer();
    // The upper bound is exclusive, hence the + 1: the roll is 3, 4, 5 or 6, and two of those four
    // values reach kHitRoll.
    selectedBullet = engine::Rng::range(kLowestRoll, kHighestRoll + 1);
    if (selectedBullet >= kHitRoll) {
        engine::Debug::log("Enemy Bullet is going to hit");
        const int32_t level = GameConstants::LevelNo;
        // Set only once a target has taken the damage, so a hit roll with no target found does not
        // flash the screen.
        bool hurt = false;
        if (level == GameConstants::kRescueLevel && prisonAgent) {
            prisonAgent->Damage();
            hurt = true;
        } else if (level == kHelipadLevel) {
            if (engine::GameObject* g = engine::GameObject::Find(Objects::gamePlayScript))
                if (auto* mission = g->getComponent<GamePlayScript>()) {
                    mission->SetDamage();
                    hurt = true;
                }
        }
        if (hurt) HitFlash::FlashScreen();
    }
    enemyFireTime->startTimer();
    // Replaces the StartBeginTime period that Start gave this timer. The count must also return to
    // 0, or the next burst would end on its first shot.
    enemyFireTime->period = StartTimeDelay;
    toggleCount = 0;
}

void EnemyFiring::startFireDelay() {
    if (enemyFireTime) enemyFireTime->startTimer();
}

void EnemyFiring::stopTimers() {
    if (enemyFireTime) enemyFireTime->stopTimer();
    if (FiringTime) FiringTime->stopTimer();
}

}  // namespace game
