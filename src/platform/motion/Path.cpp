/*
 * Lays a line or smooth curve through points and reads it by distance travelled. build makes one
 * cubic per segment and a table of running lengths; locate searches that table to turn progress
 * into a segment and a local t, which pointAt evaluates. progressAt and segmentAt use the same
 * table to relate points to progress. locate remembers its last span, so even const look-ups
 * change state.
 */
#include "platform/motion/Path.h"

#include <algorithm>

namespace engine {
namespace {
// Enough samples that the speed along a curved segment stays within about 1 % of even.
constexpr size_t kCurveSamples = 24;
}  // namespace

void Path::build(const std::vector<Vec3>& points, PathShape shape, bool closed) {
    points_ = points;
    shape_ = shape;
    closed_ = closed && points.size() > 1;
    size_t n = points_.size();
    // A closed path has one more segment, from the last point back to the first: 4 points give 4
    // segments closed and 3 open.
    segments_ = n < 2 ? 0 : (closed_ ? n : n - 1);
    // A straight segment has even speed, so its two ends are enough.
    samplesPerSegment_ = shape == PathShape::Linear ? 1 : kCurveSamples;
    cubics_.clear();
    cubics_.reserve(segments_);
    for (size_t s = 0; s < segments_; ++s) {
        auto i = static_cast<std::ptrdiff_t>(s);
        Vec3 p1 = control(i), p2 = control(i + 1);
        if (shape == PathShape::Linear) {
            cubics_.push_back({p1, p2 - p1, Vec3(0), Vec3(0)});
            continue;
        }
        Vec3 p0 = control(i - 1), p3 = control(i + 2);
        // A Catmull-Rom cubic: it runs from p1 to p2 and its end slope, 0.5 * (p3 - p1), is the
        // next segment's start slope, so the direction does not jump at the points.
        cubics_.push_back({p1, 0.5f * (p2 - p0), 0.5f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3),
                           0.5f * (3.0f * p1 - p0 - 3.0f * p2 + p3)});
    }
    // Drops the span remembered from an earlier path; 1 is the lowest usable value because locate
    // reads the entry before it.
    lastSpan_ = 1;
    // The leading 0 puts point s at entry s * samplesPerSegment_, which progressAt relies on.
    sampleLength_.assign(1, 0.0f);
    sampleLength_.reserve(segments_ * samplesPerSegment_ + 1);
    float total = 0;
    for (size_t s = 0; s < segments_; ++s) {
        Vec3 prev = evaluate(s, 0);
        for (size_t k = 1; k <= samplesPerSegment_; ++k) {
            Vec3 p = evaluate(s, static_cast<float>(k) / static_cast<float>(samplesPerSegment_));
            total += glm::length(p - prev);
            sampleLength_.push_back(total);
            prev = p;
        }
    }
}

// Neighbours past an open end are made from two points, so there must be at least two; build asks
// only when there is a segment.
Vec3 Path::control(std::ptrdiff_t i) const {
    auto n = static_cast<std::ptrdiff_t>(points_.size());
    // C++ keeps the sign in a remainder, hence the second step: with n = 4, i = -1 gives -1, then
    // 3.
    if (closed_) return points_[static_cast<size_t>(((i % n) + n) % n)];
    // Open ends continue straight, so the curve leaves the first point and reaches the
    // last one heading along their neighbours.
    if (i < 0) return 2.0f * points_[0] - points_[1];
    if (i >= n) return 2.0f * points_[static_cast<size_t>(n - 1)] - points_[static_cast<size_t>(n - 2)];
    return points_[static_cast<size_t>(i)];
}

Vec3 Path::evaluate(size_t segment, float t) const {
    const Cubic& c = cubics_[segment];
    return c.a + t * (c.b + t * (c.c + t * c.d));
}

float Path::progressAt(size_t i) const {
    if (segments_ == 0) return 0;
    i = std::min(i, segments_);
    float len = length();
    // With no length to divide by, the points are spread evenly by index, as in locate.
    if (len <= 0) return static_cast<float>(i) / static_cast<float>(segments_);
    return sampleLength_[i * samplesPerSegment_] / len;
}

Vec3 Path::derivative(size_t segment, float t) const {
    const Cubic& c = cubics_[segment];
    return c.b + t * (2.0f * c.c + t * (3.0f * c.d));
}

// Needs at least one segment, which both pointAt versions check; segments_ - 1 would wrap round
// otherwise.
void Path::locate(float progress, size_t& segment, float& t) const {
    progress = math::clamp01(progress);
    float len = length();
    if (len <= 0) {
        // Every point in one place: step through them by index.
        float x = progress * static_cast<float>(segments_);
        // At progress 1, x equals segments_, so the cap gives the last segment with t = 1.
        segment = std::min(static_cast<size_t>(x), segments_ - 1);
        t = x - static_cast<float>(segment);
        return;
    }
    float target = progress * len;
    // The span [j-1, j] with length(j-1) <= target < length(j): most often the one found
    // last time or the next, otherwise searched for.
    size_t j = lastSpan_;
    // The half-open test cannot hold for a span of zero length, so repeated points are stepped
    // over.
    auto holds = [&](size_t k) { return k < sampleLength_.size() && sampleLength_[k - 1] <= target && target < sampleLength_[k]; };
    if (!holds(j)) {
        if (holds(j + 1)) ++j;
        else j = static_cast<size_t>(std::upper_bound(sampleLength_.begin(), sampleLength_.end(), target) - sampleLength_.begin());
    }
    // No entry lies beyond the target at the very end of the path.
    if (j >= sampleLength_.size()) {
        segment = segments_ - 1;
        t = 1;
        return;
    }
    lastSpan_ = j;
    size_t lo = j - 1;
    float a = sampleLength_[lo], b = sampleLength_[j];
    float frac = b > a ? (target - a) / (b - a) : 0;
    // With 24 samples per segment, lo = 30 and frac = 0.5 give segment 1 and t = 6.5 / 24, about
    // 0.27.
    segment = lo / samplesPerSegment_;
    t = (static_cast<float>(lo % samplesPerSegment_) + frac) / static_cast<float>(samplesPerSegment_);
}

Vec3 Path::pointAt(float progress) const {
    if (segments_ == 0) return points_.empty() ? Vec3(0) : points_[0];
    size_t segment;
    float t;
    locate(progress, segment, t);
    return evaluate(segment, t);
}

Vec3 Path::pointAt(float progress, Vec3& direction) const {
    if (segments_ == 0) {
        direction = Vec3(0);
        return points_.empty() ? Vec3(0) : points_[0];
    }
    size_t segment;
    float t;
    locate(progress, segment, t);
    // Not of unit length; only its direction is meant to be read, and it can be zero.
    direction = derivative(segment, t);
    return evaluate(segment, t);
}

// Gives the index of the last point reached. For straight stretches of length 3 and 1 the points
// lie at 0, 0.75 and 1, so 0.8 gives 1. Searching from the end makes coincident points report the
// highest index.
size_t Path::segmentAt(float progress) const {
    if (segments_ == 0) return 0;
    for (size_t i = segments_; i > 0; --i)
        if (progress >= progressAt(i)) return i;
    return 0;
}

// Only the constant term moves, since the others are built from differences of points; lengths do
// not change, so the table stays valid.
void Path::translate(Vec3 delta) {
    for (Vec3& p : points_) p += delta;
    for (Cubic& c : cubics_) c.a += delta;
}

}  // namespace engine
