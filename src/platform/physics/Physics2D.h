#pragma once
// Physics2D: queries and settings of the current engine's 2D world (the XY plane). Layer
// masks and trigger handling as in Physics.h; a ray that starts inside a collider does
// not report that collider.
#include "platform/physics/Physics.h"

#include <vector>

namespace engine {

class Collider2D;

struct RaycastHit2D {
    Vec2 point{0};
    Vec2 normal{0, 1};
    float distance = 0;
    Collider2D* collider = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

/// Nearest collider along the ray within `maxDistance`.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance = Physics::kInfinity,
                     int32_t layerMask = Physics::kDefaultRaycastLayers,
                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// A collider containing the point, or nullptr.
Collider2D* OverlapPoint(Vec2 point, int32_t layerMask = Physics::kAllLayers,
                         QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
/// Colliders touching the circle, into `results` (cleared first). Returns the count.
int OverlapCircle(Vec2 center, float radius, std::vector<Collider2D*>& results, int32_t layerMask = Physics::kAllLayers,
                  QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

void IgnoreLayerCollision(int32_t a, int32_t b, bool ignore = true);
/// World units per second squared; (0, -9.81) by default.
Vec2 gravity();
void setGravity(Vec2 g);

}  // namespace Physics2D
}  // namespace engine
