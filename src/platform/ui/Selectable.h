#pragma once
// Selectable: the base of the controls the pointer operates (Button, Slider). A control
// that is not interactable still catches the pointer (nothing below it reacts) but does
// nothing.
#include "platform/scene/Component.h"

namespace engine {

class Selectable : public Component {
    GHOSTLINE_COMPONENT(Selectable, Component)
public:
    bool interactable = true;

    /// Active in the hierarchy, enabled and interactable.
    bool isInteractable() const { return interactable && isActiveAndEnabled(); }

protected:
    Selectable() = default;
};

}  // namespace engine
