/*
 * Keeps a dummy's health and switches its main body between normal physics and ragdoll control. A
 * hit lowers health, updates the floating bars and may send the message that asks for a ragdoll.
 * EnableRagdoll then takes the capsule and rigidbody out of play, RagdollGettingUp restores them,
 * and ResetRagdoll clears the flag as a separate last step.
 */
#include "charkit/RagdollStandalone.h"

#include "charkit/SpriteHealth.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(RagdollStandalone, t) {
    t.field("startHealth", &RagdollStandalone::startHealth)
        .field("currentHealth", &RagdollStandalone::health)
        .field("ragdolled", &RagdollStandalone::isRagdolled)
        .op("TakeDamage", &RagdollStandalone::TakeDamage)
        .op("EnableRagdoll", &RagdollStandalone::EnableRagdoll)
        .op("RagdollGettingUp", &RagdollStandalone::RagdollGettingUp)
        .op("ResetRagdoll", &RagdollStandalone::ResetRagdoll);
}

void RagdollStandalone::Start() {
    // Replaces whatever currentHealth the scene held, so startHealth alone decides the health at
    // start.
    health = startHealth;
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->updateMode = engine::AnimationUpdateMode::AnimatePhysics;
    _rigidbody = gameObject().getComponent<engine::Rigidbody>();
    _capsuleCollider = gameObject().getComponent<engine::CapsuleCollider>();
}

void RagdollStandalone::TakeDamage(const Damage& damage) {
    health -= static_cast<float>(damage.value);
    // The dummy's floating bars show the hit, as a controlled character's own do.
    for (SpriteHealth* bar : gameObject().getComponentsInChildren<SpriteHealth>()) bar->Damage(static_cast<float>(damage.value));
    if (damage.activeRagdoll) gameObject().SendMessage("ActivateRagdoll");
}

void RagdollStandalone::EnableRagdoll() {
    isRagdolled = true;
    // With the capsule off and the rigidbody kinematic, the main body neither collides through
    // that capsule nor falls under gravity while the ragdoll's parts move. Either component may be
    // absent.
    if (_capsuleCollider) _capsuleCollider->setEnabled(false);
    if (_rigidbody) {
        _rigidbody->useGravity = false;
        _rigidbody->isKinematic = true;
    }
}

// Undoes the physics changes of EnableRagdoll but leaves isRagdolled true, so the dummy still
// reports itself as ragdolled until ResetRagdoll.
void RagdollStandalone::RagdollGettingUp() {
    if (_rigidbody) {
        _rigidbody->useGravity = true;
        _rigidbody->isKinematic = false;
    }
    if (_capsuleCollider) _capsuleCollider->setEnabled(true);
}

void RagdollStandalone::ResetRagdoll() { isRagdolled = false; }

}  // namespace game
