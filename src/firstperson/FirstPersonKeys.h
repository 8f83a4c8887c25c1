#pragma once
// FirstPersonKeys: the desktop keys of the first-person view, on the first-person player
// beside its InputControl. They do what the on-screen controls do, so both can be used at
// once: F (held) fires, Z (held) aims down the sights, R reloads, 1 / 2 / 3 choose the
// M1911, MP5 and M200 through the weapon panel, Q / E select the previous / next carried
// weapon, G throws the weapon in hand away, U uses what is ahead (a health pickup), C
// (held) crouches, Left Shift (held) sprints, Space jumps and T returns to the third-person view.
// Keys do nothing while the game is paused or the mission has ended.
#include "platform/scene/Component.h"

namespace game {

class FPS;
class InputControl;
class WeaponSelectionScript;

class FirstPersonKeys : public engine::Component {
    GHOSTLINE_COMPONENT(FirstPersonKeys, engine::Component)
public:
    engine::Ref<InputControl> input;
    engine::Ref<WeaponSelectionScript> weaponSelectionScript;
    engine::Ref<FPS> fps;

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool firing_ = false, zooming_ = false;
};

}  // namespace game
