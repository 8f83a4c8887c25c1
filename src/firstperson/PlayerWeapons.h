#pragma once
// PlayerWeapons: the first-person weapon manager on the weapon rig.
//
// For now this holds what the agent controller's switch to first person uses: the weapon
// objects by slot and the switch itself, which shows the weapon of the chosen slot and
// hides the others. Switching motions, sounds, cycling and throwing arrive with the
// first-person weapons.
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace game {

class PlayerWeapons : public engine::Component {
    GHOSTLINE_COMPONENT(PlayerWeapons, engine::Component)
public:
    /// Weapon objects by slot (0: empty-handed).
    std::vector<engine::Ref<engine::GameObject>> weaponOrder;
    /// Slot of the weapon in hand.
    int32_t currentWeapon = 0;

    /// Switches to slot `index` (a timed step: start it on this component). A slot outside
    /// the list changes nothing.
    engine::Sequence SelectWeapon(int32_t index);
    /// Starts SelectWeapon(newIndex) on this component.
    void MyCurrentWeapon(int32_t newIndex);
};

}  // namespace game
