/*
 * Describes the obstacle's fields to the reflection system, checks their values, and registers the
 * obstacle with the navigation world while it is enabled.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/nav/NavMeshWorld.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(NavMeshObstacle, t) {
    t.field("shape", &NavMeshObstacle::shape)
        .field("center", &NavMeshObstacle::center)
        .field("size", &NavMeshObstacle::size)
        .field("radius", &NavMeshObstacle::radius)
        .field("height", &NavMeshObstacle::height)
        .field("moveThreshold", &NavMeshObstacle::moveThreshold)
        .validate([](NavMeshObstacle& o) -> std::string {
            // Only the dimensions of the chosen shape are checked. The negated comparisons also
            // reject NaN, which `size.x <= 0` would let through.
            if (o.shape == NavMeshObstacleShape::Box && !(o.size.x > 0 && o.size.y > 0 && o.size.z > 0))
                return "size: must be above 0 on every axis";
            if (o.shape == NavMeshObstacleShape::Capsule && !(o.radius > 0)) return "radius: must be above 0";
            if (o.shape == NavMeshObstacleShape::Capsule && !(o.height > 0)) return "height: must be above 0";
            if (!(o.moveThreshold >= 0)) return "moveThreshold: must be 0 or more";
            return "";
        });
}

void NavMeshObstacle::OnEnable() { gameObject().engine().subsystem<NavMeshWorld>().addObstacle(*this); }
// Uses findSubsystem and accepts null, so disabling does nothing when there is no navigation
// world.
void NavMeshObstacle::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<NavMeshWorld>()) w->removeObstacle(*this);
}

}  // namespace engine
