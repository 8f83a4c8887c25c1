#pragma once
// WeaponSelectionScript: the weapon-choice panel, in both views.
//
// For now this holds the two facts the mission controller reads: which view is active
// and the button that opens the panel. The panel itself (the three firearms, night
// vision) arrives with the first-person mode.
#include "platform/scene/Component.h"

namespace game {

class WeaponSelectionScript : public engine::Component {
    GHOSTLINE_COMPONENT(WeaponSelectionScript, engine::Component)
public:
    /// True while the first-person view is active; false on creation.
    bool changeFTPS = false;
    /// The button that opens the weapon-choice panel (optional).
    engine::Ref<engine::GameObject> weaponSelection_Button;
};

}  // namespace game
