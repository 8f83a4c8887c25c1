/*
 * Registers the waypoint list with reflection under the name "waypoints".
 */
#include "npc/PathManager.h"

namespace game {

GHOSTLINE_REFLECT(PathManager, t) { t.field("waypoints", &PathManager::waypoints); }

}  // namespace game
