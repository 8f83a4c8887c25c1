/*
 * Handles a character's melee actions, incoming blows and pick-up hint. Inputs arrive as method
 * calls, from the keys read in Update or by registered name, and pass on as messages to the
 * character's own object. The trigger callbacks maintain the one collectable in reach, which
 * Interact uses and showHint displays. Attacks and blocked blows spend stamina and set a pause
 * before it recovers. Death stops attacks, blocking, pick-ups and further damage.
 */
#include "charkit/CharacterMelee.h"

#include "charkit/CollectableMelee.h"
#include "charkit/MeleeEquipmentManager.h"
#include "charkit/MeleeShield.h"
#include "charkit/MeleeWeapon.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace game {

GHOSTLINE_REFLECT(CharacterMelee, t) {
    t.field("maxHealth", &CharacterMelee::maxHealth)
        .field("health", &CharacterMelee::health)
        .field("maxStamina", &CharacterMelee::maxStamina)
        .field("stamina", &CharacterMelee::stamina)
        .field("staminaRecovery", &CharacterMelee::staminaRecovery)
        .field("attackState", &CharacterMelee::attackState)
        .field("hitState", &CharacterMelee::hitState)
        .field("recoilState", &CharacterMelee::recoilState)
        .field("blockState", &CharacterMelee::blockState)
        .field("deathState", &CharacterMelee::deathState)
        .field("pickupHint", &CharacterMelee::pickupHint)
        .field("pickupHintText", &CharacterMelee::pickupHintText)
        .field("keyboard", &CharacterMelee::keyboard)
        .field("isAttacking", &CharacterMelee::isAttacking)
        .field("isBlocking", &CharacterMelee::isBlocking)
        .field("isDead", &CharacterMelee::isDead)
        .field("isRagdolled", &CharacterMelee::isRagdolled)
        .field("lastRecoil", &CharacterMelee::lastRecoil)
        .op("Interact", &CharacterMelee::Interact)
        .op("Attack", &CharacterMelee::Attack)
        .op("StartDefense", &CharacterMelee::StartDefense)
        .op("StopDefense", &CharacterMelee::StopDefense)
        .op("ToggleDefense", &CharacterMelee::ToggleDefense)
        .op("DropWeapon", &CharacterMelee::DropWeapon)
        .op("DropShield", &CharacterMelee::DropShield)
        .op("LockOn", &CharacterMelee::LockOn)
        .op("NextTarget", &CharacterMelee::NextTarget)
        .op("TakeDamage", &CharacterMelee::TakeDamage)
        .op("TriggerRecoil", &CharacterMelee::TriggerRecoil)
        .op("OnAttackEnter", &CharacterMelee::OnAttackEnter)
        .op("OnAttackExit", &CharacterMelee::OnAttackExit);
}

void CharacterMelee::Awake() {
    tpc_ = gameObject().getComponent<engine::ThirdPersonController>();
    animator_ = gameObject().getComponent<engine::Animator>();
    // Stays -1 when there is no animator, and setBlocking then leaves the animator alone.
    if (engine::Animator* a = animator_.get()) blockParam_ = a->parameterIndex("block");
    showHint();
}

MeleeEquipmentManager* CharacterMelee::manager() const { return gameObject().getComponent<MeleeEquipmentManager>(); }

// With a ThirdPersonController its values are the only ones used; the fields here are then neither
// read nor written by these accessors.
float CharacterMelee::startingHealth() const { return tpc_ ? tpc_->maxHealth : maxHealth; }
float CharacterMelee::currentHealth() const { return tpc_ ? tpc_->currentHealth : health; }
void CharacterMelee::setCurrentHealth(float value) {
    if (tpc_) tpc_->currentHealth = value;
    else health = value;
}
float CharacterMelee::currentStamina() const { return tpc_ ? tpc_->currentStamina : stamina; }
void CharacterMelee::setStamina(float value) {
    if (tpc_) tpc_->currentStamina = value;
    else stamina = value;
}

