#pragma once
// FinalDestination: the goal zone of a mission's last place. As CurrentDestination, and
// it marks the level complete itself before the success is reported.
#include "guidance/DestinationZone.h"

namespace game {

class FinalDestination : public DestinationZone {
    GHOSTLINE_COMPONENT(FinalDestination, DestinationZone)

protected:
    void onArrival() override;
};

}  // namespace game
