#pragma once
// CurrentDestination: a goal zone that ends the mission when the agent reaches it (see
// DestinationZone for what arrival does).
#include "guidance/DestinationZone.h"

namespace game {

class CurrentDestination : public DestinationZone {
    GHOSTLINE_COMPONENT(CurrentDestination, DestinationZone)
};

}  // namespace game
