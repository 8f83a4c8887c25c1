/*
 * Exposes the mesh choice and convex flag to reflection, and copies them with the centre into a
 * ColliderShape description.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

GHOSTLINE_REFLECT(MeshCollider, t) {
    t.field("mesh", &MeshCollider::mesh).field("convex", &MeshCollider::convex);
}

ColliderShape MeshCollider::localShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center;
    s.mesh = mesh;
    s.convex = convex;
    return s;
}

}  // namespace engine
