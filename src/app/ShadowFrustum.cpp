#include "app/ShadowFrustum.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

/// A look-at view for the left-handed world: +z into the picture along `forward`.
engine::Mat4 viewAlong(engine::Vec3 eye, engine::Vec3 forward) {
    const engine::Vec3 up = std::abs(forward.y) > 0.99f ? engine::Vec3(0, 0, 1) : engine::Vec3(0, 1, 0);
    return glm::lookAtLH(eye, eye + forward, up);
}

}  // namespace

engine::Mat4 ShadowFrustum::directional(const engine::Mat4& cameraProj, const engine::Mat4& cameraView,
                                        float nearPlane, float farPlane, float distance, engine::Vec3 lightDir,
                                        int mapSize, float& texelWorld) {
    // The corners of the covered slice of the view, from clip space back to the world.
    // Depth in clip space is not linear in distance, so the slice's far end is found from
    // the distance itself: a camera-space point at that depth, projected.
    const float slice = std::min(distance, farPlane);
    const engine::Vec4 farClip = cameraProj * engine::Vec4(0, 0, slice, 1);
    const engine::Vec4 nearClip = cameraProj * engine::Vec4(0, 0, nearPlane, 1);
    const float zNear = nearClip.z / nearClip.w, zFar = farClip.z / farClip.w;
    const engine::Mat4 inv = glm::inverse(cameraProj * cameraView);
    engine::Vec3 corners[8];
    engine::Vec3 centre(0);
    for (int i = 0; i < 8; ++i) {
        engine::Vec4 c(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? zFar : zNear, 1);
        engine::Vec4 w = inv * c;
        corners[i] = engine::Vec3(w) / w.w;
        centre += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const engine::Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounded up so that float noise in the corners never changes the map's scale.
    radius = std::ceil(radius * 4.0f) / 4.0f;
    texelWorld = 2 * radius / static_cast<float>(mapSize);

    const engine::Vec3 dir = glm::normalize(lightDir);
    // Snap the centre to the texel grid of a light view through the origin.
    engine::Mat4 lightView = viewAlong(engine::Vec3(0), dir);
    engine::Vec4 c = lightView * engine::Vec4(centre, 1);
    c.x = std::floor(c.x / texelWorld) * texelWorld;
    c.y = std::floor(c.y / texelWorld) * texelWorld;
    // Casters up to 100 units towards the sun from the sphere still shadow it.
    const float back = 100;
    const engine::Mat4 proj = glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                              c.z - radius - back, c.z + radius);
    return proj * lightView;
}

engine::Mat4 ShadowFrustum::spot(engine::Vec3 position, engine::Vec3 direction, float angleDegrees, float range) {
    const float fov = std::min(angleDegrees, 170.0f) * engine::math::kDeg2Rad;
    const float nearPlane = std::max(0.05f, range * 0.005f);
    return glm::perspectiveLH_NO(fov, 1.0f, nearPlane, range) * viewAlong(position, glm::normalize(direction));
}

engine::Mat4 ShadowFrustum::toTexture(int tile, int tiles) {
    const float s = 1.0f / static_cast<float>(tiles);
    const float ox = static_cast<float>(tile % tiles) * s, oy = static_cast<float>(tile / tiles) * s;
    engine::Mat4 m(1);
    m[0][0] = 0.5f * s;
    m[1][1] = 0.5f * s;
    m[2][2] = 0.5f;
    m[3] = engine::Vec4(ox + 0.5f * s, oy + 0.5f * s, 0.5f, 1);
    return m;
}

}  // namespace app
