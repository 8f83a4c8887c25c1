#pragma once
// KeyShortcut: a keyboard key that presses the Button on its object, as a click would
// (so only while the button is shown and interactable): the desktop window's keys for
// the on-screen buttons. The key is given by name ("j", "space", "f"; see KeyCode) and
// resolved once when the scene loads; an unknown name is a load error.
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

#include <string>

namespace engine {

class KeyShortcut final : public Component {
    GHOSTLINE_COMPONENT(KeyShortcut, Component)
public:
    std::string key;

    void Awake() override;
    void Update() override;

private:
    KeyCode code_ = KeyCode::None;
};

}  // namespace engine
