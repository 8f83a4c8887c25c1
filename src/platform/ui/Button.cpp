/*
 * Runs a button's list of event calls, either unconditionally or through a checked press that
 * stops at the first obstacle.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(Button, t) {
    t.field("onClick", &Button::onClick).validate([](Button& b) { return validateEventCalls(b.onClick, "onClick"); });
}

void Button::click() { invokeEventCalls(onClick); }

bool Button::press(GameObject& g, std::string* why) {
    auto fail = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    // The null test has to come first, because the later checks read through b. On success why is
    // left as it was.
    Button* b = g.getComponent<Button>();
    if (!b) return fail("'" + g.path() + "' has no Button");
    if (!g.activeInHierarchy()) return fail("button '" + g.path() + "' is inactive");
    if (!b->enabled()) return fail("button '" + g.path() + "' is disabled");
    if (!b->interactable) return fail("button '" + g.path() + "' is not interactable");
    b->click();
    return true;
}

}  // namespace engine
