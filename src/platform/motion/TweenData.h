#pragma once
// The state of one pooled tween. Internal to the motion library: components hold Tween
// handles, never these records.
#include "platform/motion/AxisSet.h"
#include "platform/motion/Ease.h"
#include "platform/motion/Path.h"
#include "platform/motion/PathOptions.h"
#include "platform/motion/Tween.h"
#include "platform/scene/Object.h"
#include "platform/scene/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class TweenKind : uint8_t { Position, LocalPosition, Rotation, LocalRotation, Scale, Float, Color, Callback, Path };

struct PathTweenData {
    Path path;
    PathOptions options;
    int32_t lastWaypoint = 0;  ///< the point last reached, for waypoint callbacks
    Vec3 lockedEuler{0};       ///< the locked rotation axes' values when the tween started
};

struct TweenData {
    uint32_t generation = 1;
    bool alive = false;
    TweenKind kind = TweenKind::Position;

    ObjectId subject;  ///< what is tweened (a Transform, or the owner of `field`): its end ends the tween
    ObjectId object;   ///< the GameObject it belongs to: target of kill/pause/play and of callbacks
    void* field = nullptr;                  ///< Float: float*, Color: Color*
    std::function<void(float)> setter;      ///< Callback

    Vec4 target{0};  ///< end value (or offset when relative) as given
    Vec4 base{0};    ///< start value of the first loop, captured when the tween starts
    Vec4 change{0};  ///< end minus start of one loop
    /// Rotations about Y alone (doors, sweeping eyes): the fixed pitch-and-roll part, so
    /// each frame needs only the yaw's sine and cosine.
    Quat pitchRoll{1, 0, 0, 0};
    bool yawOnly = false;

    float durationArg = 0;    ///< seconds, or units per second when speed-based
    float loopDuration = 0;   ///< seconds of one loop, known once started
    float elapsed = 0;        ///< seconds into the current loop
    float delayLeft = 0;
    float timeScale = 1;
    int32_t loops = 1;        ///< -1: endless
    int32_t completedLoops = 0;
    TweenLoop loopType = TweenLoop::Restart;
    Ease ease = kDefaultEase;
    RotateMode rotateMode = RotateMode::Shortest;
    AxisSet axes = AxisSet::all();

    bool playing = true;
    bool started = false;
    bool complete = false;
    bool autoKill = true;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool segment = false;      ///< playing a playSegment part
    float segmentEnd = 0;      ///< loop time at which that part ends
    float segmentDir = 1;      ///< +1 forward, -1 backward
    float overshoot = 0;       ///< seconds (tween clock) the completing frame had left past the part's end
    uint64_t createdInWalk = 0;  ///< a tween made during an update walk waits for the next one

    std::string onComplete;
    Value onCompleteArg;
    ObjectId onCompleteTarget;
    std::string onWaypoint;

    std::unique_ptr<PathTweenData> path;  ///< kept across reuse of the slot to save allocations
};

}  // namespace engine
