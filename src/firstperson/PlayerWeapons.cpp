#include "firstperson/PlayerWeapons.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(PlayerWeapons, t) {
    t.field("weaponOrder", &PlayerWeapons::weaponOrder)
        .field("currentWeapon", &PlayerWeapons::currentWeapon)
        .op("MyCurrentWeapon", &PlayerWeapons::MyCurrentWeapon);
}

engine::Sequence PlayerWeapons::SelectWeapon(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= weaponOrder.size()) co_return;
    currentWeapon = index;
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (engine::GameObject* w = weaponOrder[i].get()) w->SetActive(i == static_cast<size_t>(index));
}

void PlayerWeapons::MyCurrentWeapon(int32_t newIndex) { startSequence(SelectWeapon(newIndex), "SelectWeapon"); }

}  // namespace game
