#pragma once
// FirstPersonKeys: the desktop keys of the first-person view that are no button click, on
// the first-person player beside its InputControl. They do what the on-screen controls do,
// so both can be used at once: F (held) fires, Z (held) aims down the sights, 1 / 2 / 3
// choose the M1911, MP5 and M200 through the weapon panel, Q / E select the previous / next
// carried weapon, G throws the weapon in hand away, C (held) crouches, V / B (held) lean
// left / right, X lies down and gets up again, Left Shift (held) sprints and Space jumps. (R, U and T press the RELOAD, USE and BACK buttons through
// their key shortcuts.) Keys do nothing while the game is paused or the mission has ended.
#include "platform/scene/Component.h"

namespace game {

class InputControl;
class WeaponSelectionScript;

class FirstPersonKeys : public engine::Component {
    GHOSTLINE_COMPONENT(FirstPersonKeys, engine::Component)
public:
    engine::Ref<InputControl> input;
    engine::Ref<WeaponSelectionScript> weaponSelectionScript;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool firing_ = false, zooming_ = false;
};

}  // namespace game
