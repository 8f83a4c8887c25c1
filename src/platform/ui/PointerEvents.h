#pragma once
// PointerEvents: calls for a finger or the pointer going down on this element and coming
// up again (hold-to-fire buttons: DoFire true on down, false on up). The up calls run
// when the press that went down here ends, wherever the finger is by then.
#include "platform/ui/EventCall.h"
#include "platform/scene/Component.h"

#include <vector>

namespace engine {

class PointerEvents final : public Component {
    GHOSTLINE_COMPONENT(PointerEvents, Component)
public:
    std::vector<EventCall> onPointerDown;
    std::vector<EventCall> onPointerUp;
};

}  // namespace engine
