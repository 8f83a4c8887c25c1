/*
 * Answers geometric questions about boxes, spheres and capsules: ray and sphere casts, closest
 * points, overlaps, capsule sweeps, bounds and triangles. scaleShape folds the object's scale into
 * a ScaledShape, and the queries read that through a Placed, whose position is taken as the
 * shape's centre, so the offset must already be in it. Box work happens in the box's own frame and
 * is turned back at the end, while a capsule is a segment with a radius. Ray directions must have
 * unit length, because the sphere and capsule formulas leave out the length of d. Meshes are not
 * solved here and need handling by the caller.
 */
#include "platform/physics/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Compared with both lengths and squared lengths; as a squared length it makes a segment shorter
// than about 0.0003 count as a point.
constexpr float kEps = 1e-7f;

float maxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

Vec3 axisVector(int axis) {
    Vec3 a{0};
    a[axis] = 1;
    return a;
}

/// The capsule's segment in world space.
void capsuleSegment(const Placed& p, Vec3& a, Vec3& b) {
    // A capsule with no straight part gives a equal to b, so the users of this segment must cope
    // with zero length.
    Vec3 h = p.rotation * (axisVector(p.shape->axis) * p.shape->halfSegment);
    a = p.position - h;
    b = p.position + h;
}

Vec3 closestOnSegment(Vec3 a, Vec3 b, Vec3 p) {
    Vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A segment this short has no usable direction, and dividing by len2 could blow up.
    if (len2 < kEps) return a;
    // Projects p on the line and holds the result between the ends: for a = (0,0,0), b = (4,0,0),
    // p = (6,1,0) it is 24 / 16 = 1.5, held to 1, which gives b.
    float s = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

/// Ray against a sphere; the origin must be outside (callers check).
bool raySphere(Vec3 c, float r, Vec3 o, Vec3 d, float& t) {
    // Solves t*t + 2*b*t + cc = 0 for the distance along a unit direction.
    Vec3 oc = o - c;
    float b = glm::dot(oc, d);
    float cc = glm::dot(oc, oc) - r * r;
    if (cc < 0) return false;  // inside
    float disc = b * b - cc;
    if (disc < 0) return false;
    // The smaller root is the entry. From (-3,0,0) along +X at a unit sphere on the origin, b =
    // -3, cc = 8 and disc = 1, so t = 3 - 1 = 2.
    t = -b - std::sqrt(disc);
    // A negative root means the sphere lies behind the origin.
    return t >= 0;
}

/// Ray against a capsule with segment a..b; false when the origin is inside.
bool rayCapsule(Vec3 pa, Vec3 pb, float r, Vec3 o, Vec3 d, float& t) {
    // The whole capsule is tested first, since an origin inside its straight part can be outside
    // both cap spheres, which would then report a false entry from within.
    Vec3 q = closestOnSegment(pa, pb, o);
    if (glm::dot(o - q, o - q) < r * r) return false;
    Vec3 ba = pb - pa, oa = o - pa;
    float baba = glm::dot(ba, ba);
    float best = -1;
    if (baba > kEps) {
        float bard = glm::dot(ba, d), baoa = glm::dot(ba, oa), rdoa = glm::dot(d, oa), oaoa = glm::dot(oa, oa);
        // Squared axis length times the squared sine of the angle between ray and axis, hence the
        // relative threshold in the test that follows.
        float a = baba - bard * bard;
        // A ray along the axis never meets the side: only the caps below can be hit.
        if (a > kEps * baba) {
            // The quadratic for the endless cylinder, multiplied through by baba so that the axis
            // need not be normalized.
            float bq = baba * rdoa - baoa * bard;
            float c = baba * oaoa - baoa * baoa - r * r * baba;
            float h = bq * bq - a * c;
            if (h >= 0) {
                float ts = (-bq - std::sqrt(h)) / a;
                // Where the hit falls along the axis, scaled so that 0 is pa and baba is pb;
                // outside that range the cylinder is not part of the capsule and a cap decides.
                float y = baoa + ts * bard;
                if (ts >= 0 && y > 0 && y < baba) best = ts;
            }
        }
    }
    float tc;
    // Whole spheres can be tested because, from outside, any part of them buried in the straight
    // section is reached later than the side, and the nearest hit wins.
    if (raySphere(pa, r, o, d, tc) && (best < 0 || tc < best)) best = tc;
    if (raySphere(pb, r, o, d, tc) && (best < 0 || tc < best)) best = tc;
    if (best < 0) return false;
    t = best;
    return true;
}

/// Slab test in the box's own space; false when the origin is inside or the box is missed.
bool rayBoxLocal(Vec3 h, Vec3 o, Vec3 d, float maxDistance, float& t, int& axis, float& sign) {
    float tmin = -1e30f, tmax = 1e30f;
    // Stays -1 when d has no component above kEps, and such a ray reports no hit.
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces either misses the box outright or is not limited by
        // them; this also avoids dividing by zero.
        if (std::fabs(d[i]) < kEps) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t1 = (-h[i] - o[i]) * inv, t2 = (h[i] - o[i]) * inv;
        float s = -1;  // entering through the -h face
        // A ray heading toward the negative side meets the +h face first, so the normal's sign
        // flips along with the order.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The ray is in the box only once it has entered all slabs, so the last entry gives the
        // hit face. With h = 1, from (-3,0,0) along +X, x gives 2 to 4, so t = 2 on axis 0 with
        // sign -1.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        // One slab is left before another is entered, so the ray passes by.
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;  // inside, behind or too far
    t = tmin;
    return true;
}

// A point inside the box comes back unchanged; it is not moved to the surface.
Vec3 closestOnBoxLocal(Vec3 h, Vec3 p) { return glm::clamp(p, -h, h); }

}  // namespace

