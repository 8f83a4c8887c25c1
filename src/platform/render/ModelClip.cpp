/*
 * Evaluates an animation channel at a given time by finding the two keys around it and blending
 * them.
 */
#include "platform/render/ModelClip.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

Vec4 ModelChannel::sample(float seconds) const {
    // Without keys the result is the identity: the comparison converts to 1 for scale and 0 for
    // translation.
    if (values.empty()) return property == Property::Rotation ? Vec4(0, 0, 0, 1) : Vec4(property == Property::Scale);
    if (seconds <= times.front()) return values.front();
    if (seconds >= times.back()) return values.back();
    // First key after `seconds`: the clip lies between it and the one before.
    const size_t hi = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    // The clamps above leave a time strictly inside the keys, so `hi` is at least 1.
    const size_t lo = hi - 1;
    if (step) return values[lo];
    const float span = times[hi] - times[lo];
    const float f = span > 0 ? (seconds - times[lo]) / span : 0;
    if (property != Property::Rotation) return glm::mix(values[lo], values[hi], f);
    const Vec4& a = values[lo];
    const Vec4& b = values[hi];
    // Quat's constructor takes w first, while keys store it last.
    const Quat q = glm::slerp(Quat(a.w, a.x, a.y, a.z), Quat(b.w, b.x, b.y, b.z), f);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace engine
