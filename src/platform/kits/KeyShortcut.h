#pragma once
// KeyShortcut: a keyboard key that presses the Button on its object, as a click would
// (so only while the button is shown and interactable): the desktop window's keys for
// the on-screen buttons. The key is given by name ("j", "space", "f"; see KeyCode) and
// resolved once when the scene loads; an unknown name is a load error.
//
// Like a click, a key reaches a button only where nothing lies over it: a dialog or an
// overlay on top takes the key from the buttons it covers. So one key can serve several
// buttons of which only one is ever uncovered — Escape pauses the game, resumes it from
// the pause dialog and closes the objective card — and one press of a key presses at
// most one button, even when the press opens another button with the same key. Where
// two uncovered buttons share a key (Escape: pause, and back out of the first-person
// view), the one with the higher `priority` takes it; the press happens after every
// Update of the frame, so the order of objects does not matter.
#include "platform/input/KeyCode.h"
#include "platform/scene/Component.h"

#include <string>

namespace engine {

class InputState;

class KeyShortcut final : public Component {
    GHOSTLINE_COMPONENT(KeyShortcut, Component)
public:
    std::string key;
    /// Among uncovered buttons with the same key, the highest takes the press (0: default).
    int32_t priority = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// True when a click at the button's centre would reach this button.
    bool uncovered() const;
    KeyCode code_ = KeyCode::None;
    const InputState* input_ = nullptr;  ///< this engine's, from Awake: a look-up a frame saved
};

}  // namespace engine
