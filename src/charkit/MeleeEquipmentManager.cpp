/*
 * Manages what a character holds and what its swings do. A pick-up claims an attachment point,
 * drops the old item, mounts the new one and then searches the bone again to refresh the current
 * references. During an attack, SetInAttack switches the weapon on and off, OnDamageHit scales the
 * damage by zone, and TryApplyDamage filters repeats through the hit lists before sending the
 * message. Closing the window empties those lists, so the next swing can hit the same colliders
 * again.
 */
#include "charkit/MeleeEquipmentManager.h"

#include "charkit/CollectableMelee.h"
#include "charkit/MeleeShield.h"
#include "charkit/MeleeWeapon.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace game {

using engine::HumanBodyBones;

GHOSTLINE_REFLECT(MeleeEquipmentManager, t) {
    t.field("hitProperts", &MeleeEquipmentManager::hitProperts)
        .field("weaponHandlers", &MeleeEquipmentManager::weaponHandlers)
        .field("currentMeleeWeapon", &MeleeEquipmentManager::currentMeleeWeapon)
        .field("currentMeleeShield", &MeleeEquipmentManager::currentMeleeShield)
        .field("changeWeapon", &MeleeEquipmentManager::changeWeapon)
        .field("currentCollectableShield", &MeleeEquipmentManager::currentCollectableShield)
        .field("currentCollectableWeapon", &MeleeEquipmentManager::currentCollectableWeapon)
        .field("inAttack", &MeleeEquipmentManager::inAttack)
        .field("currentRecoilLevel", &MeleeEquipmentManager::currentRecoilLevel)
        .field("hitTopColliders", &MeleeEquipmentManager::hitTopColliders)
        .field("hitCenterColliders", &MeleeEquipmentManager::hitCenterColliders)
        .field("hitBottomColliders", &MeleeEquipmentManager::hitBottomColliders)
        .field("bodyCenter", &MeleeEquipmentManager::bodyCenter)
        .op("SetWeaponHandler", &MeleeEquipmentManager::setWeaponHandlerOf)
        .op("SetShieldHandler", &MeleeEquipmentManager::setShieldHandlerOf)
        .op("DropWeapon", &MeleeEquipmentManager::DropWeapon)
        .op("DropShield", &MeleeEquipmentManager::DropShield)
        .op("SetInAttack", &MeleeEquipmentManager::SetInAttack)
        .op("SetRecoilLevel", &MeleeEquipmentManager::setRecoilLevelNumber)
        .op("ClearHitColliders", &MeleeEquipmentManager::ClearHitColliders)
        .op("OnDamageHit", &MeleeEquipmentManager::OnDamageHit)
        .op("OnRecoilHit", &MeleeEquipmentManager::OnRecoilHit);
}

void MeleeEquipmentManager::Start() {
    if (!gameObject().getComponent<engine::Animator>()) {
        // Without an Animator the component removes itself, and returning here skips the setup
        // below.
        gameObject().engine().Destroy(this);
        return;
    }
    bodyCenter = bone(HumanBodyBones::Spine);
    hitTopColliders.clear();
    hitCenterColliders.clear();
    hitBottomColliders.clear();
    // Items already placed under these bones in the scene are adopted here without a pick-up.
    SetMeleeWeapon(HumanBodyBones::RightHand);
    SetMeleeShield(HumanBodyBones::LeftLowerArm);
}

engine::Transform* MeleeEquipmentManager::bone(HumanBodyBones b) const {
    auto* body = gameObject().getComponent<engine::HumanoidBody>();
    return body ? body->GetBoneTransform(b) : nullptr;
}

// Reads the held weapon from the hierarchy below the bone, so an item must be parented there
// before this call. Finding nothing empties both references.
void MeleeEquipmentManager::SetMeleeWeapon(HumanBodyBones b) {
    engine::Transform* t = bone(b);
    if (!t) return;
    currentMeleeWeapon = t->gameObject().getComponentInChildren<MeleeWeapon>();
    currentCollectableWeapon = t->gameObject().getComponentInChildren<CollectableMelee>();
    if (MeleeWeapon* w = currentMeleeWeapon.get()) {
        w->Init();
        w->hitProperties = hitProperts;
    }
    // Ends the pick-up that claimPoint began, so new requests are accepted again.
    changeWeapon = false;
}

void MeleeEquipmentManager::SetMeleeShield(HumanBodyBones b) {
    engine::Transform* t = bone(b);
    if (!t) return;
    currentMeleeShield = t->gameObject().getComponentInChildren<MeleeShield>();
    currentCollectableShield = t->gameObject().getComponentInChildren<CollectableMelee>();
    if (MeleeShield* s = currentMeleeShield.get()) s->Init();
    changeWeapon = false;
}

// On success changeWeapon stays true, and the caller must finish through SetMeleeWeapon or
// SetMeleeShield to release it. The names must match exactly, and the first matching point wins.
engine::Transform* MeleeEquipmentManager::claimPoint(CollectableMelee* item) {
    if (changeWeapon || !item) return nullptr;
    changeWeapon = true;
    for (const engine::Ref<engine::GameObject>& h : weaponHandlers)
        if (h && h->name() == item->handler) return &h->transform();
    engine::Debug::log("Missing " + item->gameObject().name() +
                       " handler, please create and assign one at the MeleeWeaponManager");
    // A failed claim is released at once, or this item would block later pick-ups.
    changeWeapon = false;
    return nullptr;
}

