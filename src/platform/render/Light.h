#pragma once
// Light: a lamp, a spot or the sun. The window build lights every lit surface with the
// world's directional lights and, per object, with the few point and spot lights that
// reach it (at most SceneRenderer's per-object count, the strongest first). Directional
// and spot lights with `shadows` cast shadow maps. Headless runs keep the data only.
//
// A light shines while its component is enabled on an active object: switching the
// object off (or moving it far away) puts the light out at once.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace engine {

enum class LightType : uint8_t { Directional, Point, Spot };
GHOSTLINE_ENUM(LightType, {"directional", 0}, {"point", 1}, {"spot", 2})

class Light final : public Component {
    GHOSTLINE_COMPONENT(Light, Component)
public:
    /// Directional: parallel rays along the object's forward axis (+Z), from everywhere.
    /// Point: from the object's position in every direction, out to `range`.
    /// Spot: a cone along the forward axis, `spotAngle` across, out to `range`.
    LightType lightType = LightType::Point;
    /// Written as sRGB ("#FFE0B0"), like every colour of a scene file.
    Color color{1, 1, 1, 1};
    /// Multiplier of `color`; 0 or more (1: a surface facing the light gets its own colour).
    float intensity = 1;
    /// World units; above 0 (point and spot). The light fades smoothly to nothing there.
    float range = 10;
    /// Full cone angle in degrees (spot); above 0 and at most 179.
    float spotAngle = 60;
    /// Casts a shadow map (directional and spot; point lights cast none).
    bool shadows = false;

    /// Travel direction of the light (world, unit length): the object's forward axis.
    Vec3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
