#pragma once
// WeaponBehavior: the first-person kit's behaviour of one firearm, on each weapon object
// of the first-person weapon rig.
//
// For now it carries only its ammunition, which the mission controller fills at the
// level start; firing, reloading and the weapon manager's facts arrive with the
// first-person weapons.
#include "platform/scene/Component.h"

#include <cstdint>

namespace game {

class WeaponBehavior : public engine::Component {
    GHOSTLINE_COMPONENT(WeaponBehavior, engine::Component)
public:
    /// Rounds the weapon holds in reserve.
    int32_t ammo = 0;
};

}  // namespace game
