#pragma once
// TweenSystem: the engine's pool of running tweens, advanced once per frame in the
// subsystem phase (after the sequences, before LateUpdate). Created on first use through
// engine.subsystem<TweenSystem>(); component code normally goes through Tweens.h.
//
// Kinds: position (world / local), rotation to Euler angles (world / local, on chosen
// axes), local scale, a float or colour field of a scene object, a float handed to a
// callback, and paths through points. A tween holds its target by id: once the target
// (or the field's owner) is destroyed the tween ends silently, without callbacks.
//
// Each tween advances by the frame's scaled deltaTime (or the real frame time when
// unscaled), times the global tween time scale, times its own time scale. A tween made
// during the update walk (in a completion callback, say) first advances in the next frame.
// Completion and waypoint callbacks run inside the walk; they may create, kill, pause or
// play tweens, and destroy objects.
#include "platform/motion/PathOptions.h"
#include "platform/motion/Tween.h"
#include "platform/motion/TweenData.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Transform;

class TweenSystem final : public Subsystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    // ---- creation: each returns a playing tween; durations in seconds ----------------
    Tween moveTo(Transform& t, Vec3 position, float duration);
    Tween localMoveTo(Transform& t, Vec3 localPosition, float duration);
    /// World Euler angles in degrees; only the axes of setAxes are driven.
    Tween rotateTo(Transform& t, Vec3 eulerDegrees, float duration);
    Tween localRotateTo(Transform& t, Vec3 localEulerDegrees, float duration);
    Tween scaleTo(Transform& t, Vec3 localScale, float duration);
    /// `field` must live inside `owner` (a component's member, say).
    Tween floatTo(Object& owner, float& field, float to, float duration);
    Tween colorTo(Object& owner, Color& field, Color to, float duration);
    /// Hands each frame's value to `setter`; ends when `owner` is destroyed.
    Tween value(Object& owner, float from, float to, float duration, std::function<void(float)> setter);
    /// Moves `t` through `points` (world positions, or parent-relative with options.local)
    /// over `durationOrSpeed` seconds, or at that many units per second with
    /// setSpeedBased(). Needs two points or more; otherwise logs and returns an inactive handle.
    Tween path(Transform& t, const std::vector<Vec3>& points, float durationOrSpeed, const PathOptions& options);

    // ---- every tween of one object ------------------------------------------------------
    /// Returns how many tweens were affected.
    int32_t kill(const GameObject& object, bool complete = false);
    int32_t pause(const GameObject& object);
    int32_t play(const GameObject& object);
    bool isTweening(const GameObject& object) const;
    void killAll();

    /// Multiplies every tween's clock; >= 0, default 1.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    size_t activeCount() const { return active_; }

    void frameUpdate(float dt) override;
    SubsystemOrder order() const override { return SubsystemOrder::Tweens; }

    // ---- used by Tween ---------------------------------------------------------------------
    TweenData* lookup(uint32_t index, uint32_t generation);
    void release(uint32_t index);
    /// Captures start values and works out the loop duration (first advance, or a jump).
    void startup(TweenData& d);
    /// Puts the target where loop `loop` is at `seconds` into it.
    void apply(TweenData& d, float seconds, int32_t loop);
    /// Jumps to the end of the last loop and runs the completion (kill if auto-kill).
    void completeNow(uint32_t index);
    /// Sets up and applies a playSegment part, `lead` seconds (tween clock) into it.
    void startSegment(uint32_t index, int32_t from, int32_t to, float lead);

private:
    Tween create(TweenKind kind, Object& subject, GameObject* object, Vec4 target, float duration);
    bool subjectAlive(const TweenData& d) const;
    void applyTo(TweenData& d, Object& subject, float seconds, int32_t loop);
    /// Advances one tween; false when it ended during the step.
    void advance(uint32_t index, float scaledDt, float unscaledDt);
    /// Runs the waypoint callbacks up to `progress`; false if the tween ended meanwhile.
    bool reachWaypoints(uint32_t index, float progress, float direction);
    /// Plays `dt` seconds (tween clock) of the current part; completes it at its end.
    void stepSegment(uint32_t index, Object& subject, float dt);
    void finish(uint32_t index);
    float loopProgress(const TweenData& d, float seconds, int32_t loop) const;

    Engine& engine_;
    std::deque<TweenData> slots_ = std::deque<TweenData>(1);  // slot 0 unused: a zero handle is empty
    std::vector<uint32_t> free_;
    std::vector<uint32_t> freedDuringWalk_;
    size_t active_ = 0;
    float timeScale_ = 1;
    uint64_t walk_ = 0;
    bool walking_ = false;
};

}  // namespace engine
