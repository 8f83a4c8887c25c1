#pragma once
// Evaluation of a clip curve's keys at a time (internal to the anim library).
#include "platform/anim/AnimationClipData.h"

#include <algorithm>
#include <vector>

namespace engine::keycurve {

/// The value of `keys` (in time order, at least one) at `time`; clamps outside them.
template <class Key>
auto evaluate(const std::vector<Key>& keys, CurveInterpolation mode, float time) -> decltype(Key::value) {
    using V = decltype(Key::value);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the segment runs from the key before it.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    size_t i1 = static_cast<size_t>(it - keys.begin()), i0 = i1 - 1;
    const Key& a = keys[i0];
    const Key& b = keys[i1];
    float h = b.time - a.time;
    if (mode == CurveInterpolation::Constant || h <= 0) return a.value;
    float s = (time - a.time) / h;
    if (mode == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite with Catmull-Rom tangents over uneven key times.
    auto tangent = [&](size_t i) -> V {
        size_t lo = i > 0 ? i - 1 : i, hi = i + 1 < keys.size() ? i + 1 : i;
        float dt = keys[hi].time - keys[lo].time;
        return dt > 0 ? (keys[hi].value - keys[lo].value) / dt : V(0);
    };
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return a.value * h00 + tangent(i0) * (h10 * h) + b.value * h01 + tangent(i1) * (h11 * h);
}

}  // namespace engine::keycurve
