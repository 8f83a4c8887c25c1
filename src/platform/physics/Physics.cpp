/*
 * Forwards free functions to the current engine's PhysicsWorld, which holds the settings and
 * answers the queries. The world is looked up anew on every call, so nothing is cached here and a
 * change of current engine takes effect at the next call. Mask and trigger mode are passed on
 * unresolved, ahead of the output argument.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine::Physics {

bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    return PhysicsWorld::current().raycast(origin, direction, maxDistance, mask, q, &hit);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    // A null hit asks only whether something is struck, for callers that need no details.
    return PhysicsWorld::current().raycast(origin, direction, maxDistance, mask, q, nullptr);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t mask, QueryTriggerInteraction q) {
    // Unpacks the ray, so this overload gives the same answer as the origin and direction form.
    return PhysicsWorld::current().raycast(ray.origin, ray.direction, maxDistance, mask, q, &hit);
}

int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance, int32_t mask,
               QueryTriggerInteraction q) {
    return PhysicsWorld::current().raycastAll(origin, direction, maxDistance, mask, q, hits);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int32_t mask,
                QueryTriggerInteraction q) {
    return PhysicsWorld::current().sphereCast(origin, radius, direction, maxDistance, mask, q, &hit);
}

bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t mask,
                QueryTriggerInteraction q) {
    return PhysicsWorld::current().sphereCast(ray.origin, radius, ray.direction, maxDistance, mask, q, &hit);
}

int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, int32_t mask, QueryTriggerInteraction q) {
    return PhysicsWorld::current().overlapSphere(center, radius, mask, q, results);
}

// The matrix drops the request when either layer lies outside 0..31; otherwise its version moves
// on, even if the pair already had that state.
void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore) { PhysicsWorld::current().layers().ignore(a, b, ignore); }
// Reading keeps only the low five bits of a layer: 33 answers for layer 1.
bool GetIgnoreLayerCollision(int32_t a, int32_t b) { return PhysicsWorld::current().layers().ignored(a, b); }

Vec3 gravity() { return PhysicsWorld::current().gravity(); }
void setGravity(Vec3 g) { PhysicsWorld::current().setGravity(g); }
bool queriesHitTriggers() { return PhysicsWorld::current().queriesHitTriggers; }
// Matters to queries passing UseGlobal; Ignore and Collide override it.
void setQueriesHitTriggers(bool hit) { PhysicsWorld::current().queriesHitTriggers = hit; }
bool triggersMeetTriggers() { return PhysicsWorld::current().triggersMeetTriggers(); }
void setTriggersMeetTriggers(bool meet) { PhysicsWorld::current().setTriggersMeetTriggers(meet); }

}  // namespace engine::Physics
