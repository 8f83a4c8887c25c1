#include "firstperson/WeaponBehavior.h"

namespace game {

// Registers the weapon's ammunition count as a reflected field named ammo.
GHOSTLINE_REFLECT(WeaponBehavior, t) { t.field("ammo", &WeaponBehavior::ammo); }

}  // namespace game
