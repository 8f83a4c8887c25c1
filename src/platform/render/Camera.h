#pragma once
// Camera: how a view of the world maps to the screen. Data for the window build's renderer
// plus the point conversions that scripts use.
//
// Spaces: world (see Math.h: left-handed, +Y up); camera space (x right, y up, z forward
// along the camera's transform, in world units, scale ignored); viewport (0..1 across the
// camera's rect, origin bottom left, z = world units in front of the camera); screen
// (pixels of the whole screen, origin bottom left, z as for viewport).
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>

namespace engine {

/// What a camera draws before the world: its background colour, or the environment's sky
/// gradient (the background colour where the scene has no Environment).
enum class CameraClearFlags : uint8_t { SolidColor, Skybox };
GHOSTLINE_ENUM(CameraClearFlags, {"solidColor", 0}, {"skybox", 1})

class Camera final : public Component {
    GHOSTLINE_COMPONENT(Camera, Component)
public:
    /// Vertical field of view in degrees (perspective only); 0 < fov < 180.
    float fieldOfView = 60;
    bool orthographic = false;
    /// Half the view's height in world units (orthographic only); above 0.
    float orthographicSize = 5;
    /// World units; 0 < near < far.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Viewport on the screen, 0..1 (origin bottom left).
    Rect rect{0, 0, 1, 1};
    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    /// Layers drawn (bit n: layer n).
    int32_t cullingMask = -1;

    /// The first enabled camera tagged "MainCamera" in the current engine, or nullptr.
    static Camera* main();

    /// The viewport in screen pixels.
    Rect pixelRect() const;
    /// Width over height of the pixel rect.
    float aspect() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    /// The ray from the near plane through a point (z ignored); direction unit length.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;

    /// For the renderer: world to camera space, and camera space (+z forward) to OpenGL
    /// clip space.
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