void MeleeEquipmentManager::mount(CollectableMelee& item, engine::Transform& point) {
    item.transform().setPositionAndRotation(point.position(), point.rotation());
    item.transform().setParent(&point, true);
    // Held items are kinematic, so the item stays on its point instead of falling out of the hand.
    item.EnableMeleeItem();
}

void MeleeEquipmentManager::SetWeaponHandler(CollectableMelee* item) {
    // Claiming comes before dropping, so a refused or unmatched item leaves the current weapon in
    // the hand.
    engine::Transform* point = claimPoint(item);
    if (!point) return;
    // The old weapon must leave the hand before the search in SetMeleeWeapon, which could
    // otherwise find it instead of the new one.
    DropWeapon();
    mount(*item, *point);
    SetMeleeWeapon(HumanBodyBones::RightHand);
}

void MeleeEquipmentManager::SetShieldHandler(CollectableMelee* item) {
    engine::Transform* point = claimPoint(item);
    if (!point) return;
    DropShield();
    mount(*item, *point);
    SetMeleeShield(HumanBodyBones::LeftLowerArm);
}

void MeleeEquipmentManager::setWeaponHandlerOf(engine::GameObject* item) {
    if (item) SetWeaponHandler(item->getComponent<CollectableMelee>());
}

void MeleeEquipmentManager::setShieldHandlerOf(engine::GameObject* item) {
    if (item) SetShieldHandler(item->getComponent<CollectableMelee>());
}

// Takes the reference itself, not the item, so that it can empty the manager's own field. An empty
// reference makes this a no-op, so dropping with empty hands is harmless.
void MeleeEquipmentManager::drop(engine::Ref<CollectableMelee>& collectable) {
    CollectableMelee* item = collectable.get();
    if (!item) return;
    item->transform().setParent(nullptr, true);
    item->DisableMeleeItem();
    if (item->destroyOnDrop) gameObject().engine().Destroy(&item->gameObject());
    // Forget the dropped item: a later drop must not pull it off the ground again.
    collectable.reset();
}

void MeleeEquipmentManager::DropWeapon() {
    drop(currentCollectableWeapon);
    currentMeleeWeapon.reset();
}

void MeleeEquipmentManager::DropShield() {
    drop(currentCollectableShield);
    currentMeleeShield.reset();
}

void MeleeEquipmentManager::SetInAttack(bool value) {
    MeleeWeapon* w = currentMeleeWeapon.get();
    // Without a weapon the call changes nothing, neither the flag nor the hit lists.
    if (!w) return;
    inAttack = value;
    w->active = value;
    // Attack states repeat this call on every update, so the lists must survive a repeated true;
    // clearing them then would let one swing damage the same collider on each update.
    if (!value) ClearHitColliders();
}

void MeleeEquipmentManager::ClearHitColliders() {
    hitTopColliders.clear();
    hitCenterColliders.clear();
    hitBottomColliders.clear();
}

void MeleeEquipmentManager::OnDamageHit(const engine::HitInfo& hit) {
    MeleeWeapon* w = currentMeleeWeapon.get();
    if (!w) return;
    // Works on a copy, so the weapon keeps its full value for later hits while its other damage
    // settings travel along.
    Damage d(w->damage);
    float share;
    if (hit.hitBarPoint == engine::HitBoxArea::center) share = w->damagePercentage.Center;
    else if (hit.hitBarPoint == engine::HitBoxArea::top) share = w->damagePercentage.Top;
    else return;
    // The share is a percentage and the cast drops the fraction: 50 percent of 15 gives 7.
    d.value = static_cast<int32_t>(share * static_cast<float>(w->damage.value) / 100.0f);
    TryApplyDamage(hit.hitCollider.get(), d, hit.hitBarPoint);
}

void MeleeEquipmentManager::TryApplyDamage(engine::Collider* other, Damage damage, engine::HitBoxArea zone) {
    if (!other) return;
    // The sender and recoil level come from this character and the running attack, replacing
    // whatever the weapon's record held.
    damage.sender = &gameObject();
    damage.recoil_id = currentRecoilLevel;
    // Each zone has its own list: a collider touched three times by the centre and once by the top
    // in one window gets two messages, one per zone.
    auto& list = zone == engine::HitBoxArea::center ? hitCenterColliders : hitTopColliders;
    if (std::find(list.begin(), list.end(), engine::Ref<engine::Collider>(other)) != list.end()) return;
    list.push_back(other);
    other->gameObject().SendMessage("TakeDamage", engine::recordArg(damage));
}

void MeleeEquipmentManager::OnRecoilHit(const engine::HitInfo& hit) {
    if (!hitProperts.useRecoil || !inAttack) return;
    engine::Transform* from = bodyCenter.get();
    if (!from) return;
    engine::RaycastHit probe;
    // A thin sphere is cast from the spine along the character's facing, so geometry beside or
    // behind the character does not cause a recoil.
    bool blocked = engine::Physics::SphereCast(from->position(), 0.1f, transform().forward(), probe,
                                               hitProperts.recoilMaxDistance, hitProperts.hitRecoilLayer);
    // Both conditions are needed: the bottom zone must have made the contact, and the probe must
    // have found blocking geometry ahead.
    if (hit.hitBarPoint == engine::HitBoxArea::bottom && blocked) {
        gameObject().SendMessage("TriggerRecoil", int32_t{0});
        // Until SetInAttack sets the flag again, further contacts return at the first check and
        // trigger no second recoil.
        inAttack = false;
        ClearHitColliders();
    }
}

}  // namespace game
