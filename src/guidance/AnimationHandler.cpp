#include "guidance/AnimationHandler.h"

namespace game {

GHOSTLINE_REFLECT(AnimationHandler, t) {}

}  // namespace game
