/*
 * Maps key names to KeyCode values and back through one table indexed by the enum's numeric value.
 * A name is lower-cased, then tried as a single digit, a table entry and an alias, in that order.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

// Entry i names the KeyCode with value i, so a key added to the enum needs its name at the same
// position here, or the later names shift.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "none",
    "backspace", "tab", "return", "escape", "space", "delete", "insert", "home", "end", "pageup", "pagedown",
    "up", "down", "left", "right",
    "leftshift", "rightshift", "leftcontrol", "rightcontrol", "leftalt", "rightalt",
    "alpha0", "alpha1", "alpha2", "alpha3", "alpha4", "alpha5", "alpha6", "alpha7", "alpha8", "alpha9",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
};

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"back", KeyCode::Escape},      {"esc", KeyCode::Escape},        {"enter", KeyCode::Return},
    {"uparrow", KeyCode::UpArrow},  {"downarrow", KeyCode::DownArrow}, {"leftarrow", KeyCode::LeftArrow},
    {"rightarrow", KeyCode::RightArrow},
};

}  // namespace

KeyCode keyCodeFromName(std::string_view name) {
    std::string lower(name);
    // tolower is undefined for negative values other than EOF, hence the unsigned cast.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "7" becomes Alpha0 + 7, which is Alpha7; this relies on the digit keys being consecutive.
    if (lower.size() == 1 && lower[0] >= '0' && lower[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (lower[0] - '0'));
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == lower) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (a.name == lower) return a.key;
    return KeyCode::None;
}

std::string_view keyCodeName(KeyCode k) {
    size_t i = static_cast<size_t>(k);
    return i < kNames.size() ? kNames[i] : "none";
}

}  // namespace engine