ScaledShape scaleShape(const ColliderShape& s, Vec3 scale) {
    // Mirroring has no effect on sizes, and the extents below must not turn negative.
    scale = glm::abs(scale);
    ScaledShape out;
    out.kind = s.kind;
    out.offset = s.center * scale;
    switch (s.kind) {
        case ColliderShape::Kind::Box: out.halfExtents = glm::abs(s.size) * scale * 0.5f; break;
        // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 with
        // scale (1, 2, 3) becomes 1.5.
        case ColliderShape::Kind::Sphere: out.radius = std::fabs(s.radius) * maxOf(scale); break;
        case ColliderShape::Kind::Capsule: {
            int a = static_cast<int>(s.direction);
            out.axis = a;
            // The radius follows the larger of the two axes across the capsule; for direction 1
            // those are 2 and 0.
            float across = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
            out.radius = std::fabs(s.radius) * across;
            float h = std::fabs(s.height) * scale[a];
            // Height includes both caps: height 2 with radius 0.5 leaves a half segment of 0.5. A
            // capsule lower than its diameter is held at 0 and becomes a sphere.
            out.halfSegment = std::max(0.0f, h * 0.5f - out.radius);
            break;
        }
        case ColliderShape::Kind::Mesh:
            out.meshScale = scale;
            out.mesh = s.mesh;
            out.convex = s.convex;
            break;
    }
    return out;
}

// An origin inside the shape gives no hit. Read t and normal only when this returns true, as t may
// already be overwritten by a hit that proves to be beyond maxDistance.
bool rayPrimitive(const Placed& p, Vec3 o, Vec3 d, float maxDistance, float& t, Vec3& normal) {
    const ScaledShape& s = *p.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Quat inv = glm::inverse(p.rotation);
            int axis;
            float sign = 1;
            // Rotation keeps lengths, so the distance found in the box's frame holds in world
            // space without conversion.
            if (!rayBoxLocal(s.halfExtents, inv * (o - p.position), inv * d, maxDistance, t, axis, sign)) return false;
            normal = p.rotation * (axisVector(axis) * sign);
            return true;
        }
        case ColliderShape::Kind::Sphere:
            if (!raySphere(p.position, s.radius, o, d, t) || t > maxDistance) return false;
            normal = glm::normalize(o + d * t - p.position);
            return true;
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            capsuleSegment(p, a, b);
            if (!rayCapsule(a, b, s.radius, o, d, t) || t > maxDistance) return false;
            Vec3 hitPoint = o + d * t;
            // Measuring from the nearest point of the core segment gives the right normal on both
            // the side and the caps.
            normal = glm::normalize(hitPoint - closestOnSegment(a, b, hitPoint));
            return true;
        }
        case ColliderShape::Kind::Mesh: return false;
    }
    return false;
}

