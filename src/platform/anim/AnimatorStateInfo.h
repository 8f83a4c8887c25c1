#pragma once
// What an Animator reports about one of its states (current, next, or the one a state
// behaviour hook is called for). The views point into the controller: valid while the
// Animator lives.
#include <cstdint>
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;
    std::string_view tag;
    int32_t index = -1;          ///< in the controller's state list; -1: none
    float normalizedTime = 0;    ///< time / length; keeps growing past 1 (looping or held at the end)
    float length = 0;            ///< seconds of one pass
    float speed = 1;             ///< the state's own speed
    bool loop = false;

    bool IsName(std::string_view n) const { return name == n; }
    bool IsTag(std::string_view t) const { return tag == t; }
};

}  // namespace engine
