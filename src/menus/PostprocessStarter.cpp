/*
 * Registers the component without fields; its behaviour comes from the base class.
 */
#include "menus/PostprocessStarter.h"

namespace game {

GHOSTLINE_REFLECT(PostprocessStarter, t) {}

}  // namespace game
