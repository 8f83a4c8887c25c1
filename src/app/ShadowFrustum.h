#pragma once
// The light-space projections of the shadow maps (plain maths, no GL).
//
// The sun's map covers a sphere around the first `distance` world units of the camera's
// view. The sphere's size depends only on the camera's lens, not on where it looks, and
// its centre moves in whole shadow-map texels: turning or walking the camera never makes
// shadow edges crawl. A spot light's map is its own cone seen from the lamp.
#include "platform/scene/Math.h"

namespace app {

class ShadowFrustum {
public:
    /// `cameraViewProj`: the camera's world-to-clip matrix; `nearPlane`..`distance` the part
    /// of its view the map covers (world units along the view); `lightDir` the sun's travel
    /// direction; `mapSize` texels across. Returns the map's world-to-clip matrix and sets
    /// `texelWorld` to one texel's size in world units.
    static engine::Mat4 directional(const engine::Mat4& cameraProj, const engine::Mat4& cameraView, float nearPlane,
                                    float farPlane, float distance, engine::Vec3 lightDir, int mapSize,
                                    float& texelWorld);
    /// A spot light at `position` shining along `direction` with a cone `angleDegrees`
    /// across, out to `range`.
    static engine::Mat4 spot(engine::Vec3 position, engine::Vec3 direction, float angleDegrees, float range);
    /// Clip space (-1..1) to a map's texture space (0..1), placed in tile `tile` of a
    /// `tiles` x `tiles` atlas.
    static engine::Mat4 toTexture(int tile, int tiles);
};

}  // namespace app
