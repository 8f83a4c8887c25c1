#pragma once
// Exact geometry of the primitive collider shapes at their world size: ray casts, sphere
// casts, overlaps and closest points. The world's queries use these instead of the
// physics library's general convex routines: they are exact, need no allocation and cost a
// few dozen nanoseconds a test. Internal to the physics library.
#include "platform/physics/ColliderShape.h"

#include <optional>
#include <vector>

namespace engine::physics_detail {

/// A collider's shape at world size (object scale applied), centred on its own origin.
struct ScaledShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vec3 halfExtents{0.5f};  ///< box
    float radius = 0.5f;     ///< sphere, capsule
    float halfSegment = 0;   ///< capsule: half the distance between the cap centres
    int axis = 1;            ///< capsule: 0 x, 1 y, 2 z
    Vec3 offset{0};          ///< centre scaled into world units, in the object's axes
    Vec3 meshScale{1};       ///< mesh
    ColliderMesh mesh = ColliderMesh::Box;
    bool convex = false;
};

/// `shape` at the size `scale` gives it (absolute values of the object's lossy scale).
ScaledShape scaleShape(const ColliderShape& shape, Vec3 scale);

/// A shape placed in the world: centre and rotation.
struct Placed {
    const ScaledShape* shape;
    Vec3 position;
    Quat rotation;
};

/// Ray from `origin` along unit `dir`: the entry distance in [0, maxDistance] and the
/// outward normal there. False on a miss and when the origin is inside the shape.
bool rayPrimitive(const Placed& p, Vec3 origin, Vec3 dir, float maxDistance, float& t, Vec3& normal);
/// A sphere of `radius` swept from `origin` along unit `dir`: the distance it travels
/// before touching, the contact point and the normal. False on a miss and when the sphere
/// already overlaps the shape at the start.
bool sphereCastPrimitive(const Placed& p, Vec3 origin, float radius, Vec3 dir, float maxDistance, float& t,
                         Vec3& point, Vec3& normal);
bool sphereOverlapsPrimitive(const Placed& p, Vec3 center, float radius);
/// Whether two primitives overlap, by an exact test for every pair of spheres, capsules
/// and boxes; a mesh on either side gives nullopt.
std::optional<bool> primitivesOverlap(const Placed& a, const Placed& b);
/// The capsule around the segment a..b (world) moved by `motion`: the fraction of the move
/// at which it first comes within `radius` of the box (a touch), the normal there (from
/// the box toward the capsule) and the box's nearest point. False when it stays clear;
/// nullopt when the capsule's segment starts inside the box or the approach is so grazing
/// that the answer is left to a general cast. `box` is the core a rounded box is grown from
/// when the radius includes the rounding.
std::optional<bool> capsuleSweepsBox(const Placed& box, Vec3 a, Vec3 b, float radius, Vec3 motion, float& fraction,
                                     Vec3& normal, Vec3& point);
/// The same against the segment c..d (a capsule's or, with c == d, a sphere's core; the
/// radius is then the sum of both): the point is on that segment.
std::optional<bool> capsuleSweepsSegment(Vec3 a, Vec3 b, float radius, Vec3 motion, Vec3 c, Vec3 d, float& fraction,
                                         Vec3& normal, Vec3& point);
/// A shape as a core grown by a radius: a segment (a point when its ends meet), or a box
/// (`box` set; its shape the box's core) with a rounding of `radius`.
struct RoundedCore {
    Vec3 a{0}, b{0};
    const Placed* box = nullptr;
    float radius = 0;
};
/// Nearest points of two rounded cores, at most one of them a box: the gap between their
/// surfaces (below zero when they overlap), the normal from `second` toward `first` and
/// the point on each surface. False when the cores themselves meet, where there is no
/// direction to tell, and for two boxes.
bool roundedNearest(const RoundedCore& first, const RoundedCore& second, float& gap, Vec3& normal, Vec3& onFirst,
                    Vec3& onSecond);
/// Nearest point of the solid shape to `point` (the point itself when inside).
Vec3 closestPointPrimitive(const Placed& p, Vec3 point);
/// World axis-aligned box around a primitive.
void primitiveBounds(const Placed& p, Vec3& min, Vec3& max);
/// The primitive's surface as triangles in world space (appended).
void primitiveTriangles(const Placed& p, std::vector<Vec3>& vertices, std::vector<int32_t>& indices);

/// Unit-size data of a built-in mesh (see ColliderMesh), built once and shared.
struct MeshData {
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;  ///< three a triangle, outward winding
};
const MeshData& builtinMesh(ColliderMesh mesh);

}  // namespace engine::physics_detail