void CharacterMelee::setBlocking(bool on) {
    isBlocking = on;
    if (engine::Animator* a = animator_.get(); a && blockParam_ >= 0) a->SetBool(blockParam_, on);
}

void CharacterMelee::play(const std::string& state) {
    if (engine::Animator* a = animator_.get(); a && a->hasState(state)) a->Play(state);
}

void CharacterMelee::showHint() {
    CollectableMelee* item = reach_.get();
    // The text is written only when there is an item; otherwise the old message stays in the
    // hidden hint.
    if (pickupHintText && item) pickupHintText->text = item->message;
    if (pickupHint && pickupHint->activeSelf() != (item != nullptr)) pickupHint->SetActive(item != nullptr);
}

void CharacterMelee::Interact() {
    CollectableMelee* item = reach_.get();
    if (!item || isDead || !item->_meleeItem) return;
    // The kind of item decides the message: a shield goes to the shield handler, anything else is
    // treated as a weapon.
    bool shield = dynamic_cast<MeleeShield*>(item->_meleeItem.get()) != nullptr;
    gameObject().SendMessage(shield ? "SetShieldHandler" : "SetWeaponHandler", engine::ObjectArg{item->gameObject().id()});
    // Taken up (its pick-up sphere is off now): no longer in reach.
    if (item->_sphere && !item->_sphere->enabled()) reach_.reset();
    showHint();
}

void CharacterMelee::Attack() {
    MeleeEquipmentManager* m = manager();
    MeleeWeapon* w = m ? m->currentMeleeWeapon.get() : nullptr;
    // Stamina equal to the cost is enough. A running attack blocks a new one, so holding or
    // repeating the input cannot charge stamina twice.
    if (!w || isDead || isAttacking || currentStamina() < w->staminaCost) return;
    setStamina(currentStamina() - w->staminaCost);
    staminaPause_ = w->staminaRecoveryDelay;
    isAttacking = true;  // until the attack state says otherwise (OnAttackExit)
    play(attackState);
}

void CharacterMelee::DropWeapon() {
    if (MeleeEquipmentManager* m = manager(); m && m->currentMeleeWeapon) gameObject().SendMessage("DropWeapon");
}

void CharacterMelee::DropShield() {
    if (MeleeEquipmentManager* m = manager(); m && m->currentMeleeShield) gameObject().SendMessage("DropShield");
}

void CharacterMelee::LockOn() {
    // The flag is this component's own record of the wanted state; the message carries the new
    // value, not a toggle.
    lockedOn_ = !lockedOn_;
    gameObject().SendMessage("UpdateLockOn", lockedOn_);
}

void CharacterMelee::NextTarget() { gameObject().SendMessage("ChangeTarget", int32_t{1}); }

