#pragma once
// Evaluation of a clip curve's keys at a time (internal to the anim library).
#include "platform/anim/AnimationClipData.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine::keycurve {

/// The value of `keys` (in time order, at least one) at `time`; clamps outside them.
/// `segment` remembers the key after the last time asked for: a play head moves on by a
/// frame at a time, so the next call mostly finds its keys there or one further on
/// without a search. Any value works (it is checked before use).
template <class Key>
auto evaluate(const std::vector<Key>& keys, CurveInterpolation mode, float time, uint32_t& segment)
    -> decltype(Key::value) {
    using V = decltype(Key::value);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the segment runs from the key before it.
    const size_t n = keys.size();
    auto holds = [&](size_t i) { return i > 0 && i < n && keys[i - 1].time <= time && time < keys[i].time; };
    size_t i1 = segment;
    if (!holds(i1)) {
        if (holds(i1 + 1)) ++i1;
        else
            i1 = static_cast<size_t>(
                std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; }) -
                keys.begin());
        segment = static_cast<uint32_t>(i1);
    }
    size_t i0 = i1 - 1;
    const Key& a = keys[i0];
    const Key& b = keys[i1];
    float h = b.time - a.time;
    if (mode == CurveInterpolation::Constant || h <= 0) return a.value;
    float s = (time - a.time) / h;
    if (mode == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite with Catmull-Rom tangents over uneven key times.
    auto tangent = [&](size_t i) -> V {
        size_t lo = i > 0 ? i - 1 : i, hi = i + 1 < n ? i + 1 : i;
        float dt = keys[hi].time - keys[lo].time;
        return dt > 0 ? (keys[hi].value - keys[lo].value) / dt : V(0);
    };
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return a.value * h00 + tangent(i0) * (h10 * h) + b.value * h01 + tangent(i1) * (h11 * h);
}

/// True when every key has the same value: the curve holds it throughout.
template <class Key>
bool holdsOneValue(const std::vector<Key>& keys) {
    return std::all_of(keys.begin(), keys.end(), [&](const Key& k) { return k.value == keys.front().value; });
}

}  // namespace engine::keycurve
