/*
 * Makes the active flag and its setter reachable by name through reflection.
 */
#include "charkit/MeleeItem.h"

namespace game {

GHOSTLINE_REFLECT(MeleeItem, t) { t.field("active", &MeleeItem::active).op("SetActive", &MeleeItem::SetActive); }

}  // namespace game
