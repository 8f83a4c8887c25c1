#pragma once
// PathManager: a path for the waypoint mover (hoMove), an ordered list of waypoint
// objects whose world positions the mover walks through. The mover copies the list when
// a move starts, so editing it later changes only the next move.
#include "platform/scene/Component.h"

#include <vector>

namespace game {

class PathManager : public engine::Component {
    GHOSTLINE_COMPONENT(PathManager, engine::Component)
public:
    /// The waypoints in travel order; a path needs two or more.
    std::vector<engine::Ref<engine::Transform>> waypoints;
};

}  // namespace game
