#pragma once
// EnemyRayCast: a guard's eye, on a direct child of the guard's object. The eye sweeps
// left and right without end (local yaw to +60 degrees, then to -60, 0.5 s a swing,
// through the guard's straight-ahead; pitch and roll stay as placed) and casts one ray a
// frame along its forward axis, kRange units long, against the default layers; in a frame
// whose swing passed over the guard's agent (Enemy.player), the ray goes where it passed
// him instead, so that a sweep cannot step over a thin, distant agent. When the first
// collider the ray meets is tagged "Player" while the guard is in play and the level is
// not complete, the agent is seen: GameConstants.isPlayerVisible goes true and
// the mission fails through the object named "GameOverScript" 0.5 s later.
//
// Trigger volumes block the ray like solids (the physics default), so scenes keep zones
// and detection volumes on the Ignore Raycast layer.
#include "platform/scene/Component.h"

namespace game {

class Enemy;

class EnemyRayCast : public engine::Component {
    GHOSTLINE_COMPONENT(EnemyRayCast, engine::Component)
public:
    /// World units the eye sees.
    static constexpr float kRange = 20;
    /// Local yaw of the two ends of the sweep, degrees.
    static constexpr float kSweepYaw = 60;
    /// Seconds a swing takes.
    static constexpr float kSwingTime = 0.5f;
    /// Delay of the failure dialog after a sighting, seconds.
    static constexpr float kFailureDelay = 0.5f;

    void Start() override;
    void Update() override;

    /// The swing to +60 degrees; calls newRotation when done.
    void Rotation();
    /// The swing to -60 degrees; calls Rotation when done.
    void newRotation();

private:
    void swingTo(float yaw, const char* next);
    /// This frame's ray direction: the eye's forward axis, or, when the sweep passed over
    /// the guard's agent since the last frame, the direction in which it passed him.
    engine::Vec3 lookDirection(const Enemy& guard, engine::Vec3 origin);

    engine::Ref<Enemy> guard_;
    float lastHeading_ = 0;  ///< radians about world up, of the last frame's forward axis
    bool hasHeading_ = false;
};

}  // namespace game
