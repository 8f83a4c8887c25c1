/*
 * Registers the goal zone, which adds no fields of its own.
 */
#include "guidance/CurrentDestination.h"

namespace game {

GHOSTLINE_REFLECT(CurrentDestination, t) {}

}  // namespace game
