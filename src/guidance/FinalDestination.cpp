/*
 * Raises the shared level-complete flag from the base zone's arrival hook.
 */
#include "guidance/FinalDestination.h"

#include "core/GameConstants.h"

namespace game {

GHOSTLINE_REFLECT(FinalDestination, t) {}

void FinalDestination::onArrival() { GameConstants::isLevelComplete = true; }

}  // namespace game
