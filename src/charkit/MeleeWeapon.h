#pragma once
// MeleeWeapon: a sword or club with three hit boxes along its blade (top, center,
// bottom). Its attack window is opened and closed by the wielder's equipment manager;
// the manager turns box contacts into damage and recoil.
#include "charkit/Damage.h"
#include "charkit/HitProperties.h"
#include "charkit/MeleeItem.h"
#include "platform/kits/HitBox.h"

#include <cstdint>

namespace engine {
class BoxCollider;
}

namespace game {

/// Shares of the weapon's damage, in percent, dealt by its top and center boxes.
struct DamagePercentage {
    float Top = 30;
    float Center = 70;
    GHOSTLINE_RECORD(DamagePercentage)
};

class MeleeWeapon final : public MeleeItem, public engine::MeleeHitSource {
    GHOSTLINE_COMPONENT(MeleeWeapon, MeleeItem)
public:
    int32_t ATK_ID = 0;       ///< attack animation set
    int32_t MoveSet_ID = 0;   ///< movement animation set
    Damage damage;            ///< value, ignoreDefense and activeRagdoll count; the rest is per hit
    DamagePercentage damagePercentage;
    float staminaCost = 30;           ///< stamina per attack
    float staminaRecoveryDelay = 1;   ///< seconds
    float centerSize = 1, centerPos = 0;  ///< hit-box layout values
    engine::Ref<engine::BoxCollider> top, bottom, center;
    HitProperties hitProperties;
    engine::Ref<engine::HitBox> hitTop, hitBotton, hitCenter;
    bool lockHitBox = true;

    bool isActive() const { return active; }
    /// Finds the hit boxes on top, bottom and center, gives them their zones and makes
    /// this weapon their controller.
    void Init();

    bool hitSourceActive() const override { return isActive(); }
    bool damagesTag(std::string_view tag) const override;
    int32_t recoilLayers() const override { return hitProperties.hitRecoilLayer; }
};

}  // namespace game
