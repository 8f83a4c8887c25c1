#pragma once
// Turns SDL events into the engine's input state, between frames:
//   * the left mouse button is touch 0 (began / moved / stationary / ended, with deltas)
//     and, through the input state's touch-to-mouse rule, the primary pointer; the
//     other buttons are pointer buttons 1 and 2; motion moves the pointer;
//   * SDL finger events are real touches with the lowest free finger id (SDL's own
//     mouse-from-touch and touch-from-mouse copies are switched off, so nothing counts
//     twice);
//   * keys map to KeyCode (Escape is the back key; WASD / arrows are plain keys the
//     touch joystick kit reads as its axes on desktop).
// Positions become screen pixels of the drawable, origin bottom left.
#include "platform/input/KeyCode.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace engine {
class InputState;
}

namespace app {

class SdlInput {
public:
    /// Sets the SDL hints above; call before the window opens.
    static void configureSdl();

    /// Feeds one event; true when it was an input event. Impossible sequences (a key
    /// pressed twice without release after a focus change) are dropped quietly.
    bool handle(const SDL_Event& e, engine::InputState& input, SDL_Window* window, int drawableWidth,
                int drawableHeight);
    /// The window lost focus: everything held is released, so no key sticks down.
    void releaseAll(engine::InputState& input);

    static engine::KeyCode keyCode(int32_t sdlKey);
    static constexpr int32_t kMouseFinger = 0;

private:
    engine::Vec2 toScreen(int x, int y, SDL_Window* window, int dw, int dh) const;
    int32_t fingerFor(int64_t sdlFinger, bool create);

    bool mouseTouching_ = false;
    struct Finger {
        int64_t sdl;
        int32_t id;
    };
    std::vector<Finger> fingers_;
    std::vector<engine::KeyCode> keysDown_;
    bool buttonsDown_[3] = {false, false, false};
};

}  // namespace app
