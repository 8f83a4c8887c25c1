/*
 * Each call looks up the current engine's InputState afresh and forwards to it, so nothing is
 * cached between engines.
 */
#include "platform/input/Input.h"

namespace engine::Input {

InputState& state() { return Engine::current().subsystem<InputState>(); }
int touchCount() { return state().touchCount(); }
// at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and is
// caught the same way.
const Touch& getTouch(int i) { return state().touches().at(static_cast<size_t>(i)); }
bool getKey(KeyCode k) { return state().getKey(k); }
bool getKeyDown(KeyCode k) { return state().getKeyDown(k); }
bool getKeyUp(KeyCode k) { return state().getKeyUp(k); }
bool getMouseButton(int b) { return state().getMouseButton(b); }
bool getMouseButtonDown(int b) { return state().getMouseButtonDown(b); }
bool getMouseButtonUp(int b) { return state().getMouseButtonUp(b); }
Vec2 mousePosition() { return state().mousePosition(); }
bool backKeyDown() { return state().getKeyDown(kBackKey); }

}  // namespace engine::Input
