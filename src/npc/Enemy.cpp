#include "npc/Enemy.h"

#include "core/GameConstants.h"
#include "npc/EnemyColliderDetection.h"
#include "npc/EnemyFiring.h"
#include "npc/hoMove.h"
#include "platform/kits/BoneHitBox.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

namespace game {

GHOSTLINE_REFLECT(Enemy, t) {
    t.field("enemyAnimator_Component", &Enemy::enemyAnimator_Component)
        .field("policeAudioSource_Component", &Enemy::policeAudioSource_Component)
        .field("myHomove", &Enemy::myHomove)
        .field("enemyTargetPoint", &Enemy::enemyTargetPoint)
        .field("enemyType", &Enemy::enemyType)
        .field("player", &Enemy::player)
        .field("maxHealth", &Enemy::maxHealth)
        .field("currentHealth", &Enemy::currentHealth)
        .field("isFiringStart", &Enemy::isFiringStart)
        .field("isDead", &Enemy::isDead)
        .field("death_Sound", &Enemy::death_Sound)
        .field("bodyCollider", &Enemy::bodyCollider)
        .field("headCollider", &Enemy::headCollider)
        .field("animationName", &Enemy::animationName)
        .field("playerDetectionCollider", &Enemy::playerDetectionCollider)
        .field("prisonAgent", &Enemy::prisonAgent)
        .op("NowFiring", &Enemy::NowFiring)
        .op("StopFiring", &Enemy::StopFiring)
        .op("NowLookAtPlayer", &Enemy::NowLookAtPlayer)
        .op("Death", &Enemy::Death)
        .op("DoDemage", &Enemy::DoDemage)
        .op("Set_Health", &Enemy::Set_Health)
        .op("StayForSomeTime", &Enemy::StayForSomeTime);
}

void Enemy::Start() {
    policeAudioSource_Component = getComponent<engine::AudioSource>();
    if (!policeAudioSource_Component)
        engine::Debug::log("there is no AudioSource Component attached to: " + name());
    myHomove = getComponent<hoMove>();
    if (!myHomove) engine::Debug::log("there is no homove Component attached to: " + name());
    currentHealth = maxHealth;
    switch (enemyType) {
        case EnemyType::walking: setBool("walk", true); break;
        case EnemyType::idle: setBool("idle", true); break;
        case EnemyType::running: setBool("run", true); break;
        // A firing guard waits with "idle" until it is told to fire.
        case EnemyType::firing: setBool("idle", true); break;
    }
}

void Enemy::Update() {
    if (GameConstants::isPlayerVisible && !isDead) NowLookAtPlayer();
}

void Enemy::LateUpdate() {
    // The firing guard and the marker turn after every eye has cast its ray: a transform
    // moved between two rays makes the second one bring the physics world up to date
    // again, and with every guard turning in Update that would happen once per guard per
    // frame. The eyes then look along the turn of the frame before.
    if (isFiringStart && !isDead) {
        engine::Transform* target = GameConstants::LevelNo == GameConstants::kRescueLevel ? prisonAgent.get() : player.get();
        if (target) transform().LookAt(target->position());
    }
    if (enemyTargetPoint && player) enemyTargetPoint->transform().LookAt(player->position());
}

// ---- orders -------------------------------------------------------------------------------

void Enemy::NowFiring() {
    setBool("fire", true);
    if (enemyAnimator_Component) enemyAnimator_Component->speed = kFiringAnimatorSpeed;
    isFiringStart = true;
    if (EnemyFiring* f = firing()) f->startFireDelay();
}

void Enemy::StopFiring() {
    engine::Debug::log("yes");
    if (EnemyFiring* f = firing()) f->stopTimers();
    isFiringStart = false;
    isDead = true;
    setBool("idle", true);
    setBool("fire", false);
    const bool fire = enemyAnimator_Component && enemyAnimator_Component->GetBool("fire");
    engine::Debug::log(std::string("current animation name: ") + (fire ? "True" : "False"));
}

void Enemy::NowLookAtPlayer() {
    engine::Debug::log("enemy is going to look at player");
    isDead = true;
    stopPatrol();
    if (player) transform().LookAt(player->position());
    clearMotionStates();
    setBool("idle", true);
    setBool("aim", true);
}

void Enemy::Death() {
    // Two hits in one physics step can both find the hit volume still there (its removal
    // takes effect at the end of the frame): the guard dies once.
    if (deathDone_) return;
    deathDone_ = true;
    if (playerDetectionCollider) playerDetectionCollider->SetActive(false);
    if (bodyCollider)
        if (auto* hit = bodyCollider->getComponent<EnemyColliderDetection>()) engine::Destroy(hit);
    // A head volume on a bone of the guard's body keeps its object (that would tear the
    // head off the falling body); it only stops taking hits, like every other bone's.
    if (headCollider)
        if (auto* hit = headCollider->getComponent<EnemyColliderDetection>()) {
            if (headCollider->getComponent<engine::BoneHitBox>()) engine::Destroy(hit);
            else engine::Destroy(&hit->gameObject());
        }
    for (EnemyColliderDetection* hit : gameObject().getComponentsInChildren<EnemyColliderDetection>(true))
        if (hit->enemyScript.get() == this) engine::Destroy(hit);
    if (GameConstants::LevelNo == GameConstants::kRescueLevel)
        if (EnemyFiring* f = firing()) f->stopTimers();
    isDead = true;
    stopPatrol();
    clearMotionStates();
    setBool("idle", true);
    setBool("dead", true);
    if (enemyTargetPoint) enemyTargetPoint->SetActive(false);
    if (policeAudioSource_Component) {
        policeAudioSource_Component->clip = death_Sound;
        policeAudioSource_Component->rolloffMode = engine::AudioRolloffMode::Linear;
        policeAudioSource_Component->Play();
    }
    if (auto* body = getComponent<engine::Rigidbody>()) body->isKinematic = false;
    // The body falls where the guard stood (a ragdoll on the guard hears this; none: the
    // death pose of the animator is all there is).
    gameObject().SendMessage("ActivateRagdoll");
    engine::Debug::log("Enemy is Dead: ");
    engine::Destroy(&gameObject(), kRemoveAfterDeath);
}

void Enemy::DoDemage(float demageAmount) { currentHealth -= demageAmount; }

void Enemy::Set_Health(float newHealth) { maxHealth = newHealth; }

void Enemy::StayForSomeTime() { startSequence(EnemyStayDelay(), "EnemyStayDelay"); }

engine::Sequence Enemy::EnemyStayDelay() {
    const auto rest = static_cast<size_t>(engine::Rng::range(0, 2));
    const bool hasRest = rest < animationName.size();
    if (!isDead) {
        if (myHomove) myHomove->Pause();
        setBool("walk", false);
        if (hasRest) setBool(animationName[rest].c_str(), true);
    }
    co_await engine::wait(kStayTime);
    if (isDead) co_return;
    if (hasRest && rest < animationName.size()) setBool(animationName[rest].c_str(), false);
    setBool("walk", true);
    if (myHomove) myHomove->Resume();
}

// ---- helpers ------------------------------------------------------------------------------

void Enemy::setBool(const char* parameter, bool on) {
    if (enemyAnimator_Component) enemyAnimator_Component->SetBool(parameter, on);
}

void Enemy::clearMotionStates() {
    for (const char* p : {"walk", "run", "fire", "check", "lookingAround", "simpleIdle"}) setBool(p, false);
}

void Enemy::stopPatrol() {
    if (!myHomove) return;
    myHomove->Stop();
    myHomove->setEnabled(false);
}

EnemyFiring* Enemy::firing() const { return getComponent<EnemyFiring>(); }

}  // namespace game
