#pragma once
// Input: shortcuts to the current engine's InputState, for component code.
#include "platform/input/InputState.h"

namespace engine::Input {

InputState& state();
int touchCount();
/// The i-th current touch (0 <= i < touchCount()), in the order the touches began.
const Touch& getTouch(int i);
bool getKey(KeyCode k);
bool getKeyDown(KeyCode k);
bool getKeyUp(KeyCode k);
bool getMouseButton(int button);
bool getMouseButtonDown(int button);
bool getMouseButtonUp(int button);
/// Screen pixels, origin bottom left.
Vec2 mousePosition();
/// The device's back button (Escape) went down in this frame.
bool backKeyDown();

}  // namespace engine::Input
