#pragma once
// Tweens: the calls component code uses to animate values, acting on the current
// engine's TweenSystem (created on first use). Durations are seconds of scaled game time
// unless the tween is set unscaled or speed-based; angles are degrees.
//
//   Tweens::rotateTo(leaf, {0, leaf.eulerAngles().y - 90, 0}, 5).setAxes(AxisSet::Y());
//   Tweens::moveX(camera, camera.position().x + 4, 5)
//       .setEase(Ease::Linear).setLoops(-1, TweenLoop::Yoyo);
//   tween = Tweens::path(transform(), points, 5, options).setSpeedBased().setAutoKill(false).pause();
//   tween.playSegment(0, 1);  co_await tween.waitForCompletion();
#include "platform/motion/PathOptions.h"
#include "platform/motion/Tween.h"

#include <functional>
#include <vector>

namespace engine {

class GameObject;
class Object;
class Transform;
class TweenSystem;

namespace Tweens {

TweenSystem& system();

Tween moveTo(Transform& t, Vec3 position, float duration);
Tween localMoveTo(Transform& t, Vec3 localPosition, float duration);
/// Moves only the world x (y, z) coordinate; the other two stay free for others to set.
Tween moveX(Transform& t, float x, float duration);
Tween moveY(Transform& t, float y, float duration);
Tween moveZ(Transform& t, float z, float duration);
/// World Euler angles; by default every axis turns the shorter way (see setAxes, setRotateMode).
Tween rotateTo(Transform& t, Vec3 eulerDegrees, float duration);
Tween localRotateTo(Transform& t, Vec3 localEulerDegrees, float duration);
Tween scaleTo(Transform& t, Vec3 localScale, float duration);
Tween floatTo(Object& owner, float& field, float to, float duration);
Tween colorTo(Object& owner, Color& field, Color to, float duration);
Tween value(Object& owner, float from, float to, float duration, std::function<void(float)> setter);
Tween path(Transform& t, const std::vector<Vec3>& points, float durationOrSpeed, const PathOptions& options = {});

/// Every tween of `object` (the object whose transform or component field it drives).
int32_t kill(const GameObject& object, bool complete = false);
int32_t pause(const GameObject& object);
/// Resumes the paused tweens of `object` (complete ones stay where they are).
int32_t play(const GameObject& object);
bool isTweening(const GameObject& object);

/// The global tween time scale (on top of the game's time scale for scaled tweens).
float timeScale();
void setTimeScale(float scale);

}  // namespace Tweens
}  // namespace engine
