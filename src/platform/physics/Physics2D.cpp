/*
 * Forwards free functions to the current PhysicsWorld2D, looked up on every call. That world has
 * its own layer matrix and gravity, so settings made through Physics do not carry over.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/PhysicsWorld2D.h"

namespace engine::Physics2D {

// The hit is returned by value; test it as a bool, which is true when its collider is non-null.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    return PhysicsWorld2D::current().raycast(origin, direction, maxDistance, mask, q);
}

Collider2D* OverlapPoint(Vec2 point, int32_t mask, QueryTriggerInteraction q) {
    return PhysicsWorld2D::current().overlapPoint(point, mask, q);
}

int OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& results, int32_t mask,
                  QueryTriggerInteraction q) {
    return PhysicsWorld2D::current().overlapCircle(center, radius, mask, q, results);
}

// As in 3D, layers outside 0..31 change nothing.
void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) { PhysicsWorld2D::current().layers().ignore(a, b, ignore); }
Vec2 gravity() { return PhysicsWorld2D::current().gravity(); }
void setGravity(Vec2 g) { PhysicsWorld2D::current().setGravity(g); }

}  // namespace engine::Physics2D
