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
// A ray that could not reach any collider tagged "Player" is not cast at all
// (PlayerColliders): most of the time a guard looks elsewhere, or the player is far.
//
// Trigger volumes block the ray like solids (the physics default), so scenes keep zones
// and detection volumes on the Ignore Raycast layer.
//
// Fair play: a guard the player cannot see on screen (outside the main camera's view) does
// not give the agent away at once. Its first sighting plays `warningClip` at the guard
// and only a sighting kOffScreenGrace seconds or more after that warning counts; a guard
// on screen counts at once. A warning is forgotten kWarningMemory seconds after the last
// sighting, so a later sighting from behind warns again. Without a main camera (a test
// rig) every guard counts as on screen.
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace game {

class Enemy;
class PlayerColliders;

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
    /// Seconds between an off-screen guard's warning and the sighting that counts.
    static constexpr float kOffScreenGrace = 1.0f;
    /// Seconds without a sighting after which a warning no longer counts.
    static constexpr float kWarningMemory = 3.0f;

    /// The off-screen guard's warning (optional: without it the grace still holds).
    engine::AssetRef<engine::AudioClip> warningClip;

    void Start() override;
    void Update() override;

    /// This eye's sighting of the agent has counted (the mission is being lost to it).
    bool hasSeenAgent() const { return seen_; }
    /// An off-screen warning stands: the guard noticed something and looks again.
    bool isWarning() const;

    /// The swing to +60 degrees; calls newRotation when done.
    void Rotation();
    /// The swing to -60 degrees; calls Rotation when done.
    void newRotation();

private:
    void swingTo(float yaw, const char* next);
    /// The guard is inside the main camera's view (or there is no main camera).
    bool onScreen() const;
    /// False while an off-screen sighting is still within its warning's grace.
    bool sightingCounts(const Enemy& guard);
    /// Takes this frame's forward axis of the eye, keeping the last frame's.
    void turnTo(engine::Vec3 forward);
    /// This frame's ray direction: the eye's forward axis, or, when the sweep passed over
    /// the guard's agent since the last frame, the direction in which it passed him.
    engine::Vec3 lookDirection(const Enemy& guard, engine::Vec3 origin) const;

    engine::Ref<Enemy> guard_;
    PlayerColliders* players_ = nullptr;  ///< the engine's, from Start
    engine::Vec3 lastForward_{0, 0, 1};      ///< the eye's forward axis this frame
    engine::Vec3 previousForward_{0, 0, 1};  ///< the same of the frame before
    double warnedAt_ = -1;   ///< scaled time of the standing warning, or -1
    bool seen_ = false;
    double lastSighting_ = -1;
    bool hasHeading_ = false;
    bool hadHeading_ = false;
};

}  // namespace game
