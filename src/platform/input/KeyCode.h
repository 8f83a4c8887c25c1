#pragma once
// Keys of the keyboard (and the device buttons that arrive as keys).
#include <cstdint>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// The device's back button is reported as this key.
inline constexpr KeyCode kBackKey = KeyCode::Escape;

/// A key by name, case-insensitive: "escape" (also "back"), "space", "return" ("enter"),
/// "a".."z", "0".."9" ("alpha0".."alpha9"), "up", "down", "left", "right", "leftshift",
/// "f1".."f12", and so on. KeyCode::None when unknown.
KeyCode keyCodeFromName(std::string_view name);
/// Lower-case name ("escape", "a", "alpha1", "up").
std::string_view keyCodeName(KeyCode k);

}  // namespace engine
