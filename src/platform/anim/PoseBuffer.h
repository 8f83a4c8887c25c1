#pragma once
// PoseBuffer: the values that the clips of one Animation or Animator write in a frame.
// Several clips (a cross-fade) may key the same target; their values are averaged by
// weight before they are written, once, to the transform or field.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class PoseChannel : uint8_t { LocalPosition, LocalEulerAngles, LocalScale, Field };

class PoseBuffer {
public:
    /// The target's index, added on first use. `owner` is the Transform (channels 0-2) or
    /// the component holding `field`; a freed owner is skipped when writing.
    uint32_t add(PoseChannel channel, ObjectId owner, float* field = nullptr);
    void clear() { targets_.clear(); }
    size_t size() const { return targets_.size(); }

    /// Forgets the values of the last frame.
    void begin();
    void accumulate(uint32_t target, Vec3 value, float weight) {
        Target& t = targets_[target];
        t.sum += value * weight;
        t.weight += weight;
    }
    /// Writes every target that some clip keyed this frame.
    void apply();

private:
    struct Target {
        PoseChannel channel;
        ObjectId owner;
        float* field;
        Vec3 sum;
        float weight;
    };
    std::vector<Target> targets_;
};

}  // namespace engine
