#pragma once
// CharacterMelee: the controller kit's melee side of a character, beside its
// ThirdPersonController (whose health and stamina it uses; a character without one keeps
// its own), MeleeEquipmentManager, Animator and HumanoidBody. It shows the pick-up hint at
// a collectable in reach and turns the inputs into the manager's messages (pick up, drop,
// attack, block, lock on), takes "TakeDamage" (blocking with the held shield inside its
// arc), plays hit, recoil and death reactions, and is the character interface of the
// health bar and the ragdoll.
//
// Keys on the desktop: E picks up, F attacks, Q blocks while held, G / H drop the weapon
// / shield, R locks on (again: releases), T changes the target.
#include "charkit/Damage.h"
#include "platform/kits/CharacterInterface.h"
#include "platform/scene/Component.h"

#include <string>

namespace engine {
class Animator;
class Text;
class ThirdPersonController;
}  // namespace engine

namespace game {

class CollectableMelee;
class MeleeEquipmentManager;

class CharacterMelee final : public engine::Component, public engine::ICharacter {
    GHOSTLINE_COMPONENT(CharacterMelee, engine::Component)
public:
    // Health and stamina of a character without a ThirdPersonController.
    float maxHealth = 100, health = 100;
    float maxStamina = 100, stamina = 100;
    float staminaRecovery = 20;  ///< per second, once the stamina pause is over
    /// Animator states played for the reactions (skipped when the controller lacks one).
    std::string attackState = "Attack";
    std::string hitState = "Hit";
    std::string recoilState = "Recoil";
    std::string blockState = "Block";
    std::string deathState = "Death";
    /// Shown with the collectable's message while one is in reach.
    engine::Ref<engine::GameObject> pickupHint;
    engine::Ref<engine::Text> pickupHintText;
    bool keyboard = true;  ///< read the desktop keys

    bool isAttacking = false;
    bool isBlocking = false;
    bool isDead = false;
    bool isRagdolled = false;
    int32_t lastRecoil = -1;  ///< strength of the last recoil reaction played

    // ---- inputs (buttons, keys) ------------------------------------------------------
    void Interact();
    void Attack();
    void StartDefense() { setBlocking(!isDead); }
    void StopDefense() { setBlocking(false); }
    void ToggleDefense() { setBlocking(!isBlocking && !isDead); }
    void DropWeapon();
    void DropShield();
    void LockOn();
    void NextTarget();

    // ---- messages ---------------------------------------------------------------------
    void TakeDamage(const Damage& damage);
    void TriggerRecoil(int32_t level);
    void OnAttackEnter() { isAttacking = true; }
    void OnAttackExit() { isAttacking = false; }

    CollectableMelee* itemInReach() const { return reach_.get(); }
    float currentStamina() const;

    // ---- character interface ------------------------------------------------------------
    float startingHealth() const override;
    float currentHealth() const override;
    void setCurrentHealth(float value) override;
    bool ragdolled() const override { return isRagdolled; }
    void setRagdolled(bool value) override { isRagdolled = value; }
    void EnableRagdoll() override { isRagdolled = true; }
    void RagdollGettingUp() override {}
    void ResetRagdoll() override { isRagdolled = false; }

    void Awake() override;
    void Update() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void setStamina(float value);
    /// Also holds the animator's "block" parameter, when it has one, to the same value.
    void setBlocking(bool on);
    void play(const std::string& state);
    void showHint();
    MeleeEquipmentManager* manager() const;
    engine::Ref<engine::ThirdPersonController> tpc_;
    engine::Ref<engine::Animator> animator_;
    engine::Ref<CollectableMelee> reach_;
    float staminaPause_ = 0;  ///< seconds left before stamina recovers
    bool lockedOn_ = false;
    int32_t blockParam_ = -1;
};

}  // namespace game
