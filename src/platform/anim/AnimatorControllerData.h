#pragma once
// AnimatorControllerData: an Animator's state machine as data, written inline in a scene
// file (the Animator's `controllerData`) or as a file of assets/animators/ (an
// AnimatorController asset).
//
//   { "defaultState": "idle",
//     "parameters": [ { "name": "walk", "type": "bool" }, { "name": "hit", "type": "trigger" } ],
//     "states": [ { "name": "idle" }, { "name": "walk", "clip": "Walk", "speed": 1.2 },
//                 { "name": "slide", "clip": "BoltSlide" } ],
//     "transitions": [
//       { "from": "idle", "to": "walk", "conditions": [ { "parameter": "walk", "mode": "if" } ] },
//       { "from": "walk", "to": "idle", "conditions": [ { "parameter": "walk", "mode": "ifNot" } ],
//         "hasExitTime": true, "exitTime": 0.9, "duration": 0.2 },
//       { "from": "*", "to": "slide", "conditions": [ { "parameter": "hit", "mode": "if" } ] } ],
//     "clips": [ { "name": "Walk", "length": 1, "wrapMode": "loop" } ] }
//
// A state's `clip` names a clip of `clips` or, failing that, a clip asset; a state
// without one is an empty state of `length` seconds that loops when `loop` is set. "*"
// as `from` is any state. Unknown states, parameters or clips are load errors.
#include "platform/anim/AnimationClipData.h"
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AnimatorParameterType : int32_t { Bool = 0, Float = 1, Int = 2, Trigger = 3 };
GHOSTLINE_ENUM(AnimatorParameterType, {"bool", 0}, {"float", 1}, {"int", 2}, {"trigger", 3})

/// "bool", "float", "int" or "trigger", as scene files write the type.
inline const char* parameterTypeName(AnimatorParameterType t) {
    const char* n = ghostlineEnumInfo(static_cast<AnimatorParameterType*>(nullptr)).nameOf(static_cast<int64_t>(t));
    return n ? n : "?";
}

/// `if` / `ifNot` test a bool or trigger; `greater` / `less` a float or int against the
/// threshold; `equals` / `notEqual` an int.
enum class ConditionMode : int32_t { If = 0, IfNot = 1, Greater = 2, Less = 3, Equals = 4, NotEqual = 5 };
GHOSTLINE_ENUM(ConditionMode, {"if", 0}, {"ifNot", 1}, {"greater", 2}, {"less", 3}, {"equals", 4}, {"notEqual", 5})

struct AnimatorParameterData {
    GHOSTLINE_RECORD(AnimatorParameterData)
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0;
    int32_t defaultInt = 0;
};

struct AnimatorConditionData {
    GHOSTLINE_RECORD(AnimatorConditionData)
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransitionData {
    GHOSTLINE_RECORD(AnimatorTransitionData)
    std::string from;  ///< a state name, or "*" for any state
    std::string to;
    std::vector<AnimatorConditionData> conditions;  ///< all must hold
    /// Wait until the state has played `exitTime` of its length (in the current pass of a
    /// looping state when below 1) before the transition may fire.
    bool hasExitTime = false;
    float exitTime = 1;
    /// Seconds over which the two states blend; 0 switches at once.
    float duration = 0;
    /// Any-state transitions only: may fire while already in the `to` state.
    bool canTransitionToSelf = false;
};

struct AnimatorStateData {
    GHOSTLINE_RECORD(AnimatorStateData)
    std::string name;
    std::string tag;
    std::string clip;
    float speed = 1;
    /// Without a clip: seconds of one pass, and whether it repeats.
    float length = 1;
    bool loop = true;
};

struct AnimatorControllerData {
    GHOSTLINE_RECORD(AnimatorControllerData)
    std::string defaultState;  ///< "" is the first state
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
    std::vector<AnimationClipData> clips;
};

}  // namespace engine
