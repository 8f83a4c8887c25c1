/*
 * Forwards each free function to the current engine's TweenSystem, so component code needs no
 * engine reference. Creation calls hand back the Tween handle, and the single-axis moves narrow it
 * with setAxes before returning it.
 */
#include "platform/motion/Tweens.h"

#include "platform/motion/TweenSystem.h"

namespace engine::Tweens {

// Looked up anew on each call and never cached, so a change of current engine takes effect at the
// next call. Even a query such as isTweening creates the system if there is none yet.
TweenSystem& system() { return Engine::current().subsystem<TweenSystem>(); }

Tween moveTo(Transform& t, Vec3 p, float duration) { return system().moveTo(t, p, duration); }
Tween localMoveTo(Transform& t, Vec3 p, float duration) { return system().localMoveTo(t, p, duration); }
// The zeros only fill the vector: moveX(t, 4, 5) passes {4, 0, 0}, and without setAxes the object
// would also head for y = 0 and z = 0.
Tween moveX(Transform& t, float x, float duration) { return moveTo(t, {x, 0, 0}, duration).setAxes(AxisSet::X()); }
Tween moveY(Transform& t, float y, float duration) { return moveTo(t, {0, y, 0}, duration).setAxes(AxisSet::Y()); }
Tween moveZ(Transform& t, float z, float duration) { return moveTo(t, {0, 0, z}, duration).setAxes(AxisSet::Z()); }
Tween rotateTo(Transform& t, Vec3 e, float duration) { return system().rotateTo(t, e, duration); }
Tween localRotateTo(Transform& t, Vec3 e, float duration) { return system().localRotateTo(t, e, duration); }
Tween scaleTo(Transform& t, Vec3 s, float duration) { return system().scaleTo(t, s, duration); }
Tween floatTo(Object& owner, float& field, float to, float duration) {
    return system().floatTo(owner, field, to, duration);
}
Tween colorTo(Object& owner, Color& field, Color to, float duration) {
    return system().colorTo(owner, field, to, duration);
}
Tween value(Object& owner, float from, float to, float duration, std::function<void(float)> setter) {
    return system().value(owner, from, to, duration, std::move(setter));
}
Tween path(Transform& t, const std::vector<Vec3>& points, float durationOrSpeed, const PathOptions& options) {
    return system().path(t, points, durationOrSpeed, options);
}

int32_t kill(const GameObject& object, bool complete) { return system().kill(object, complete); }
int32_t pause(const GameObject& object) { return system().pause(object); }
int32_t play(const GameObject& object) { return system().play(object); }
bool isTweening(const GameObject& object) { return system().isTweening(object); }

float timeScale() { return system().timeScale(); }
// A negative scale is stored as 0, so timeScale() returns 0 after setTimeScale(-1).
void setTimeScale(float scale) { system().setTimeScale(scale); }

}  // namespace engine::Tweens
