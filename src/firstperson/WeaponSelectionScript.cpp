#include "firstperson/WeaponSelectionScript.h"

namespace game {

GHOSTLINE_REFLECT(WeaponSelectionScript, t) {
    t.field("changeFTPS", &WeaponSelectionScript::changeFTPS)
        .field("weaponSelection_Button", &WeaponSelectionScript::weaponSelection_Button);
}

}  // namespace game
