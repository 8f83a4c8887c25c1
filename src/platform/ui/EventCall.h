#pragma once
// EventCall: one designer-set call of a user-interface event (a button's on-click list, a
// slider's on-change list, pointer down / up): an operation of a component on a target
// object, with an optional fixed argument. In a scene file:
//   { "target": "GamePlayScript", "component": "GamePlayScript",
//     "operation": "Pause_Button_OnClick" }
//   { "target": "LevelSelection", "component": "LevelSelectionScript",
//     "operation": "LevelNumber_Selected", "argument": "3" }
// `argument` is text read by the operation's parameter type (true/false, an integer, a
// number, the string itself, "x y" for vectors); an operation that takes an object gets
// `objectArgument`. Lists are checked when the scene loads (validateEventCalls): an
// unknown type, a target without that component or operation, or an argument that does
// not fit is a load error.
//
// At call time a target that has been destroyed is skipped without a word; every other
// call of the list still runs.
#include "platform/scene/Reflection.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct TypeInfo;

struct EventCall {
    Ref<GameObject> target;
    std::string component;
    std::string operation;
    std::string argument;
    Ref<GameObject> objectArgument;

    GHOSTLINE_RECORD(EventCall)

    // Resolved on first use (or by validation); not scene data.
    mutable const TypeInfo* resolvedType = nullptr;
    mutable Value resolvedArgument;
    mutable bool resolved = false;
    mutable bool takesDynamic = false;  ///< empty argument on a float operation: gets the event's value
    mutable bool takesObject = false;   ///< the operation takes objectArgument
};

/// Checks every call of a list against its target; returns "" or an error starting with
/// `field` ("onClick[1].operation: ..."). With `dynamicFloat`, a call with no argument to
/// an operation taking a float receives the event's value (sliders).
std::string validateEventCalls(const std::vector<EventCall>& calls, std::string_view field, bool dynamicFloat = false);

/// Runs the calls in order. `dynamicValue` is passed to calls that take the event's value.
/// Safe when a call destroys objects or changes the list (it is walked by index).
void invokeEventCalls(const std::vector<EventCall>& calls, const Value& dynamicValue = {});

}  // namespace engine
