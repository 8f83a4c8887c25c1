#pragma once
// PoseBuffer: the values that the clips of one Animation or Animator write in a frame.
// Several clips (a cross-fade) may key the same target; their values are averaged by
// weight before they are written, once, to the transform or field.
//
// The channels of one transform (position, Euler angles, scale) share a target, so a bone
// is resolved and marked changed once a frame however many of its channels are keyed, and
// not at all when the values are the ones it already has (a walk keys many bones with a
// constant pose: their transforms, and whatever follows them, stay untouched).
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class PoseChannel : uint8_t { LocalPosition, LocalEulerAngles, LocalScale, Field };

class PoseBuffer {
public:
    /// The slot of the channel's value, added on first use. `owner` is the Transform
    /// (channels 0-2) or the component holding `field`; a freed owner is skipped when writing.
    uint32_t add(PoseChannel channel, ObjectId owner, float* field = nullptr);
    void clear() { targets_.clear(); }
    /// Number of objects (transforms, fields) written.
    size_t size() const { return targets_.size(); }

    /// Forgets the values of the last frame.
    void begin();
    void accumulate(uint32_t slot, Vec3 value, float weight) {
        Target& t = targets_[slot >> 2];
        Channel& c = t.channels[slot & 3];
        c.sum += value * weight;
        c.weight += weight;
    }
    /// Writes every target that some clip keyed this frame.
    void apply();

private:
    struct Channel {
        Vec3 sum{0};
        float weight = 0;
    };
    struct Target {
        ObjectId owner;
        float* field = nullptr;  ///< a Field target; else a transform's three channels
        std::array<Channel, 3> channels{};
        // The last Euler angles written and the rotation they made: the same angles next
        // frame, on a bone nobody else turned meanwhile, need no conversion.
        Vec3 lastEuler{0};
        Quat lastRotation{0, 0, 0, 0};  ///< not a rotation: nothing written yet
    };
    void write(Target& t);
    std::vector<Target> targets_;
};

}  // namespace engine
