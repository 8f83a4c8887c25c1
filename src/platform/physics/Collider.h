#pragma once
// Collider: the base of the 3D collision shapes (box, sphere, capsule, mesh and the
// character controller's capsule). A collider takes part in physics while it is enabled
// and its object is active in the hierarchy; it joins the world in OnEnable and leaves it
// in OnDisable, so deactivating or destroying the object takes it out at once.
//
// Its pose follows its object's transform; `center` and the shape sizes are in the
// object's space and scale with it. The nearest Rigidbody on the object or above it owns
// the collider (it moves with that body); without one the collider is static geometry.
// Changes to `isTrigger`, `center` or the sizes take effect at the next fixed step.
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {

class Rigidbody;
struct RaycastHit;
namespace physics_detail {
struct Access;
struct ColliderSlot;
}  // namespace physics_detail

class Collider : public Component {
    GHOSTLINE_COMPONENT(Collider, Component)
public:
    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and never blocks.
    bool isTrigger = false;
    /// A trigger that meets other triggers even where the world keeps triggers apart
    /// (Physics::setTriggersMeetTriggers): a strike volume that must reach hit volumes.
    /// Takes effect at the next fixed step.
    bool meetsTriggers = false;
    /// Offset of the shape from the object's origin, object space (scaled with it).
    Vec3 center{0};

    /// The shape in the object's own space, before the object's scale.
    virtual ColliderShape localShape() const = 0;

    /// The Rigidbody this collider moves with (on its object or above), or nullptr.
    Rigidbody* attachedRigidbody() const;
    /// True while the collider is in the physics world.
    bool inWorld() const { return slot_ != nullptr; }

    /// A ray against this collider alone (`maxDistance` in world units). A ray that starts
    /// inside reports nothing. Works whether or not the collider is in the world.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    /// The point of the collider nearest to `position` (the position itself when inside).
    Vec3 ClosestPoint(Vec3 position) const;
    /// World-space axis-aligned box around the collider.
    void worldBounds(Vec3& min, Vec3& max) const;
    /// Appends the collider's surface as world-space triangles (indices into `vertices`,
    /// three a triangle, wound so that cross(b - a, c - a) points out). For navigation.
    void appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int32_t>& indices) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct physics_detail::Access;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

}  // namespace engine
