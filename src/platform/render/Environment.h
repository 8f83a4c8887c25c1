#pragma once
// Environment: the air of a scene: the sky gradient that cameras clearing to the sky draw
// behind everything, the ambient light from above and below, and distance fog. The window
// build uses the first enabled one in the world; a scene without one keeps plain clear
// colours, the default ambient and no fog.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class Environment final : public Component {
    GHOSTLINE_COMPONENT(Environment, Component)
public:
    // Colours are sRGB, as written in scene files.
    Color skyTopColor{0.22f, 0.36f, 0.62f, 1};      ///< straight up
    Color skyHorizonColor{0.62f, 0.70f, 0.78f, 1};  ///< at the horizon (and the fog's colour)
    Color skyGroundColor{0.20f, 0.20f, 0.21f, 1};   ///< below the horizon
    /// Ambient light on surfaces facing up (sky) and down (ground), before `ambientIntensity`.
    Color ambientSkyColor{0.46f, 0.52f, 0.62f, 1};
    Color ambientGroundColor{0.30f, 0.27f, 0.24f, 1};
    /// 0 or more.
    float ambientIntensity = 1;
    /// Fog density per world unit (exponential squared); 0: no fog. 0 or more.
    float fogDensity = 0;
    /// Exposure before tone mapping; above 0 (1: as lit).
    float exposure = 1;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
