#pragma once
// The lights of one camera's view, packed as the lit shader reads them: the sun (the
// first directional light; a default sun in a world without any Light at all, so an
// unlit scene file still shows its shapes), up to kViewLights point and spot lights that
// reach the view (nearest first), and per object the kObjectLights of those that light it
// most. Up to kShadowedSpots spot lights with shadows get a tile of the spot shadow atlas.
//
// Plain CPU work on fixed arrays: nothing is allocated per frame.
#include "platform/render/Bounds.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace engine {
class Light;
}

namespace app {

/// sRGB (as written in scene files) to linear light.
float srgbToLinear(float c);
engine::Vec3 srgbToLinear(engine::Color c);

class LightSet {
public:
    static constexpr int kViewLights = 16;
    static constexpr int kObjectLights = 4;
    static constexpr int kShadowedSpots = 4;

    struct Sun {
        bool present = false;
        bool shadows = false;
        engine::Vec3 direction{0, -1, 0};  ///< travel direction, unit length
        engine::Vec3 color{0};             ///< linear, times intensity
    };
    /// The view's point and spot lights as the shader reads them: four vec4 uniform arrays.
    struct Packed {
        float position[kViewLights][4];   ///< xyz world, w range
        float color[kViewLights][4];      ///< rgb linear times intensity, w: shadow tile (-1: none)
        float direction[kViewLights][4];  ///< xyz travel direction, w: cos of the half angle (-2: point)
        float cone[kViewLights][4];       ///< x: 1 / (cos inner - cos outer), the soft edge
    };
    struct ShadowedSpot {
        const engine::Light* light = nullptr;
        int index = 0;  ///< row of packed()
    };

    /// Gathers the lights of `all` that may reach the frustum `planes` (inside: dot >= 0),
    /// nearest to `eye` first.
    void gather(const std::vector<engine::Light*>& all, const engine::Vec4 planes[6], engine::Vec3 eye);

    const Sun& sun() const { return sun_; }
    int count() const { return count_; }
    const Packed& packed() const { return packed_; }
    int shadowedSpotCount() const { return shadowed_; }
    const ShadowedSpot& shadowedSpot(int i) const { return shadowedSpots_[i]; }

    /// The view lights (rows of packed()) that light `box` most, strongest first, except
    /// that the strongest spot with a shadow map, if any, comes first; unused slots are -1.
    void pick(const engine::Bounds& box, float out[kObjectLights]) const;

private:
    Sun sun_;
    int count_ = 0;
    int shadowed_ = 0;
    Packed packed_;
    ShadowedSpot shadowedSpots_[kShadowedSpots];
    float strength_[kViewLights];  ///< intensity times brightest channel, for ranking
};

}  // namespace app
