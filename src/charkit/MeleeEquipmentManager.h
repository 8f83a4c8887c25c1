#pragma once
// MeleeEquipmentManager: one per character, beside its Animator and HumanoidBody. It
// takes weapons and shields up onto the attachment points of the skeleton, drops them,
// keeps the attack window that the attack states open and close, turns hit-box contacts
// into "TakeDamage" messages (once per collider and zone in a window) and recoils a swing
// that strikes blocking geometry.
//
// Everything arrives as object messages (no receiver needed) from the controller, the
// attack states and the hit boxes, on the main thread.
#include "charkit/Damage.h"
#include "charkit/HitProperties.h"
#include "platform/kits/HitBox.h"
#include "platform/kits/HumanoidBody.h"
#include "platform/scene/Component.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class CollectableMelee;
class MeleeShield;
class MeleeWeapon;

class MeleeEquipmentManager final : public engine::Component {
    GHOSTLINE_COMPONENT(MeleeEquipmentManager, engine::Component)
public:
    HitProperties hitProperts;
    /// Attachment points, named like a collectable's `handler`: weapon points under the
    /// right hand, shield points under the left lower arm.
    std::vector<engine::Ref<engine::GameObject>> weaponHandlers;
    engine::Ref<MeleeWeapon> currentMeleeWeapon;
    engine::Ref<MeleeShield> currentMeleeShield;
    bool changeWeapon = false;  ///< a pick-up is under way; further requests are refused
    engine::Ref<CollectableMelee> currentCollectableShield;
    engine::Ref<CollectableMelee> currentCollectableWeapon;
    bool inAttack = false;
    Recoil_ID currentRecoilLevel = Recoil_ID::low;
    std::vector<engine::Ref<engine::Collider>> hitTopColliders, hitCenterColliders, hitBottomColliders;
    engine::Ref<engine::Transform> bodyCenter;  ///< the spine bone

    void SetMeleeWeapon(engine::HumanBodyBones bone);
    void SetMeleeShield(engine::HumanBodyBones bone);
    void SetWeaponHandler(CollectableMelee* item);
    void SetShieldHandler(CollectableMelee* item);
    void DropWeapon();
    void DropShield();
    void SetInAttack(bool value);
    void SetRecoilLevel(Recoil_ID level) { currentRecoilLevel = level; }
    void ClearHitColliders();
    void OnDamageHit(const engine::HitInfo& hit);
    void TryApplyDamage(engine::Collider* other, Damage damage, engine::HitBoxArea zone);
    void OnRecoilHit(const engine::HitInfo& hit);

    void Start() override;

private:
    // Message forms: the collectable arrives as its object, the recoil level as its number.
    void setWeaponHandlerOf(engine::GameObject* item);
    void setShieldHandlerOf(engine::GameObject* item);
    void setRecoilLevelNumber(int32_t level) { SetRecoilLevel(static_cast<Recoil_ID>(level)); }
    engine::Transform* bone(engine::HumanBodyBones b) const;
    /// Starts a pick-up: the item's attachment point, or nullptr (refused or missing).
    engine::Transform* claimPoint(CollectableMelee* item);
    static void mount(CollectableMelee& item, engine::Transform& point);
    void drop(engine::Ref<CollectableMelee>& collectable);
};

}  // namespace game
