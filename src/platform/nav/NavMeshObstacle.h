#pragma once
// NavMeshObstacle: cuts a hole in the navigation mesh while it is enabled and its object
// active, so that paths go around it (agents keep their radius from its edge). Enabling,
// disabling or moving it rebuilds the mesh tiles it covers at the next navigation update;
// moves smaller than `moveThreshold` are ignored.
#include "platform/scene/Component.h"

#include <cstdint>

namespace engine {

enum class NavMeshObstacleShape : uint8_t { Box, Capsule };
GHOSTLINE_ENUM(NavMeshObstacleShape, {"Box", 0}, {"Capsule", 1})

class NavMeshObstacle final : public Component {
    GHOSTLINE_COMPONENT(NavMeshObstacle, Component)
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    Vec3 center{0};        ///< object space, scaled with it
    Vec3 size{1};          ///< box, object space; every axis above 0
    float radius = 0.5f;   ///< capsule (upright), scaled by the larger of x and z
    float height = 2;      ///< capsule, scaled by y
    float moveThreshold = 0.1f;  ///< world units

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
