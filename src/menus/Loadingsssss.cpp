#include "menus/Loadingsssss.h"

namespace game {

GHOSTLINE_REFLECT(Loadingsssss, t) {}

}  // namespace game
