#pragma once
// DoorCracking: marks a lockpicked door's zone object (tag "doorcrack") with the way its
// leaf (the zone's child 0) turns open. Data only: the agent controller reads it.
#include "agent/DoorType.h"
#include "platform/scene/Component.h"

namespace game {

class DoorCracking : public engine::Component {
    GHOSTLINE_COMPONENT(DoorCracking, engine::Component)
public:
    DoorType doorType = DoorType::y;
};

}  // namespace game
