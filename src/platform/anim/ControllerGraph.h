#pragma once
// ControllerGraph: an AnimatorControllerData with every name resolved to an index or a
// clip, built once when the controller is loaded (or the Animator wakes up), so that the
// per-frame step of an Animator compares numbers, never names.
#include "platform/anim/AnimatorControllerData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ControllerGraph {
public:
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float defaultValue;  ///< bools and triggers as 0 / 1, ints as their value
    };
    struct Condition {
        uint32_t parameter;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        uint32_t to;
        uint32_t firstCondition, conditionCount;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    struct State {
        std::string name, tag;
        const AnimationClipData* clip;  ///< nullptr for an empty state
        float speed;
        float length;  ///< seconds of one pass
        bool loop;
        uint32_t firstTransition, transitionCount;
    };

    /// Resolves `data`, which must outlive the graph (its inline clips are used in place).
    /// Returns "" or "field: what is wrong", the field named as in the data.
    std::string build(const AnimatorControllerData& data);

    int32_t findState(std::string_view name) const;
    int32_t findParameter(std::string_view name) const;

    std::vector<Parameter> parameters;
    std::vector<State> states;
    /// Any-state transitions first (anyCount of them), then each state's own in state order.
    std::vector<Transition> transitions;
    std::vector<Condition> conditions;
    uint32_t anyCount = 0;
    uint32_t defaultState = 0;
};

}  // namespace engine
