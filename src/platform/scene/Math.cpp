/*
 * Builds rotations from axes, Euler angles or directions and reads them back, eases values toward
 * targets, and tests a segment against a box. The functions share no state: what smoothDamp
 * carries from one step to the next lives in the caller's velocity. Angles enter and leave in
 * degrees and are radians only inside.
 */
#include "platform/scene/Math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::math {

Quat angleAxis(float degrees, Vec3 axis) {
    float len = glm::length(axis);
    if (len < 1e-9f) return identity();
    return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quat euler(Vec3 d) {
    // Applied Z first, then X, then Y: q = qY * qX * qZ, multiplied out by hand (tweens
    // and animation clips call this for every turning object in every frame).
    Vec3 h = d * (kDeg2Rad * 0.5f);
    float sx = std::sin(h.x), cx = std::cos(h.x);
    float sy = std::sin(h.y), cy = std::cos(h.y);
    float sz = std::sin(h.z), cz = std::cos(h.z);
    return Quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz, cx * sy * cz - sx * cy * sz,
                cx * cy * sz - sx * sy * cz);
}

float wrap360(float degrees) {
    // fmod keeps the sign of its input: -30 stays -30 here and becomes 330 below.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // fmod can give exactly 360 after the addition for tiny negative inputs.
    return r >= 360.0f ? 0.0f : r;
}

// asin yields only -90 to 90 degrees, so a steeper pitch comes back as an equivalent triple:
// euler({100, 0, 0}) reads as about (80, 180, 180). Compare rotations, not their angles.
Vec3 eulerAngles(Quat q) {
    q = glm::normalize(q);
    // Rotation matrix of q, then decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[col][row].
    float r12 = m[2][1];  // row 1, col 2
    float sx = -r12;
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        y = std::atan2(m[2][0], m[2][2]);  // r02, r22
        z = std::atan2(m[0][1], m[1][1]);  // r10, r11
    } else {
        // Gimbal lock: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);  // -r20, r00
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(Vec3 forward, Vec3 up) {
    float len = glm::length(forward);
    if (len < 1e-9f) return identity();
    Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // The fallback crosses with kForward when f is nearly vertical, so the second product cannot
    // vanish too and normalize has a length to divide by.
    if (glm::length(r) < 1e-6f) {
        // forward is parallel to up: pick any perpendicular right vector.
        r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float angle(Quat a, Quat b) {
    // The dot product is the cosine of half the angle. q and -q are the same rotation, so the sign
    // is dropped to measure the shorter way round.
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = d > 1 ? 1 : d;
    return 2.0f * std::acos(d) * kRad2Deg;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = glm::length(d);
    // The zero test matters for a negative maxDelta, which would otherwise let d / dist divide by
    // zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

// Steps a critically damped spring. From 0 to 10 at rest with smoothTime 1 and dt 0.5, omega is 2,
// x is 1 and e about 0.368, giving a result near 2.63 and a velocity near 7.37. Pass the same
// velocity variable on each step, since it holds the motion so far.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. target is then shifted to match, which is why the
    // true one is kept in original.
    change = change > maxChange ? maxChange : (change < -maxChange ? -maxChange : change);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Having passed the real target, the value lands on it and the velocity becomes 0, so it does
    // not swing back.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0.0f;
    }
    return out;
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed) {
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    Vec3 original = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    // The length is limited, not each component, so the direction of travel is kept.
    if (len > maxChange) change = change / len * maxChange;
    target = current - change;
    Vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    Vec3 out = target + (change + temp) * e;
    // A positive dot product means out lies beyond the target as seen from current.
    if (glm::dot(original - current, out - original) > 0.0f) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : Vec3(0);
    }
    return out;
}

// Narrows [enter, leave] to the stretch inside all three slabs. For a unit box at 0..1, an origin
// of (-1, 0.5, 0.5) and direction +X, the X slab spans 1 to 2: length 3 meets it, length 0.5 does
// not. An origin inside the box counts as meeting it.
bool segmentMeetsBox(Vec3 lo, Vec3 hi, Vec3 origin, Vec3 direction, float length) {
    float enter = 0, leave = length;
    for (int i = 0; i < 3; ++i) {
        // Dividing by a near-zero component is avoided; such a segment stays at its origin's
        // coordinate on this axis.
        if (std::fabs(direction[i]) < 1e-12f) {
            if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
            continue;
        }
        float a = (lo[i] - origin[i]) / direction[i], b = (hi[i] - origin[i]) / direction[i];
        // A negative direction reaches the hi face first.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace engine::math
