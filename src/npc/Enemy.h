#pragma once
// Enemy: a guard. Holds its health and the two flags every guard-related component reads
// (`isDead`: dead or otherwise out of play; `isFiringStart`: told to fire), switches the
// guard's animator parameters, turns the guard toward its target while it fires, pauses
// and resumes its patrol (the hoMove on the same object) and carries out its death.
//
// The guard object also carries its EnemyFiring, an Animator with the bool parameters
// "walk", "idle", "run", "fire", "check", "lookingAround", "simpleIdle", "aim" and
// "dead", an AudioSource and a Rigidbody (kinematic until death); its eye (EnemyRayCast)
// is a direct child.
//
// Out of play is for good: once `isDead` is set nothing clears it. When
// GameConstants.isPlayerVisible becomes true, every guard still in play stops its patrol
// and aims at the agent in its next Update. The operations may be called from any hook,
// trigger callback or waypoint message.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class hoMove;
class EnemyFiring;

/// A guard's starting posture.
enum class EnemyType : int32_t { walking = 0, idle = 1, running = 2, firing = 3 };
GHOSTLINE_ENUM(EnemyType, {"walking", 0}, {"idle", 1}, {"running", 2}, {"firing", 3})

class Enemy : public engine::Component {
    GHOSTLINE_COMPONENT(Enemy, engine::Component)
public:
    /// Seconds from death until the guard's object is destroyed.
    static constexpr float kRemoveAfterDeath = 15;
    /// Seconds a guard rests in the stay sequence.
    static constexpr float kStayTime = 5;
    /// Animator playback speed while firing.
    static constexpr float kFiringAnimatorSpeed = 0.7f;

    engine::Ref<engine::Animator> enemyAnimator_Component;
    /// Taken from the guard's own object on the first frame.
    engine::Ref<engine::AudioSource> policeAudioSource_Component;
    /// Taken from the guard's own object on the first frame.
    engine::Ref<hoMove> myHomove;
    /// Optional marker turned to face the agent every frame; hidden at death.
    engine::Ref<engine::GameObject> enemyTargetPoint;
    EnemyType enemyType = EnemyType::walking;
    /// The agent.
    engine::Ref<engine::Transform> player;
    float maxHealth = 100;
    /// Set from maxHealth on the first frame.
    float currentHealth = 0;
    bool isFiringStart = false;
    bool isDead = false;
    engine::AssetRef<engine::AudioClip> death_Sound;
    /// The object with the body hit volume (the guard's own object in the prefab).
    engine::Ref<engine::GameObject> bodyCollider;
    /// The object with the head hit volume.
    engine::Ref<engine::GameObject> headCollider;
    /// The two rest animations of the stay sequence.
    std::vector<std::string> animationName{"simpleIdle", "idle"};
    /// The guard's detection volume; switched off at death.
    engine::Ref<engine::GameObject> playerDetectionCollider;
    /// The rescued agent of level 9, the guard's firing target there.
    engine::Ref<engine::Transform> prisonAgent;

    void Start() override;
    void Update() override;
    /// Turns the target marker (every frame, after the eyes have looked).
    void LateUpdate() override;

    /// Told to fire (a trigger zone, the rescued agent, the end of a one-way path).
    void NowFiring();
    /// Stood down: stops the gunfire and takes the guard out of play.
    void StopFiring();
    /// The agent was seen: stop the patrol, face the agent once and aim (once per guard).
    void NowLookAtPlayer();
    /// Dies: hit volumes (the bones' too) and detection volume off, death animation and
    /// sound, the body left to physics ("ActivateRagdoll" to the guard's object), the object
    /// destroyed kRemoveAfterDeath seconds later. Runs once.
    void Death();
    void DoDemage(float demageAmount);
    /// Takes effect only before the guard's first frame.
    void Set_Health(float newHealth);
    float Get_Health() const { return currentHealth; }
    /// Rests for kStayTime seconds (for waypoint messages): patrol paused, a rest
    /// animation on, then back to walking if still in play.
    void StayForSomeTime();

private:
    engine::Sequence EnemyStayDelay();
    void setBool(const char* parameter, bool on);
    /// "walk", "run", "fire", "check", "lookingAround" and "simpleIdle" off.
    void clearMotionStates();
    void stopPatrol();
    EnemyFiring* firing() const;

    bool deathDone_ = false;
};

}  // namespace game
