/*
 * Computes easing curves and their inverse without keeping any state. evaluateEase has one closed
 * formula per curve, built on the small helpers above it, and easeTimeAt searches evaluateEase for
 * the time at which a progress is first reached. Both settle the ends before anything else, so the
 * formulas only matter strictly between 0 and 1.
 */
#include "platform/motion/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal curvature that meet at height 1. The later ones shift t to their own low
// point and add the height there: at t = 2 / d1 the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 =
// 1.
float outBounce(float t) {
    constexpr float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Repeated multiplication keeps the sign of a negative base for odd n, which OutBack needs for its
// cube of t - 1.
float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// In, Out and InOut of t^n.
float inPow(float t, int n) { return power(t, n); }
// The In curve turned round in time and value: outPow(0.25, 2) = 1 - 0.75^2 = 0.4375.
float outPow(float t, int n) { return 1 - power(1 - t, n); }
float inOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet: for n = 3 the left one reaches 4 * 0.125 = 0.5 at
    // the middle, and the right one starts at 1 - 1 / 2.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    // Needed for an exact end: the OutExpo formula alone would stop at 1 - 2^-10, about 0.999.
    if (t >= 1) return 1;
    // c1 sets the overshoot of the Back curves; c3 is c1 + 1 so that InBack ends at c3 - c1 = 1.
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    // These set the swing of the Elastic curves: one period takes 0.3 of the time with c4 and
    // 0.225 with c5.
    constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return inPow(t, 2);
        case Ease::OutQuad: return outPow(t, 2);
        case Ease::InOutQuad: return inOutPow(t, 2);
        case Ease::InCubic: return inPow(t, 3);
        case Ease::OutCubic: return outPow(t, 3);
        case Ease::InOutCubic: return inOutPow(t, 3);
        case Ease::InQuart: return inPow(t, 4);
        case Ease::OutQuart: return outPow(t, 4);
        case Ease::InOutQuart: return inOutPow(t, 4);
        case Ease::InQuint: return inPow(t, 5);
        case Ease::OutQuint: return outPow(t, 5);
        case Ease::InOutQuint: return inOutPow(t, 5);
        case Ease::InExpo: return std::exp2(10 * t - 10);
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * power(t - 1, 3) + c1 * power(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5f ? (4 * t * t * ((c2 + 1) * 2 * t - c2)) / 2
                            : (power(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
        case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * c4);
        case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * c4) + 1;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as linear.
    return t;
}

float easeTimeAt(Ease ease, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;
    // The curves are only piecewise monotone (Back, Elastic, Bounce), so bisect on the
    // first time the curve is at or past `progress`: scan coarsely, then refine.
    constexpr int kScan = 64;
    // The scan narrows this to one step of 1/64. Its last step is x = 1, where the curve is
    // exactly 1, so a progress below 1 finds its bracket.
    float lo = 0, hi = 1;
    for (int i = 1; i <= kScan; ++i) {
        float x = static_cast<float>(i) / kScan;
        if (evaluateEase(ease, x) >= progress) {
            lo = static_cast<float>(i - 1) / kScan;
            hi = x;
            break;
        }
    }
    // hi stays at or past progress and lo below it, so the returned hi is a time at which the
    // curve has got there. For InQuad and 0.25 the bracket is 31/64 to 32/64, and the result is
    // 0.5.
    for (int i = 0; i < 30; ++i) {
        float mid = (lo + hi) / 2;
        if (evaluateEase(ease, mid) >= progress) hi = mid;
        else lo = mid;
    }
    return hi;
}

}  // namespace engine
