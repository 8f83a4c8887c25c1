/*
 * Translates SDL mouse, finger and key events into calls on the engine's input state, one event
 * per call to handle. Positions are converted to drawable pixels first, then the event is checked
 * against what is already held: the mouse touch flag, the finger table, the key list and the
 * button flags. Those records pair each release with an earlier press, and releaseAll empties them
 * when focus goes. The mouse and real fingers share one range of touch ids, so fingerFor has to
 * know whether the mouse is holding its own.
 */
#include "app/SdlInput.h"

#include "platform/input/InputState.h"

#include <SDL.h>

#include <algorithm>

namespace app {

using engine::KeyCode;

void SdlInput::configureSdl() {
    // With these copies on, one tap would reach handle both as a finger and as a left button, and
    // would try to begin two touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A click that focuses the window is a click too (a phone has no focus clicks).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

KeyCode SdlInput::keyCode(int32_t k) {
    // The range arithmetic relies on KeyCode listing A to Z, Alpha0 to Alpha9 and F1 to F12 in the
    // same unbroken order as SDL: SDLK_c is SDLK_a + 2, so it becomes A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_INSERT: return KeyCode::Insert;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_PAGEUP: return KeyCode::PageUp;
        case SDLK_PAGEDOWN: return KeyCode::PageDown;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

engine::Vec2 SdlInput::toScreen(int x, int y, SDL_Window* window, int dw, int dh) const {
    // Mouse events come in window units, which differ from drawable pixels on high-density
    // displays. For an 800 x 600 window with a 1600 x 1200 drawable both scales are 2, so the top
    // left point (0, 0) becomes (1, 1199). Without a window, or with a zero size, the scale falls
    // back to 1.
    int ww = dw, wh = dh;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1;
    // Pixel centres, y flipped: SDL's origin is the top left, the engine's the bottom left.
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(dh) - (static_cast<float>(y) + 0.5f) * sy};
}

// Returns the touch id of an SDL finger, or -1 when it is unknown and `create` is false. SDL's
// finger ids can be arbitrary large numbers, hence the small ids handed out here.
int32_t SdlInput::fingerFor(int64_t sdlFinger, bool create) {
    for (const Finger& f : fingers_)
        if (f.sdl == sdlFinger) return f.id;
    if (!create) return -1;
    // The lowest id that neither another finger nor the mouse holds.
    int32_t id = 0;
    // With ids 0 and 2 in use a new finger gets 1; with only the mouse button held it also gets 1,
    // since 0 is the mouse's.
    auto taken = [this](int32_t n) {
        return (mouseTouching_ && n == kMouseFinger) ||
               std::any_of(fingers_.begin(), fingers_.end(), [n](const Finger& f) { return f.id == n; });
    };
    while (taken(id)) ++id;
    fingers_.push_back({sdlFinger, id});
    return id;
}

bool SdlInput::handle(const SDL_Event& e, engine::InputState& input, SDL_Window* window, int dw, int dh) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            const engine::Vec2 p = toScreen(e.motion.x, e.motion.y, window, dw, dh);
            input.setMousePosition(p);
            // Without the left button held, motion is only a hover and moves no touch.
            if (mouseTouching_) input.moveTouch(kMouseFinger, p);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const engine::Vec2 p = toScreen(e.button.x, e.button.y, window, dw, dh);
            input.setMousePosition(p);
            if (e.button.button == SDL_BUTTON_LEFT) {
                if (down && !mouseTouching_) {
                    // Finger 0 may be a real finger already (touch screen and mouse at once).
                    mouseTouching_ = input.beginTouch(kMouseFinger, p);
                } else if (!down && mouseTouching_) {
                    input.endTouch(kMouseFinger, p);
                    // Clearing the flag lets fingerFor hand out id 0 again.
                    mouseTouching_ = false;
                }
                return true;
            }
            const int b = e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // The test for b < 0 must come first: other buttons give -1, which must not index the
            // array.
            if (b < 0 || buttonsDown_[b] == down) return true;
            buttonsDown_[b] = down;
            if (down) {
                input.pressMouseButton(b);
            } else {
                input.releaseMouseButton(b);
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window with y downwards, so the
            // drawable size alone scales them: (0.25, 0.2) on 1000 x 500 becomes (250, 400).
            const engine::Vec2 p{e.tfinger.x * static_cast<float>(dw), (1 - e.tfinger.y) * static_cast<float>(dh)};
            const int32_t id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            // A motion or lift of a finger not in the table, such as one cancelled by releaseAll,
            // is consumed without effect.
            if (id < 0) return true;
            if (e.type == SDL_FINGERDOWN) {
                if (!input.beginTouch(id, p)) fingers_.pop_back();
            } else if (e.type == SDL_FINGERMOTION) {
                input.moveTouch(id, p);
            } else {
                input.endTouch(id, p);
                // Dropping the entry frees its id for the next finger.
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [&](const Finger& f) { return f.sdl == e.tfinger.fingerId; }),
                               fingers_.end());
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat sends further key-down events while a key is held; they are not new
            // presses.
            if (e.key.repeat) return true;
            const KeyCode k = keyCode(e.key.keysym.sym);
            if (k == KeyCode::None) return true;
            // Held keys are tracked by KeyCode, not by SDL key, so Return and keypad Enter count
            // as one key.
            const auto held = std::find(keysDown_.begin(), keysDown_.end(), k);
            if (e.type == SDL_KEYDOWN && held == keysDown_.end()) {
                keysDown_.push_back(k);
                input.pressKey(k);
            } else if (e.type == SDL_KEYUP && held != keysDown_.end()) {
                keysDown_.erase(held);
                input.releaseKey(k);
            }
            return true;
        }
        default: return false;
    }
}

void SdlInput::releaseAll(engine::InputState& input) {
    for (KeyCode k : keysDown_) input.releaseKey(k);
    keysDown_.clear();
    for (int b = 1; b < 3; ++b)
        if (buttonsDown_[b]) {
            input.releaseMouseButton(b);
            buttonsDown_[b] = false;
        }
    // Touches are cancelled, not ended, because nobody lifted them. With the records emptied, a
    // release that arrives later finds nothing held and is ignored.
    if (mouseTouching_) input.cancelTouch(kMouseFinger);
    mouseTouching_ = false;
    for (const Finger& f : fingers_) input.cancelTouch(f.id);
    fingers_.clear();
}

}  // namespace app
