#pragma once
// Button: runs its onClick list when clicked (pointer pressed and released over it, or
// pressed by the simulator). It plays no sound of its own: the handlers do.
#include "platform/ui/EventCall.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace engine {

class Button final : public Selectable {
    GHOSTLINE_COMPONENT(Button, Selectable)
public:
    std::vector<EventCall> onClick;

    /// Runs onClick now, whatever the button's state (the event system checks first).
    void click();

    /// Clicks the button on `g` as a player would: false with `why` set when `g` has no
    /// Button, or it is inactive, disabled or not interactable (nothing runs then).
    /// For the simulator's `press` and for tests; call between frames or from a script.
    static bool press(GameObject& g, std::string* why = nullptr);
};

}  // namespace engine
