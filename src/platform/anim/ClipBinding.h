#pragma once
// ClipBinding: one clip's curves resolved to the objects and fields they key below an
// animated object, so sampling does no name lookups. Bound when the playing component
// wakes up; curves naming an object or component that is missing then are logged once
// and left out.
#include "platform/anim/AnimationClipData.h"
#include "platform/anim/PoseBuffer.h"

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class ClipBinding {
public:
    void bind(const AnimationClipData& clip, GameObject& root, PoseBuffer& pose);
    /// Adds the clip's values at `time` (seconds, within the clip) with `weight`.
    void sample(float time, float weight, PoseBuffer& pose) const;
    const AnimationClipData* clip() const { return clip_; }

private:
    /// A curve whose object (and field) was found.
    struct Bound {
        uint32_t curve;     ///< index in the clip's curves or field curves
        uint32_t slot;      ///< in the pose buffer
        bool constant;      ///< every key has one value
        mutable uint32_t segment = 0;  ///< where the last sample found its keys
    };
    const AnimationClipData* clip_ = nullptr;
    std::vector<Bound> curves_;
    std::vector<Bound> fields_;
};

/// Appends to `out` the indices of the events of `clip` that a play head passes moving
/// from `from` to `to` (clip seconds, not wrapped: a looping clip's second pass runs from
/// `length` to 2 x `length`), in the order it meets them: each event once per pass, an
/// event at `from` only when `includeFrom`; at a ping-pong turn an event fires once;
/// a play head that does not move meets nothing. `mode` is Once, Loop, PingPong or ClampForever.
void collectClipEvents(const AnimationClipData& clip, float length, WrapMode mode, double from, double to,
                       bool includeFrom, std::vector<uint16_t>& out);

/// Calls the event's operation on every component of `receiver` that has it.
void sendClipEvent(const AnimationEventData& event, GameObject& receiver);

/// Seconds into the clip at which a play head at unwrapped `time` samples it.
float clipSampleTime(float length, WrapMode mode, double time);

}  // namespace engine
