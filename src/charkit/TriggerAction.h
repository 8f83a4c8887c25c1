#pragma once
// TriggerAction: a record on an action trigger volume that the character controller reads
// (what the action button does there). No behaviour of its own.
#include "platform/scene/Component.h"

#include <string>

namespace game {

class TriggerAction final : public engine::Component {
    GHOSTLINE_COMPONENT(TriggerAction, engine::Component)
public:
    bool autoAction = false;  ///< the action starts without a button press
    std::string message;
    engine::Ref<engine::GameObject> target;
};

}  // namespace game