void CharacterMelee::TakeDamage(const Damage& damage) {
    if (isDead) return;
    MeleeEquipmentManager* m = manager();
    MeleeShield* shield = m ? m->currentMeleeShield.get() : nullptr;
    float value = static_cast<float>(damage.value);
    // A block needs every condition at once: guard raised, shield held, a blow that respects
    // defense, a sender inside the shield's arc, and stamina strictly above the damage. With 25
    // stamina, a blow of 25 gets through.
    bool blocked = isBlocking && shield && !damage.ignoreDefense && shield->AttackInDefenseRange(damage.sender.get()) &&
                   currentStamina() > value;
    if (blocked) {
        setStamina(std::max(0.0f, currentStamina() - value));
        staminaPause_ = shield->staminaRecoveryDelay;
        // The shield's level softens the defender's recoil and, below, strengthens the attacker's.
        // Blow 3 against shield 1 gives 2 here and 4 for the sender. Blow 1 against shield 3 gives
        // -2, which TriggerRecoil ignores.
        int32_t own = static_cast<int32_t>(damage.recoil_id) - static_cast<int32_t>(shield->Recoil_ID);
        gameObject().SendMessage("TriggerRecoil", own);
        if (shield->breakAttack && damage.sender)
            damage.sender->SendMessage("TriggerRecoil",
                                       static_cast<int32_t>(damage.recoil_id) + static_cast<int32_t>(shield->Recoil_ID));
        // The absorbed part is cut to a whole number, so the remainder goes to health: a blow of
        // 25 at rate 50 absorbs 12 and costs 13.
        int32_t absorbed = static_cast<int32_t>(value * shield->defenseRate / 100.0f);
        setCurrentHealth(currentHealth() - static_cast<float>(damage.value - absorbed));
    } else {
        setCurrentHealth(currentHealth() - value);
        play(hitState);
    }
    // Tested after both branches, since a blocked blow can kill too. Health is not held at zero,
    // hence the comparison with <=.
    if (currentHealth() <= 0) {
        isDead = true;
        setBlocking(false);
        // Played after hitState, so the death state is the last one requested.
        play(deathState);
        // Death asks for the ragdoll whatever the blow says; a survivor gets it only when the blow
        // has activeRagdoll set.
        gameObject().SendMessage("ActivateRagdoll");
    } else if (damage.activeRagdoll) {
        gameObject().SendMessage("ActivateRagdoll");
    }
}

void CharacterMelee::TriggerRecoil(int32_t level) {
    if (level < 0 || isDead) return;  // a shield stronger than the blow leaves no recoil
    lastRecoil = level;
    // A recoil cuts the attack short, so the flag is cleared here without waiting for
    // OnAttackExit.
    isAttacking = false;
    play(recoilState);
}

void CharacterMelee::Update() {
    float dt = engine::Time::deltaTime();
    // Recovery starts on the frame after the pause reaches zero, and only for a character without
    // a controller. At 20 per second, a frame of 0.02 s adds 0.4.
    if (staminaPause_ > 0) staminaPause_ = std::max(0.0f, staminaPause_ - dt);
    else if (!tpc_ && stamina < maxStamina) stamina = std::min(maxStamina, stamina + staminaRecovery * dt);
    // An item can stop being collectable while the character stands in it, for example when its
    // sphere is switched off, so this is checked every frame and not left to OnTriggerExit.
    if (CollectableMelee* item = reach_.get(); item && (!item->_sphere || !item->_sphere->enabled())) {
        reach_.reset();
        showHint();
    }
    if (!keyboard) return;
    using engine::KeyCode;
    if (engine::Input::getKeyDown(KeyCode::E)) Interact();
    if (engine::Input::getKeyDown(KeyCode::F)) Attack();
    if (engine::Input::getKeyDown(KeyCode::Q)) StartDefense();
    if (engine::Input::getKeyUp(KeyCode::Q)) StopDefense();
    if (engine::Input::getKeyDown(KeyCode::G)) DropWeapon();
    if (engine::Input::getKeyDown(KeyCode::H)) DropShield();
    if (engine::Input::getKeyDown(KeyCode::R)) LockOn();
    if (engine::Input::getKeyDown(KeyCode::T)) NextTarget();
}

void CharacterMelee::OnTriggerStay(engine::Collider& other) {
    // The first item found keeps its place until it is left or taken. As this is the Stay
    // callback, another item still overlapped is picked up afterwards.
    if (reach_) return;
    auto* item = other.gameObject().getComponent<CollectableMelee>();
    // Only the item's pick-up sphere counts, not its solid collider.
    if (!item || item->_sphere.get() != &other) return;
    reach_ = item;
    showHint();
}

void CharacterMelee::OnTriggerExit(engine::Collider& other) {
    // Leaving some other collider must not clear the item in reach.
    if (CollectableMelee* item = reach_.get(); item && item->_sphere.get() == &other) {
        reach_.reset();
        showHint();
    }
}

}  // namespace game