// Shrinks the moving sphere to its centre and grows the target by r instead, so the cast becomes a
// ray. The contact point and normal are then taken from the target at its real size.
bool sphereCastPrimitive(const Placed& p, Vec3 o, float r, Vec3 d, float maxDistance, float& t, Vec3& point,
                         Vec3& normal) {
    const ScaledShape& s = *p.shape;
    // A cast that starts in overlap reports no hit; it also keeps the origin outside the grown
    // shape, as raySphere requires.
    if (sphereOverlapsPrimitive(p, o, r)) return false;
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            if (!raySphere(p.position, s.radius + r, o, d, t) || t > maxDistance) return false;
            break;
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            capsuleSegment(p, a, b);
            if (!rayCapsule(a, b, s.radius + r, o, d, t) || t > maxDistance) return false;
            break;
        }
        case ColliderShape::Kind::Box: {
            // The box grown by the sphere is the union of three slabs grown along one axis
            // each and of capsules along the twelve edges (which also round the corners).
            Quat inv = glm::inverse(p.rotation);
            Vec3 lo = inv * (o - p.position), ld = inv * d;
            Vec3 h = s.halfExtents;
            float best = -1;
            for (int i = 0; i < 3; ++i) {
                Vec3 grown = h;
                // Growing one axis at a time moves the flat faces out by r without adding square
                // corners, where the sphere would touch too early.
                grown[i] += r;
                float ti;
                int axis;
                float sign;
                if (rayBoxLocal(grown, lo, ld, maxDistance, ti, axis, sign) && (best < 0 || ti < best)) best = ti;
            }
            for (int i = 0; i < 3; ++i) {
                int j = (i + 1) % 3, k = (i + 2) % 3;
                for (int sj = -1; sj <= 1; sj += 2)
                    for (int sk = -1; sk <= 1; sk += 2) {
                        // The edge running along axis i, at one of the four sign pairs of the
                        // other two axes; three axes make twelve edges.
                        Vec3 a{0}, b{0};
                        a[i] = -h[i];
                        b[i] = h[i];
                        a[j] = b[j] = static_cast<float>(sj) * h[j];
                        a[k] = b[k] = static_cast<float>(sk) * h[k];
                        float ti;
                        if (rayCapsule(a, b, r, lo, ld, ti) && ti <= maxDistance && (best < 0 || ti < best)) best = ti;
                    }
            }
            if (best < 0) return false;
            t = best;
            break;
        }
        case ColliderShape::Kind::Mesh: return false;
    }
    // Where the moving sphere's centre is at the moment of touch.
    Vec3 c = o + d * t;
    point = closestPointPrimitive(p, c);
    Vec3 n = c - point;
    float len = glm::length(n);
    // With r near 0 the centre lies on the surface and gives no direction, so the normal faces
    // back along the cast.
    normal = len > kEps ? n / len : -d;
    return true;
}

Vec3 closestPointPrimitive(const Placed& p, Vec3 q) {
    const ScaledShape& s = *p.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Quat inv = glm::inverse(p.rotation);
            return p.position + p.rotation * closestOnBoxLocal(s.halfExtents, inv * (q - p.position));
        }
        case ColliderShape::Kind::Sphere: {
            Vec3 d = q - p.position;
            float len = glm::length(d);
            // Points inside are returned as they are, which also keeps a zero length out of the
            // division. With radius 2 and q 5 away, the offset is scaled by 0.4 to reach the
            // surface.
            return len <= s.radius ? q : p.position + d * (s.radius / len);
        }
        case ColliderShape::Kind::Capsule: {
            Vec3 a, b;
            capsuleSegment(p, a, b);
            Vec3 c = closestOnSegment(a, b, q);
            Vec3 d = q - c;
            float len = glm::length(d);
            return len <= s.radius ? q : c + d * (s.radius / len);
        }
        // A mesh hands back q itself, so sphereOverlapsPrimitive would see distance 0 and report
        // overlap for any nonzero radius; keep meshes out before calling it.
        case ColliderShape::Kind::Mesh: return q;
    }
    return q;
}

bool sphereOverlapsPrimitive(const Placed& p, Vec3 c, float r) {
    Vec3 q = closestPointPrimitive(p, c);
    // Strict, so exact touching is no overlap and a zero radius never overlaps, even with its
    // centre inside.
    return glm::dot(q - c, q - c) < r * r;
}

