#pragma once
// The shape a collider gives the physics world, in its object's own space before the
// object's scale: what Collider::localShape() returns. Plain data, no physics-library type.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace engine {

/// Built-in meshes a MeshCollider can use. Sizes at scale 1 (world units): box 1 x 1 x 1;
/// sphere diameter 1; capsule and cylinder diameter 1, height 2 along Y; plane 10 x 10 in
/// XZ facing +Y; quad 1 x 1 in XY facing -Z. Plane and quad are one-sided.
enum class ColliderMesh : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
GHOSTLINE_ENUM(ColliderMesh, {"box", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4},
               {"quad", 5})

/// Axis a capsule runs along, in its object's space.
enum class CapsuleDirection : uint8_t { X, Y, Z };
GHOSTLINE_ENUM(CapsuleDirection, {"X", 0}, {"Y", 1}, {"Z", 2})

struct ColliderShape {
    enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0};       ///< offset from the object's origin, object space
    Vec3 size{1};         ///< box: full size on each axis
    float radius = 0.5f;  ///< sphere, capsule
    float height = 2;     ///< capsule: full height, end caps included
    CapsuleDirection direction = CapsuleDirection::Y;
    ColliderMesh mesh = ColliderMesh::Box;
    bool convex = false;  ///< mesh: use its convex hull (required on moving bodies)

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace engine
