#pragma once
// MeleeShield: a shield held on the left lower arm. The wielder's controller asks it
// whether an attacker stands inside its defence arc and, on a block, how much it absorbs.
#include "charkit/Damage.h"
#include "charkit/MeleeItem.h"

#include <cstdint>

namespace game {

class MeleeShield final : public MeleeItem {
    GHOSTLINE_COMPONENT(MeleeShield, MeleeItem)
public:
    int32_t MoveSet_ID = 0;          ///< blocking animation set
    game::Recoil_ID Recoil_ID = game::Recoil_ID::low;
    float defenseRate = 100;         ///< percent of a blocked hit's damage absorbed
    float defenseRange = 90;         ///< degrees each side of the wielder's forward
    float staminaRecoveryDelay = 1;  ///< seconds of stamina pause after a block
    bool breakAttack = false;        ///< a blocked attack recoils the attacker
    engine::Ref<engine::GameObject> root;  ///< the wielder, set by Init

    /// root := the object of the nearest equipment manager on the shield or above.
    void Init();
    /// The attacker stands within defenseRange degrees of root's forward, either side.
    bool AttackInDefenseRange(engine::GameObject* attacker) const;
};

}  // namespace game
