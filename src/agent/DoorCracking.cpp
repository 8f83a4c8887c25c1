/*
 * Exposes the door's turn direction to reflection under the name doorType.
 */
#include "agent/DoorCracking.h"

namespace game {

GHOSTLINE_REFLECT(DoorCracking, t) { t.field("doorType", &DoorCracking::doorType); }

}  // namespace game
