#pragma once
// Physics: queries and settings of the current engine's 3D physics world.
//
// Layer masks are bit masks over object layers (bit n = layer n). The default mask is
// every layer but 2 ("Ignore Raycast"). Queries hit trigger colliders unless the call, or
// queriesHitTriggers(false), says otherwise. A ray or sphere that starts inside (or
// overlapping) a collider does not report that collider. Queries see every transform move
// made so far, also between fixed steps; they may be called from any hook or callback.
#include "platform/scene/Math.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider;
struct RaycastHit;

enum class QueryTriggerInteraction : uint8_t {
    UseGlobal,  ///< as queriesHitTriggers() says (true unless changed)
    Ignore,     ///< trigger colliders are invisible to the query
    Collide,    ///< trigger colliders are hit
};

namespace Physics {

inline constexpr int32_t kIgnoreRaycastLayer = 1 << 2;
inline constexpr int32_t kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
inline constexpr int32_t kAllLayers = ~0;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Nearest hit along the ray within `maxDistance` world units; `direction` need not be
/// unit length (a zero direction hits nothing).
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
             int32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity, int32_t layerMask = kDefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             int32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Every hit along the ray, nearest first, into `hits` (cleared first). Returns the count.
int RaycastAll(Vec3 origin, Vec3 direction, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
               int32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Sweeps a sphere of `radius` from `origin`; the nearest collider it would touch.
bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                int32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                int32_t layerMask = kDefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Colliders touching or inside the sphere, into `results` (cleared first). Returns the count.
int OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& results, int32_t layerMask = kAllLayers,
                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

/// Collision matrix: colliders on layers `a` and `b` pass through each other and raise no
/// callbacks. Queries are not affected (they use their masks).
void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore = true);
bool GetIgnoreLayerCollision(int32_t a, int32_t b);

/// World units per second squared; (0, -9.81, 0) by default.
Vec3 gravity();
void setGravity(Vec3 g);
bool queriesHitTriggers();
void setQueriesHitTriggers(bool hit);
/// Whether two trigger colliders report each other (false by default).
bool triggersMeetTriggers();
void setTriggersMeetTriggers(bool meet);

}  // namespace Physics
}  // namespace engine
