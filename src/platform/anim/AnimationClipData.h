#pragma once
// AnimationClipData: a clip as data, the way scene files and clip files (assets/animations)
// write it. A clip has a length, a wrap mode, curves that key an object's local position,
// Euler angles or scale (or a float field of one of its components), and events that
// call an operation by name at a time.
//
//   { "name": "cameraAnimation", "length": 20, "wrapMode": "once",
//     "curves": [ { "path": "", "property": "localPosition", "interpolation": "smooth",
//                   "keys": [ { "time": 0, "value": [0, 10, -5] }, { "time": 20, "value": [40, 10, 5] } ] } ],
//     "fieldCurves": [ { "path": "", "component": "CameraKick", "field": "CameraPitchAmt",
//                        "keys": [ { "time": 0, "value": 0 }, { "time": 0.2, "value": -1 } ] } ],
//     "events": [ { "time": 4, "function": "AnimationDelay", "parameter": "int", "intParameter": 0 } ] }
//
// Times are seconds of clip time; keys and events must be in time order.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// What a clip does at its end. Default defers to the playing component's own setting
/// (Once when that is Default too).
enum class WrapMode : int32_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
GHOSTLINE_ENUM(WrapMode, {"default", 0}, {"once", 1}, {"loop", 2}, {"pingPong", 4}, {"clampForever", 8})

enum class CurveInterpolation : int32_t {
    Linear = 0,
    Smooth = 1,    ///< a cubic through the keys (Catmull-Rom tangents), for flights
    Constant = 2,  ///< holds each key's value until the next key
};
GHOSTLINE_ENUM(CurveInterpolation, {"linear", 0}, {"smooth", 1}, {"constant", 2})

enum class TransformProperty : int32_t { LocalPosition = 0, LocalEulerAngles = 1, LocalScale = 2 };
GHOSTLINE_ENUM(TransformProperty, {"localPosition", 0}, {"localEulerAngles", 1}, {"localScale", 2})

enum class EventParameter : int32_t { None = 0, Int = 1, Float = 2, String = 3, Bool = 4 };
GHOSTLINE_ENUM(EventParameter, {"none", 0}, {"int", 1}, {"float", 2}, {"string", 3}, {"bool", 4})

struct Vec3Key {
    GHOSTLINE_RECORD(Vec3Key)
    float time = 0;
    Vec3 value{0};
};

struct FloatKey {
    GHOSTLINE_RECORD(FloatKey)
    float time = 0;
    float value = 0;
};

/// Keys one transform property of the object at `path` below the animated object
/// ("" is the object itself, "Arm/Hand" a descendant).
struct TransformCurve {
    GHOSTLINE_RECORD(TransformCurve)
    std::string path;
    TransformProperty property = TransformProperty::LocalPosition;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<Vec3Key> keys;
};

/// Keys a float field (by its scene name) of a component on the object at `path`.
struct FieldCurve {
    GHOSTLINE_RECORD(FieldCurve)
    std::string path;
    std::string component;
    std::string field;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<FloatKey> keys;
};

/// At `time`, the operation `function` is called on every component of the animated
/// object that has it, with the argument chosen by `parameter`.
struct AnimationEventData {
    GHOSTLINE_RECORD(AnimationEventData)
    float time = 0;
    std::string function;
    EventParameter parameter = EventParameter::None;
    int32_t intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    bool boolParameter = false;
};

struct AnimationClipData {
    GHOSTLINE_RECORD(AnimationClipData)
    std::string name;
    /// Seconds; 0 takes the time of the last key or event.
    float length = 0;
    WrapMode wrapMode = WrapMode::Default;
    std::vector<TransformCurve> curves;
    std::vector<FieldCurve> fieldCurves;
    std::vector<AnimationEventData> events;

    /// The length in use: `length`, or the last key or event time when that is 0.
    float duration() const;
};

/// Checks a clip read from a file or a scene: "" when fine, else "field: what is wrong"
/// with the field named from the clip ("curves[1].keys[2].time: keys must be in time order").
std::string checkClip(const AnimationClipData& clip);

}  // namespace engine
