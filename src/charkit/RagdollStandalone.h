#pragma once
// RagdollStandalone: a character-like target without a controller of its own (a practice
// dummy). It takes melee damage and offers the character interface that the kit's ragdoll
// works with: going limp hands the body to the ragdoll's parts, getting up takes it back.
#include "charkit/Damage.h"
#include "platform/kits/CharacterInterface.h"
#include "platform/scene/Component.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class RagdollStandalone final : public engine::Component, public engine::ICharacter {
    GHOSTLINE_COMPONENT(RagdollStandalone, engine::Component)
public:
    float startHealth = 100;
    float health = 100;  ///< current health (scene name "currentHealth")
    bool isRagdolled = false;
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::CapsuleCollider> _capsuleCollider;

    float startingHealth() const override { return startHealth; }
    float currentHealth() const override { return health; }
    void setCurrentHealth(float value) override { health = value; }
    bool ragdolled() const override { return isRagdolled; }
    void setRagdolled(bool value) override { isRagdolled = value; }

    /// "TakeDamage": health falls by the damage (no floor); activeRagdoll makes it limp.
    void TakeDamage(const Damage& damage);
    void EnableRagdoll() override;
    void RagdollGettingUp() override;
    void ResetRagdoll() override;

    void Start() override;
};

}  // namespace game
