#pragma once
// Vector and rotation types shared by the engine and the game.
//
// Conventions (the same as the editor-side tools assume):
//   * left-handed world, +Y up, +Z forward, +X right; distances in world units (metres);
//   * angles in degrees wherever a public API takes or returns them;
//   * Euler angles apply Z, then X, then Y (roll, pitch, yaw about fixed world axes),
//     and read back as values in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A half-line from `origin` along `direction` (unit length when built by the engine).
/// Cameras make them from screen points; physics casts them.
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    /// The point `distance` world units along the ray.
    Vec3 point(float distance) const { return origin + direction * distance; }
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

/// Rotation of `degrees` about `axis` (axis need not be normalised; zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axis);

/// Euler angles in degrees (Z, then X, then Y) to a rotation.
Quat euler(Vec3 degrees);

/// A rotation's Euler angles in degrees, each in [0, 360).
Vec3 eulerAngles(Quat q);

/// Rotation that turns +Z to `forward` with +Y as close to `up` as possible.
/// A zero `forward` gives identity.
Quat lookRotation(Vec3 forward, Vec3 up = Vec3(0, 1, 0));

/// Angle in degrees between two rotations (0..180).
float angle(Quat a, Quat b);

/// Wraps an angle in degrees to [0, 360).
float wrap360(float degrees);

/// Moves `current` toward `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);

/// Critically damped smoothing toward `target` (`velocity` is carried between calls).
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = 1e30f);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = 1e30f);

/// Whether the segment from `origin` along `direction`, `length` units long, meets the box
/// [lo, hi] (slab test). An axis the segment barely moves along counts as parallel to it.
bool segmentMeetsBox(Vec3 lo, Vec3 hi, Vec3 origin, Vec3 direction, float length);

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

}  // namespace math
}  // namespace engine
