#pragma once
// EnableDisableEventHandler: a relay of its object's activation. On activation (and on
// enabling the component) it runs every call of `onEnableEvent`, on deactivation every
// call of `onDisableEvent`, in list order. The lists are designer-set calls of any
// operation of any object of the scene (the button on-click format, see EventCall.h),
// checked when the scene loads. Deactivation includes the end of the scene: a call whose
// target has already gone is skipped.
#include "platform/scene/Component.h"
#include "platform/ui/EventCall.h"

#include <vector>

namespace game {

class EnableDisableEventHandler : public engine::Component {
    GHOSTLINE_COMPONENT(EnableDisableEventHandler, engine::Component)
public:
    std::vector<engine::EventCall> onEnableEvent;
    std::vector<engine::EventCall> onDisableEvent;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