namespace {

/// Nearest points of segments p0..p1 and q0..q1: their parameters s and t.
void segmentsNearest(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, float& sOut, float& tOut) {
    Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEps && e <= kEps) {
        // both points
    } else if (a <= kEps) {
        // The first segment is a point, so its projection on the second is the answer.
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = glm::dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = glm::dot(d1, d2), denom = a * e - b * b;
            // For parallel segments denom vanishes and many pairs are equally near, so s starts at
            // 0 and the steps below correct it if t leaves its range.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for the chosen s. If it falls off an end, t is held there and s must be
            // solved again for that end, or the pair would not be the nearest.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    sOut = s;
    tOut = t;
}

/// Squared distance between segments p0..p1 and q0..q1.
float segmentDistance2(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1) {
    float s, t;
    segmentsNearest(p0, p1, q0, q1, s, t);
    Vec3 g = (p0 + (p1 - p0) * s) - (q0 + (q1 - q0) * t);
    return glm::dot(g, g);
}

/// Squared distance from the segment a..b to the box of half extents h centred on the
/// origin (both in the box's frame), and the segment parameter of the nearest point. Along
/// the segment the distance to the box is a convex piecewise quadratic whose pieces change
/// where a coordinate crosses a face plane: each piece's minimum is found exactly, so
/// there is no iteration and no tolerance.
float segmentBoxDistance2(Vec3 a, Vec3 b, Vec3 h, float& nearest) {
    const Vec3 d = b - a;
    // Room for the two ends plus at most two face crossings on each of three axes, 8 in all, so
    // the array cannot overflow.
    std::array<float, 8> cuts{};
    int n = 0;
    cuts[n++] = 0;
    cuts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        // A coordinate that hardly changes crosses no face, and dividing by it would give a
        // useless cut.
        if (std::fabs(d[i]) <= kEps) continue;
        for (float face : {-h[i], h[i]}) {
            float t = (face - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.begin() + n);
    // Squared distance from the point at t to the box: clamping gives the nearest box point, and
    // inside the box the gap is zero.
    auto outside2 = [&](float t) {
        Vec3 p = a + d * t;
        Vec3 g = p - glm::clamp(p, -h, h);
        return glm::dot(g, g);
    };
    float best = outside2(0);
    nearest = 0;
    auto consider = [&](float t) {
        float d2 = outside2(t);
        // On a tie the parameter found first is kept.
        if (d2 < best) best = d2, nearest = t;
    };
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        if (t1 - t0 <= 0) continue;
        // Which faces the piece lies beyond is fixed inside it: read it at its middle.
        const Vec3 mid = a + d * (0.5f * (t0 + t1));
        float qa = 0, qb = 0;
        for (int i = 0; i < 3; ++i) {
            // Between its two faces a coordinate adds nothing to the distance.
            if (mid[i] >= -h[i] && mid[i] <= h[i]) continue;
            // On this axis the signed distance past the face is c + d[i] * t; the squares summed
            // over such axes are smallest at t = -qb / qa.
            float c = mid[i] > h[i] ? a[i] - h[i] : a[i] + h[i];
            qa += d[i] * d[i];
            qb += c * d[i];
        }
        // From (1,3,0) to (3,1,0) with h = 1, both x and y are beyond their faces: qa = 8, qb =
        // -4, so t = 0.5 at (2,2,0), squared distance 2. When qa is about 0 the distance is
        // constant over the piece and its start will do.
        consider(qa > kEps ? std::clamp(-qb / qa, t0, t1) : t0);
        consider(t1);
    }
    return best;
}

/// Whether two boxes overlap (separating axes: the six face normals and the nine edge
/// cross products). Touching faces do not count, as for the other exact tests.
bool boxesOverlap(const Placed& a, const Placed& b) {
    const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    const Vec3 ha = a.shape->halfExtents, hb = b.shape->halfExtents;
    // b's axes in a's frame, and the centre offset in a's frame.
    glm::mat3 r, ar;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Column j holds b's axis j, row i its part along a's axis i; the loops below depend
            // on this order.
            r[j][i] = glm::dot(ra[i], rb[j]);
            // The small bias keeps nearly parallel edges from making a zero axis look separating.
            ar[j][i] = std::fabs(r[j][i]) + 1e-6f;
        }
    const Vec3 w = b.position - a.position;
    const Vec3 t{glm::dot(w, ra[0]), glm::dot(w, ra[1]), glm::dot(w, ra[2])};
    // Along a's own face normals: the boxes are apart when the centre distance reaches the sum of
    // their half widths on the axis. Unit half extents, aligned and 3 apart on x, give 3 against
    // about 2. One separating axis is enough to stop.
    for (int i = 0; i < 3; ++i) {
        float rb_ = hb[0] * ar[0][i] + hb[1] * ar[1][i] + hb[2] * ar[2][i];
        if (std::fabs(t[i]) >= ha[i] + rb_) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra_ = ha[0] * ar[j][0] + ha[1] * ar[j][1] + ha[2] * ar[j][2];
        float proj = t[0] * r[j][0] + t[1] * r[j][1] + t[2] * r[j][2];
        if (std::fabs(proj) >= ra_ + hb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Half width of a along the cross product of its axis i and b's axis j. Axis i itself
            // is at right angles to that product, so only the other two extents count.
            float ra_ = ha[i1] * ar[j][i2] + ha[i2] * ar[j][i1];
            float rb_ = hb[j1] * ar[j2][i] + hb[j2] * ar[j1][i];
            float proj = t[i2] * r[j][i1] - t[i1] * r[j][i2];
            if (std::fabs(proj) >= ra_ + rb_) return false;
        }
    }
    return true;
}

}  // namespace

