/*
 * Puts colliders into the 3D physics world, takes them out again, and answers geometry queries
 * about a single collider. Each query first builds a Standalone from the component's present
 * fields and transform, then splits: meshes are worked through here by triangle or vertex, other
 * shapes go to the primitive helpers. A query therefore sees a changed size or center at once,
 * before the world takes it up at its next fixed step.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace engine {
using namespace physics_detail;

GHOSTLINE_REFLECT(Collider, t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("meetsTriggers", &Collider::meetsTriggers)
        .field("center", &Collider::center);
}

namespace {

/// The collider's shape and placement computed from the component itself, so these
/// helpers work the same in and out of the world.
struct Standalone {
    ScaledShape shape;
    Vec3 position;
    Quat rotation;
};

Standalone standalone(const Collider& c, bool isController) {
    const Transform& t = c.transform();
    Standalone s;
    // The absolute scale drops mirroring, so an object scaled by -2 gets the same shape as one
    // scaled by 2.
    s.shape = scaleShape(c.localShape(), glm::abs(t.lossyScale()));
    if (isController) {
        // A controller stays upright: its offset is scaled but not turned, and its rotation is
        // identity whatever the object's is.
        s.position = t.position() + s.shape.offset;
        s.rotation = math::identity();
    } else {
        s.rotation = t.rotation();
        // The offset is in object space, so it must be turned with the object before it is added.
        s.position = t.position() + s.rotation * s.shape.offset;
    }
    return s;
}

bool isController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

}  // namespace

void Collider::OnEnable() { gameObject().engine().subsystem<PhysicsWorld>().addCollider(*this); }

void Collider::OnDisable() {
    // Uses the find form so that leaving never needs a physics world to exist; without one there
    // is nothing to leave.
    if (auto* w = gameObject().engine().findSubsystem<PhysicsWorld>()) w->removeCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // Once placed, the slot decides: attached without a body means static, so null is returned
    // without searching the parents.
    if (slot_ && slot_->attached) return slot_->body ? slot_->body->rb : nullptr;
    // Not placed in the world yet (or out of it): the body it would join.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject().getComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float len = glm::length(ray.direction);
    // A zero-length direction cannot be normalized, and the negated tests also turn away NaN.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    // With a unit direction, the ray parameter found below is itself the distance in world units.
    Vec3 d = ray.direction / len;
    Standalone s = standalone(*this, isController(*this));
    float t;
    Vec3 n;
    if (s.shape.kind == ColliderShape::Kind::Mesh) {
        // Meshes: against the triangles, outside faces only.
        const MeshData& m = builtinMesh(s.shape.mesh);
        bool found = false;
        // Starts at the limit and shrinks with each hit, so one comparison handles both range and
        // nearness.
        float best = maxDistance;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vec3 v[3];
            for (int k = 0; k < 3; ++k)
                v[k] = s.position + s.rotation * (m.vertices[static_cast<size_t>(m.indices[i + static_cast<size_t>(k)])] *
                                                  s.shape.meshScale);
            Vec3 e1 = v[1] - v[0], e2 = v[2] - v[0];
            Vec3 normal = glm::cross(e1, e2);
            // Relies on triangles being wound with their normals outward; a ray along the normal
            // is leaving through the back.
            if (glm::dot(normal, d) >= 0) continue;  // seen from behind
            Vec3 p = glm::cross(d, e2);
            float det = glm::dot(e1, p);
            // Skips triangles that are almost edge-on or have almost no area, before dividing by
            // det.
            if (std::fabs(det) < 1e-12f) continue;
            Vec3 to = ray.origin - v[0];
            float u = glm::dot(to, p) / det;
            if (u < 0 || u > 1) continue;
            Vec3 q = glm::cross(to, e1);
            float w = glm::dot(d, q) / det;
            // u and w are weights along the two edges; their sum must stay within 1. For example,
            // u 0.6 and w 0.5 lie in the parallelogram but outside the triangle.
            if (w < 0 || u + w > 1) continue;
            float ti = glm::dot(e2, q) / det;
            // Negative values lie behind the origin. With a limit of 10, hits at 7, 3 and 5 leave
            // best at 3.
            if (ti >= 0 && ti <= best) {
                best = ti;
                n = glm::normalize(normal);
                found = true;
            }
        }
        if (!found) return false;
        t = best;
    } else if (!rayPrimitive({&s.shape, s.position, s.rotation}, ray.origin, d, maxDistance, t, n)) {
        return false;
    }
    hit.point = ray.origin + d * t;
    hit.normal = n;
    hit.distance = t;
    // The query is const, but the hit hands out a mutable collider.
    hit.collider = const_cast<Collider*>(this);
    return true;
}

Vec3 Collider::ClosestPoint(Vec3 position) const {
    Standalone s = standalone(*this, isController(*this));
    if (s.shape.kind == ColliderShape::Kind::Mesh) {
        Vec3 mn, mx;
        worldBounds(mn, mx);
        return glm::clamp(position, mn, mx);
    }
    return closestPointPrimitive({&s.shape, s.position, s.rotation}, position);
}

void Collider::worldBounds(Vec3& mn, Vec3& mx) const {
    Standalone s = standalone(*this, isController(*this));
    if (s.shape.kind != ColliderShape::Kind::Mesh) {
        primitiveBounds({&s.shape, s.position, s.rotation}, mn, mx);
        return;
    }
    const MeshData& m = builtinMesh(s.shape.mesh);
    // Starts inverted so that the first vertex sets both corners.
    mn = Vec3(1e30f);
    mx = Vec3(-1e30f);
    for (Vec3 v : m.vertices) {
        Vec3 w = s.position + s.rotation * (v * s.shape.meshScale);
        mn = glm::min(mn, w);
        mx = glm::max(mx, w);
    }
}

void Collider::appendWorldTriangles(std::vector<Vec3>& vertices, std::vector<int32_t>& indices) const {
    Standalone s = standalone(*this, isController(*this));
    if (s.shape.kind != ColliderShape::Kind::Mesh) {
        primitiveTriangles({&s.shape, s.position, s.rotation}, vertices, indices);
        return;
    }
    const MeshData& m = builtinMesh(s.shape.mesh);
    // Must be read before the vertices are appended: with 8 already present, mesh index 2 becomes
    // 10, so several colliders can share the same lists.
    auto base = static_cast<int32_t>(vertices.size());
    for (Vec3 v : m.vertices) vertices.push_back(s.position + s.rotation * (v * s.shape.meshScale));
    for (int32_t i : m.indices) indices.push_back(base + i);
}

// ---- hits and collisions ------------------------------------------------------------------

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
