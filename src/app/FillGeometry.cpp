#include "app/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Where the ray from (cx, cy) at `angle` leaves the rectangle (the pivot is inside or on
/// its edge, so the exit is the nearest positive crossing of the far sides).
FillPoint exitPoint(float cx, float cy, float angle, float x0, float y0, float x1, float y1) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    float t = 1e30f;
    if (dx > 1e-6f) t = std::min(t, (x1 - cx) / dx);
    if (dx < -1e-6f) t = std::min(t, (x0 - cx) / dx);
    if (dy > 1e-6f) t = std::min(t, (y1 - cy) / dy);
    if (dy < -1e-6f) t = std::min(t, (y0 - cy) / dy);
    if (t > 1e29f) t = 0;
    return {std::clamp(cx + dx * t, x0, x1), std::clamp(cy + dy * t, y0, y1)};
}

}  // namespace

void FillGeometry::straight(FillKind kind, int32_t origin, float amount, float& x0, float& y0, float& x1, float& y1) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (kind == FillKind::Horizontal) {
        const float w = (x1 - x0) * amount;
        if (origin == 1) {
            x0 = x1 - w;
        } else {
            x1 = x0 + w;
        }
    } else {
        const float h = (y1 - y0) * amount;
        if (origin == 1) {
            y0 = y1 - h;
        } else {
            y1 = y0 + h;
        }
    }
}

int FillGeometry::radial(FillKind kind, int32_t origin, bool clockwise, float amount, float x0, float y0, float x1,
                         float y1, FillPoint out[kMaxPoints]) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || x1 <= x0 || y1 <= y0) return 0;
    const float mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    origin = ((origin % 4) + 4) % 4;
    // Each kind: the pivot and the range of angles inside the rectangle [low, low + span].
    // A clockwise fill runs from the high end downwards (y up: clockwise turns to smaller
    // angles), a counter-clockwise one from the low end upwards.
    float cx = mx, cy = my, low = 0, span = 2 * kPi;
    if (kind == FillKind::Radial90) {
        const FillPoint pivots[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        const float lows[4] = {0, -kPi / 2, -kPi, kPi / 2};
        cx = pivots[origin].x;
        cy = pivots[origin].y;
        low = lows[origin];
        span = kPi / 2;
    } else if (kind == FillKind::Radial180) {
        const FillPoint pivots[4] = {{mx, y0}, {x0, my}, {mx, y1}, {x1, my}};
        const float lows[4] = {0, -kPi / 2, -kPi, kPi / 2};
        cx = pivots[origin].x;
        cy = pivots[origin].y;
        low = lows[origin];
        span = kPi;
    }
    float a0, a1;
    if (kind == FillKind::Radial360) {
        const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
        a0 = starts[origin];
        a1 = a0 + (clockwise ? -1.0f : 1.0f) * span * amount;
    } else if (clockwise) {
        a0 = low + span;
        a1 = a0 - span * amount;
    } else {
        a0 = low;
        a1 = a0 + span * amount;
    }
    int n = 0;
    out[n++] = {cx, cy};
    out[n++] = exitPoint(cx, cy, a0, x0, y0, x1, y1);
    // Corners strictly inside the swept range, in sweep order.
    const FillPoint corners[4] = {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}};
    float cornerAngle[4];
    for (int i = 0; i < 4; ++i) cornerAngle[i] = std::atan2(corners[i].y - cy, corners[i].x - cx);
    const float lo = std::min(a0, a1), hi = std::max(a0, a1);
    FillPoint found[4];
    float foundAt[4];
    int k = 0;
    for (int i = 0; i < 4; ++i) {
        if (corners[i].x == cx && corners[i].y == cy) continue;  // the pivot itself
        for (int wrap = -2; wrap <= 2; ++wrap) {
            float a = cornerAngle[i] + static_cast<float>(wrap) * 2 * kPi;
            if (a > lo + 1e-5f && a < hi - 1e-5f) {
                found[k] = corners[i];
                foundAt[k++] = std::abs(a - a0);
                break;
            }
        }
    }
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
            if (foundAt[j] < foundAt[i]) {
                std::swap(foundAt[i], foundAt[j]);
                std::swap(found[i], found[j]);
            }
    for (int i = 0; i < k; ++i) out[n++] = found[i];
    out[n++] = exitPoint(cx, cy, a1, x0, y0, x1, y1);
    return n;
}

}  // namespace app