std::optional<bool> primitivesOverlap(const Placed& a, const Placed& b) {
    using Kind = ColliderShape::Kind;
    const Kind ka = a.shape->kind, kb = b.shape->kind;
    // No value means undecided, which callers must not read as "no overlap".
    if (ka == Kind::Mesh || kb == Kind::Mesh) return std::nullopt;
    // Spheres go first because closestPointPrimitive serves a sphere against any of the three
    // kinds, in either order.
    if (ka == Kind::Sphere) return sphereOverlapsPrimitive(b, a.position, a.shape->radius);
    if (kb == Kind::Sphere) return sphereOverlapsPrimitive(a, b.position, b.shape->radius);
    if (ka == Kind::Capsule && kb == Kind::Capsule) {
        Vec3 a0, a1, b0, b1;
        capsuleSegment(a, a0, a1);
        capsuleSegment(b, b0, b1);
        float r = a.shape->radius + b.shape->radius;
        return segmentDistance2(a0, a1, b0, b1) < r * r;
    }
    if (ka == Kind::Box && kb == Kind::Box) return boxesOverlap(a, b);
    // Only a box with a capsule is left here, in either order.
    const Placed& box = ka == Kind::Box ? a : b;
    const Placed& cap = ka == Kind::Box ? b : a;
    Vec3 c0, c1;
    capsuleSegment(cap, c0, c1);
    const Quat toBox = glm::inverse(box.rotation);
    float r = cap.shape->radius, nearest;
    return segmentBoxDistance2(toBox * (c0 - box.position), toBox * (c1 - box.position), box.shape->halfExtents,
                               nearest) < r * r;
}

