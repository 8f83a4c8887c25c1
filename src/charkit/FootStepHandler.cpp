/*
 * Registers the surface-naming settings of a ground object for reflection.
 */
#include "charkit/FootStepHandler.h"

namespace game {

GHOSTLINE_REFLECT(FootStepHandler, t) {
    t.field("materialIndex", &FootStepHandler::materialIndex).field("stepHandleType", &FootStepHandler::stepHandleType);
}

}  // namespace game
