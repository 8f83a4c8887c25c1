/*
 * Ties the members of the controller records to the keys they have in a controller file, which is
 * how the loader fills them. The records nest: a controller lists parameters, states and
 * transitions, and a transition lists its conditions. The key strings are the file format, so
 * changing one stops existing files from matching, while a C++ member can be renamed freely.
 */
#include "platform/anim/AnimatorControllerData.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(AnimatorParameterData, t) {
    t.field("name", &AnimatorParameterData::name)
        .field("type", &AnimatorParameterData::type)
        .field("defaultBool", &AnimatorParameterData::defaultBool)
        .field("defaultFloat", &AnimatorParameterData::defaultFloat)
        .field("defaultInt", &AnimatorParameterData::defaultInt);
}

// The threshold is a float even when an int parameter is tested, so whole numbers beyond 16777216
// are not all held exactly.
GHOSTLINE_REFLECT_RECORD(AnimatorConditionData, t) {
    t.field("parameter", &AnimatorConditionData::parameter)
        .field("mode", &AnimatorConditionData::mode)
        .field("threshold", &AnimatorConditionData::threshold);
}

GHOSTLINE_REFLECT_RECORD(AnimatorTransitionData, t) {
    t.field("from", &AnimatorTransitionData::from)
        .field("to", &AnimatorTransitionData::to)
        .field("conditions", &AnimatorTransitionData::conditions)
        .field("hasExitTime", &AnimatorTransitionData::hasExitTime)
        .field("exitTime", &AnimatorTransitionData::exitTime)
        .field("duration", &AnimatorTransitionData::duration)
        .field("canTransitionToSelf", &AnimatorTransitionData::canTransitionToSelf);
}

GHOSTLINE_REFLECT_RECORD(AnimatorStateData, t) {
    t.field("name", &AnimatorStateData::name)
        .field("tag", &AnimatorStateData::tag)
        .field("clip", &AnimatorStateData::clip)
        .field("speed", &AnimatorStateData::speed)
        .field("length", &AnimatorStateData::length)
        .field("loop", &AnimatorStateData::loop);
}

// `clips` holds whole clip records, so a controller can carry its own clips.
GHOSTLINE_REFLECT_RECORD(AnimatorControllerData, t) {
    t.field("defaultState", &AnimatorControllerData::defaultState)
        .field("parameters", &AnimatorControllerData::parameters)
        .field("states", &AnimatorControllerData::states)
        .field("transitions", &AnimatorControllerData::transitions)
        .field("clips", &AnimatorControllerData::clips);
}

}  // namespace engine
