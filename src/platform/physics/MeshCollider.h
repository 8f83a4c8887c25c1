#pragma once
// MeshCollider: one of the built-in meshes (see ColliderMesh for their sizes) as a
// collision surface. A concave mesh only suits static geometry and kinematic bodies; on a
// dynamic body it is used as its convex hull. Rays see the outside of the surface only:
// a one-sided plane or quad does not stop a ray from behind.
#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider final : public Collider {
    GHOSTLINE_COMPONENT(MeshCollider, Collider)
public:
    ColliderMesh mesh = ColliderMesh::Box;
    bool convex = false;  ///< use the mesh's convex hull

    ColliderShape localShape() const override;
};

}  // namespace engine