namespace {

/// Conservative advancement: the moving shape may go on by its gap without touching, and
/// the gap is exact, so an advance never passes the first touch. Head-on it lands in one
/// or two rounds; a grazing approach creeps, and after enough rounds it is left to the
/// caller's general cast (nullopt), as is a start with the cores already overlapping.
/// nearest(f, p, q) gives the nearest points of the two cores after the fraction f of
/// the move: p on the moving one.
template <class Nearest>
std::optional<bool> advanceToTouch(float len, float radius, Nearest&& nearest, float& fraction, Vec3& normal,
                                   Vec3& point) {
    constexpr float kTouch = 1e-4f;
    float f = 0;
    for (int round = 0; round < 48; ++round) {
        Vec3 p, q;
        nearest(f, p, q);
        const Vec3 out = p - q;
        const float d = glm::length(out);
        const float gap = d - radius;
        // The gap may shrink without ever being exactly zero, so being within 0.0001 counts as
        // touching. Shapes that start in overlap with their cores apart hit at fraction 0.
        if (gap <= kTouch) {
            // Coinciding cores give no direction for a normal.
            if (d < 1e-6f) return std::nullopt;
            fraction = f;
            normal = out / d;
            point = q;
            return true;
        }
        // Turns the gap into a share of the move: with length 10, radius 0.5 and cores 4.5 apart
        // head-on, the gap of 4 takes f to 0.4, where the next round finds the touch.
        f += gap / len;
        // Touch can only come after the end of the move, so this is a sure miss, unlike running
        // out of rounds.
        if (f > 1) return false;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> capsuleSweepsBox(const Placed& box, Vec3 a, Vec3 b, float radius, Vec3 motion, float& fraction,
                                     Vec3& normal, Vec3& point) {
    const float len = glm::length(motion);
    // Without real motion the gap cannot be turned into a fraction; the negated form catches NaN
    // as well.
    if (!(len > kEps)) return std::nullopt;
    const Quat toBox = glm::inverse(box.rotation);
    const Vec3 h = box.shape->halfExtents;
    // The ends are points, so they are shifted and turned; the motion is a direction and is only
    // turned.
    const Vec3 la = toBox * (a - box.position), lb = toBox * (b - box.position), lm = toBox * motion;
    std::optional<bool> hit = advanceToTouch(
        len, radius,
        [&](float f, Vec3& p, Vec3& q) {
            const Vec3 pa = la + lm * f, pb = lb + lm * f;
            float s;
            // Only the parameter s is wanted; the returned distance is recomputed by
            // advanceToTouch from the two points.
            segmentBoxDistance2(pa, pb, h, s);
            p = pa + (pb - pa) * s;
            q = glm::clamp(p, -h, h);
        },
        fraction, normal, point);
    // The hit was found in the box's frame. On a miss or an undecided sweep the outputs were never
    // written, so there is nothing to turn back.
    if (hit && *hit) {
        normal = box.rotation * normal;
        point = box.position + box.rotation * point;
    }
    return hit;
}

std::optional<bool> capsuleSweepsSegment(Vec3 a, Vec3 b, float radius, Vec3 motion, Vec3 c, Vec3 d, float& fraction,
                                         Vec3& normal, Vec3& point) {
    const float len = glm::length(motion);
    if (!(len > kEps)) return std::nullopt;
    // Here radius is the full touching distance between the two segments: for a target with its
    // own thickness it must include that radius too. The reported point lies on c..d itself, not
    // on a rounded surface around it.
    return advanceToTouch(
        len, radius,
        [&](float f, Vec3& p, Vec3& q) {
            const Vec3 pa = a + motion * f, pb = b + motion * f;
            float s, t;
            segmentsNearest(pa, pb, c, d, s, t);
            p = pa + (pb - pa) * s;
            q = c + (d - c) * t;
        },
        fraction, normal, point);
}

bool roundedNearest(const RoundedCore& first, const RoundedCore& second, float& gap, Vec3& normal, Vec3& onFirst,
                    Vec3& onSecond) {
    // Two box cores are not handled, and false here means no answer, not a distance.
    if (first.box && second.box) return false;
    Vec3 p, q;  // the cores' nearest points: p on first, q on second
    if (first.box || second.box) {
        const RoundedCore& seg = first.box ? second : first;
        const Placed& box = *(first.box ? first.box : second.box);
        const Quat toBox = glm::inverse(box.rotation);
        const Vec3 h = box.shape->halfExtents;
        const Vec3 la = toBox * (seg.a - box.position), lb = toBox * (seg.b - box.position);
        float s;
        segmentBoxDistance2(la, lb, h, s);
        const Vec3 local = la + (lb - la) * s;
        // The parameter s is the same in both frames, so the world point comes straight from the
        // original segment.
        const Vec3 onSeg = seg.a + (seg.b - seg.a) * s, onBox = box.position + box.rotation * glm::clamp(local, -h, h);
        // Puts the points back in the caller's order, so the normal runs from second to first
        // whichever one is the box.
        p = first.box ? onBox : onSeg;
        q = first.box ? onSeg : onBox;
    } else {
        float s, t;
        segmentsNearest(first.a, first.b, second.a, second.b, s, t);
        p = first.a + (first.b - first.a) * s;
        q = second.a + (second.b - second.a) * t;
    }
    const Vec3 d = p - q;
    const float len = glm::length(d);
    // Cores that touch or cross leave the normal undefined.
    if (len < 1e-6f) return false;
    normal = d / len;
    // Negative when the rounded surfaces overlap. With first's core at x = 5, radius 1, and
    // second's at 0, radius 2, the gap is 2, onFirst is at 4 and onSecond at 2.
    gap = len - first.radius - second.radius;
    onFirst = p - normal * first.radius;
    onSecond = q + normal * second.radius;
    return true;
}

void primitiveBounds(const Placed& p, Vec3& mn, Vec3& mx) {
    const ScaledShape& s = *p.shape;
    Vec3 e{0};
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::mat3 m = glm::mat3_cast(p.rotation);
            // Adds up how far each turned box axis reaches along the world axes: half extents
            // (2,1,1) turned 90 degrees about Z give (1,2,1).
            for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * s.halfExtents[i];
            break;
        }
        case ColliderShape::Kind::Sphere: e = Vec3(s.radius); break;
        case ColliderShape::Kind::Capsule:
            // The segment's end as an offset, made positive on each axis, plus the radius in all
            // directions.
            e = glm::abs(p.rotation * (axisVector(s.axis) * s.halfSegment)) + Vec3(s.radius);
            break;
        // A mesh gets an empty box at its position, not its real bounds.
        case ColliderShape::Kind::Mesh: break;
    }
    mn = p.position - e;
    mx = p.position + e;
}

namespace {

/// Rows of (height, ring radius) turned about Y into a closed convex surface; triangles
/// are turned to face away from the origin, which lies inside every such shape.
void lathe(const std::vector<std::pair<float, float>>& rows, int slices, std::vector<Vec3>& v,
           std::vector<int32_t>& idx) {
    // Indices start after what v already holds, so shapes can be appended to one buffer.
    auto base = static_cast<int32_t>(v.size());
    for (auto [y, rr] : rows)
        for (int i = 0; i < slices; ++i) {
            float a = 2 * math::kPi * static_cast<float>(i) / static_cast<float>(slices);
            v.push_back({rr * std::cos(a), y, rr * std::sin(a)});
        }
    // The last slice wraps round to the first, closing the surface without a doubled column.
    auto at = [&](size_t row, int i) { return base + static_cast<int32_t>(row) * slices + (i % slices); };
    auto emit = [&](int32_t a, int32_t b, int32_t c) {
        Vec3 n = glm::cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                            v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
        // This also drops the band between a sphere's two equal equator rows.
        if (glm::dot(n, n) < 1e-12f) return;  // collapsed at a pole
        Vec3 centroid = (v[static_cast<size_t>(a)] + v[static_cast<size_t>(b)] + v[static_cast<size_t>(c)]) / 3.0f;
        // The normal must point the same way as the triangle's centre seen from the origin; this
        // holds only while the shape is built around the origin, so any placing comes afterwards.
        if (glm::dot(n, centroid) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    };
    for (size_t r = 0; r + 1 < rows.size(); ++r)
        for (int i = 0; i < slices; ++i) {
            emit(at(r, i), at(r + 1, i), at(r + 1, i + 1));
            emit(at(r, i), at(r + 1, i + 1), at(r, i + 1));
        }
}

std::vector<std::pair<float, float>> capsuleRows(float radius, float halfSegment, int capRows) {
    std::vector<std::pair<float, float>> rows;
    // Top cap from pole to rim; the second loop goes from rim to bottom pole. The rim row appears
    // in both, and the band between the two copies is the capsule's straight side. With capRows 4
    // that makes 10 rows.
    for (int i = 0; i <= capRows; ++i) {
        float th = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(capRows);
        rows.push_back({halfSegment + radius * std::cos(th), radius * std::sin(th)});
    }
    for (int i = 0; i <= capRows; ++i) {
        float th = 0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(capRows);
        rows.push_back({-halfSegment + radius * std::cos(th), radius * std::sin(th)});
    }
    return rows;
}

void boxTriangles(Vec3 h, std::vector<Vec3>& v, std::vector<int32_t>& idx) {
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            Vec3 n{0};
            n[axis] = static_cast<float>(s);
            // u x v = n for the face's two in-plane directions.
            Vec3 u{0}, w{0};
            int ua = (axis + 1) % 3, wa = (axis + 2) % 3;
            // Swapping the two directions for a negative face keeps their cross product pointing
            // outward, and with it the winding.
            if (s < 0) std::swap(ua, wa);
            u[ua] = h[ua];
            w[wa] = h[wa];
            Vec3 c = n * h[axis];
            auto b = static_cast<int32_t>(v.size());
            // Each face has its own four corners, so a box adds 24 vertices and 36 indices.
            v.insert(v.end(), {c - u - w, c + u - w, c + u + w, c - u + w});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
}

void flatGrid(int cells, float size, Vec3 normal, std::vector<Vec3>& v, std::vector<int32_t>& idx, bool xz) {
    auto base = static_cast<int32_t>(v.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            // Centres the grid on the origin: size 10 with 10 cells runs from -5 to 5 in steps of
            // 1.
            float a = size * (static_cast<float>(i) / static_cast<float>(cells) - 0.5f);
            float b = size * (static_cast<float>(j) / static_cast<float>(cells) - 0.5f);
            v.push_back(xz ? Vec3(a, 0, b) : Vec3(a, b, 0));
        }
    // A row has one more point than it has cells.
    auto at = [&](int i, int j) { return base + j * (cells + 1) + i; };
    auto emit = [&](int32_t a, int32_t b, int32_t c) {
        Vec3 n = glm::cross(v[static_cast<size_t>(b)] - v[static_cast<size_t>(a)],
                            v[static_cast<size_t>(c)] - v[static_cast<size_t>(a)]);
        if (glm::dot(n, normal) < 0) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            emit(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            emit(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
}

MeshData buildMesh(ColliderMesh m) {
    MeshData d;
    switch (m) {
        case ColliderMesh::Box: boxTriangles(Vec3(0.5f), d.vertices, d.indices); break;
        case ColliderMesh::Sphere: lathe(capsuleRows(0.5f, 0, 6), 16, d.vertices, d.indices); break;
        // Radius 0.5 and half segment 0.5 make a capsule 2 high in all.
        case ColliderMesh::Capsule: lathe(capsuleRows(0.5f, 0.5f, 6), 16, d.vertices, d.indices); break;
        case ColliderMesh::Cylinder:
            // The rows of radius 0 close the two ends with flat discs.
            lathe({{1, 0}, {1, 0.5f}, {-1, 0.5f}, {-1, 0}}, 16, d.vertices, d.indices);
            break;
        case ColliderMesh::Plane: flatGrid(10, 10, {0, 1, 0}, d.vertices, d.indices, true); break;
        case ColliderMesh::Quad: flatGrid(1, 1, {0, 0, -1}, d.vertices, d.indices, false); break;
    }
    return d;
}

}  // namespace

const MeshData& builtinMesh(ColliderMesh m) {
    // Built once, on the first call, and kept, so the returned reference stays valid. The order
    // must match the values of ColliderMesh, which index it directly.
    static const std::array<MeshData, 6> meshes = {buildMesh(ColliderMesh::Box), buildMesh(ColliderMesh::Sphere),
                                                   buildMesh(ColliderMesh::Capsule), buildMesh(ColliderMesh::Cylinder),
                                                   buildMesh(ColliderMesh::Plane), buildMesh(ColliderMesh::Quad)};
    return meshes[static_cast<size_t>(m)];
}

void primitiveTriangles(const Placed& p, std::vector<Vec3>& v, std::vector<int32_t>& idx) {
    const ScaledShape& s = *p.shape;
    // Marks where this shape's vertices begin, so that the turns below leave earlier ones in v
    // alone.
    size_t first = v.size();
    switch (s.kind) {
        case ColliderShape::Kind::Box: boxTriangles(s.halfExtents, v, idx); break;
        // Coarser than the builtin meshes: 4 rows per cap and 12 slices against 6 and 16.
        case ColliderShape::Kind::Sphere: lathe(capsuleRows(s.radius, 0, 4), 12, v, idx); break;
        case ColliderShape::Kind::Capsule: {
            lathe(capsuleRows(s.radius, s.halfSegment, 4), 12, v, idx);
            // The lathe runs along Y; turn it onto the capsule's axis.
            Quat toAxis = s.axis == 0 ? math::angleAxis(-90, {0, 0, 1})
                          : s.axis == 2 ? math::angleAxis(90, {1, 0, 0})
                                        : math::identity();
            // Must come before the placing below, as this turn belongs to the shape's own frame.
            for (size_t i = first; i < v.size(); ++i) v[i] = toAxis * v[i];
            break;
        }
        case ColliderShape::Kind::Mesh: return;
    }
    for (size_t i = first; i < v.size(); ++i) v[i] = p.position + p.rotation * v[i];
}

}  // namespace engine::physics_detail
