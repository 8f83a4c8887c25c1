/*
 * Finds the shield's wielder through the equipment manager above it, then judges attackers by
 * their bearing from that wielder, so Init must find a root before any attack can count as in
 * range.
 */
#include "charkit/MeleeShield.h"

#include "charkit/MeleeEquipmentManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace game {

GHOSTLINE_REFLECT(MeleeShield, t) {
    t.field("MoveSet_ID", &MeleeShield::MoveSet_ID)
        .field("Recoil_ID", &MeleeShield::Recoil_ID)
        .field("defenseRate", &MeleeShield::defenseRate)
        .field("defenseRange", &MeleeShield::defenseRange)
        .field("staminaRecoveryDelay", &MeleeShield::staminaRecoveryDelay)
        .field("breakAttack", &MeleeShield::breakAttack)
        .field("root", &MeleeShield::root)
        .op("Init", &MeleeShield::Init);
}

void MeleeShield::Init() {
    if (auto* m = gameObject().getComponentInParent<MeleeEquipmentManager>()) root = &m->gameObject();
}

bool MeleeShield::AttackInDefenseRange(engine::GameObject* attacker) const {
    if (!attacker || !root) return false;
    engine::Vec3 local = root->transform().InverseTransformPoint(attacker->transform().position());
    // Height is ignored: the bearing is 0 straight ahead and positive towards local x. With
    // defenseRange 90, local (1, 0, 1) gives 45 and passes, while (1, 0, -1) gives 135 and fails.
    float angle = std::atan2(local.x, local.z) * 57.29578f;
    return angle >= -defenseRange && angle <= defenseRange;
}

}  // namespace game
