#pragma once
// Path: a line through points, straight between them or one smooth curve through all of
// them (uniform Catmull-Rom), open or closed. Positions along it are asked for by
// progress, the travelled fraction of its length, so a tween that moves progress evenly
// moves at a constant speed. Building allocates; every query afterwards does not.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

enum class PathShape : int32_t { Linear = 0, Curved = 1 };
GHOSTLINE_ENUM(PathShape, {"linear", 0}, {"curved", 1})

class Path {
public:
    /// Rebuilds the path through `points` (world or parent-relative, as the caller uses
    /// them). A closed path has one more segment, from the last point back to the first.
    void build(const std::vector<Vec3>& points, PathShape shape, bool closed);

    size_t pointCount() const { return points_.size(); }
    /// Segments between points: pointCount() - 1 when open, pointCount() when closed.
    size_t segmentCount() const { return segments_; }
    bool closed() const { return closed_; }
    PathShape shape() const { return shape_; }
    /// World units (or parent units for parent-relative points).
    float length() const { return sampleLength_.empty() ? 0 : sampleLength_.back(); }
    Vec3 point(size_t i) const { return points_[i]; }

    /// Progress (0..1) at which the path passes point `i`; `i` == pointCount() names the
    /// end of a closed path (progress 1). Out-of-range indices clamp.
    float progressAt(size_t i) const;
    /// The position at `progress` (clamped to 0..1) of the length.
    Vec3 pointAt(float progress) const;
    /// The position at `progress` and the direction the path runs there (not normalised;
    /// zero where it does not move), found with one search.
    Vec3 pointAt(float progress, Vec3& direction) const;
    /// Index of the point that starts the segment holding `progress`.
    size_t segmentAt(float progress) const;
    /// Moves every point by `delta` (incremental loops); lengths stay.
    void translate(Vec3 delta);

private:
    Vec3 evaluate(size_t segment, float t) const;
    Vec3 derivative(size_t segment, float t) const;
    /// The segment and its curve parameter at `progress`.
    void locate(float progress, size_t& segment, float& t) const;
    Vec3 control(std::ptrdiff_t i) const;

    struct Cubic {
        Vec3 a, b, c, d;  ///< a + b t + c t^2 + d t^3 over t in 0..1
    };
    std::vector<Vec3> points_;
    std::vector<Cubic> cubics_;  ///< one per segment
    std::vector<float> sampleLength_;  ///< arc length at each sample, samplesPerSegment_ per segment, plus the start
    size_t segments_ = 0;
    size_t samplesPerSegment_ = 1;
    PathShape shape_ = PathShape::Curved;
    bool closed_ = false;
    /// The sample span last looked up: a tween asks for nearby progress frame after frame.
    mutable size_t lastSpan_ = 1;
};

}  // namespace engine
