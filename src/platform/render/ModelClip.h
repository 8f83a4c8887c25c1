#pragma once
// ModelClip: an animation clip read from a model file: for each animated joint, keyed
// translations, rotations or scales over time, converted to the game's space (the same
// mirror the model's vertices take). The character kit's people are animated by the
// kit's own clips through their bone objects; a model's clips are there for models that
// bring their own motion, and are sampled on demand.
#include "platform/scene/Math.h"

#include <string>
#include <vector>

namespace engine {

/// The keys of one property of one joint.
struct ModelChannel {
    enum class Property { Translation, Rotation, Scale };
    int joint = -1;          ///< index into Model::joints(); -1: the node is not a joint
    std::string node;        ///< the animated node's name
    Property property = Property::Translation;
    bool step = false;       ///< holds each key until the next (else linear; rotations slerp)
    std::vector<float> times;   ///< seconds, non-decreasing
    std::vector<Vec4> values;   ///< one a key: xyz (translation, scale) or a quaternion (x, y, z, w)

    /// The value at `seconds` (clamped to the first and last key).
    Vec4 sample(float seconds) const;
};

struct ModelClip {
    std::string name;
    float length = 0;  ///< seconds: the last key of any channel
    std::vector<ModelChannel> channels;
};

}  // namespace engine
