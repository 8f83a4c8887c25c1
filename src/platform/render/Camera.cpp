/*
 * Converts points between world, viewport and screen space and builds the matching view and
 * projection matrices. The conversions rest on the clamped pixel rectangle and the view's half
 * extents, both worked out again on each call, so a changed field or display size counts from the
 * next call. World and screen convert by way of viewport space. Enabling the component adds it to
 * the RenderWorld, and disabling removes it.
 */
#include "platform/render/Camera.h"

#include "platform/render/Display.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Camera, t) {
    t.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("rect", &Camera::rect)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("clearFlags", &Camera::clearFlags)
        .field("cullingMask", &Camera::cullingMask)
        .validate([](Camera& c) -> std::string {
            // The negated comparisons also reject NaN, which would pass a plain out-of-range test.
            if (!(c.fieldOfView > 0 && c.fieldOfView < 180)) return "fieldOfView: must be above 0 and below 180";
            if (!(c.orthographicSize > 0)) return "orthographicSize: must be above 0";
            if (!(c.nearClipPlane > 0)) return "nearClipPlane: must be above 0";
            if (!(c.farClipPlane > c.nearClipPlane)) return "farClipPlane: must be beyond nearClipPlane";
            if (!(c.rect.width > 0 && c.rect.height > 0)) return "rect: width and height must be above 0";
            return "";
        });
}

Camera* Camera::main() { return Engine::current().subsystem<RenderWorld>().mainCamera(); }

void Camera::OnEnable() { gameObject().engine().subsystem<RenderWorld>().add(*this); }
void Camera::OnDisable() {
    if (auto* w = gameObject().engine().findSubsystem<RenderWorld>()) w->remove(*this);
}

Rect Camera::pixelRect() const {
    const Display& d = gameObject().engine().subsystem<Display>();
    float w = static_cast<float>(d.width()), h = static_cast<float>(d.height());
    // Clamp to the screen as the renderer does; a rect reaching past the edge is cut.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    // Both edges are clamped before subtracting: x 0.75 with width 0.5 on an 800 pixel screen
    // gives 600 to 800, so 200 wide. The one pixel minimum below keeps aspect and
    // ScreenToViewportPoint from dividing by zero.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w, y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
    return {x0, y0, std::max(x1 - x0, 1.0f), std::max(y1 - y0, 1.0f)};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width / r.height;
}

namespace {
/// Half extents of the view at one unit of depth (perspective) or absolute (orthographic).
Vec2 halfExtents(const Camera& c) {
    float a = c.aspect();
    if (c.orthographic) return {c.orthographicSize * a, c.orthographicSize};
    // At 90 degrees t is 1, so an aspect of 2 gives half extents of 2 by 1 at unit depth.
    float t = std::tan(c.fieldOfView * 0.5f * math::kDeg2Rad);
    return {t * a, t};
}
}  // namespace

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& tr = transform();
    Vec3 c = glm::inverse(tr.rotation()) * (world - tr.position());
    Vec2 h = halfExtents(*this);
    if (orthographic) return {c.x / h.x * 0.5f + 0.5f, c.y / h.y * 0.5f + 0.5f, c.z};
    // A point in the camera's plane has no projection; keep the sign and a tiny depth
    // so the result is huge rather than infinite.
    float z = std::fabs(c.z) < 1e-6f ? (c.z < 0 ? -1e-6f : 1e-6f) : c.z;
    // With a 90 degree view and aspect 1, camera-space (1, 0, 2) lands at x 0.75. Behind the
    // camera the division mirrors x and y, so callers must check that the returned z is positive.
    return {c.x / (z * h.x) * 0.5f + 0.5f, c.y / (z * h.y) * 0.5f + 0.5f, c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec2 h = halfExtents(*this);
    Vec3 c;
    // Perspective offsets grow with depth, so at z 0 every viewport point falls on the camera's
    // position.
    if (orthographic) c = {(v.x - 0.5f) * 2 * h.x, (v.y - 0.5f) * 2 * h.y, v.z};
    else c = {(v.x - 0.5f) * 2 * h.x * v.z, (v.y - 0.5f) * 2 * h.y * v.z, v.z};
    const Transform& tr = transform();
    return tr.position() + tr.rotation() * c;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vec3 v) const {
    Vec3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays all run parallel to forward; perspective rays fan out from the camera. A
    // near plane above 0 keeps the vector being normalized from having zero length.
    Vec3 dir = orthographic ? transform().forward() : glm::normalize(origin - transform().position());
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& tr = transform();
    // Built from position and rotation alone, so object scale stays out of the view, as in
    // WorldToViewportPoint.
    Mat4 m = glm::translate(Mat4(1), tr.position()) * glm::mat4_cast(tr.rotation());
    return glm::inverse(m);
}

Mat4 Camera::projectionMatrix() const {
    if (orthographic) {
        Vec2 h = halfExtents(*this);
        // The LH_NO forms take +z as forward and map near to far onto depth -1 to 1.
        return glm::orthoLH_NO(-h.x, h.x, -h.y, h.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane, farClipPlane);
}

}  // namespace engine
