#pragma once
// CameraKick: on the first-person camera (a child of the camera rig). After all updates
// of each frame it puts the rig and the camera at the player's smoothed, leaned eye
// position and composes the camera's local rotation: back toward rest, plus the kick
// amounts that the camera's clips animate, the head bob, the lean and the strafe roll. It
// also works out the landing dip after a fall and hands it to the sights as the weapon's
// jump amount.
//
// Nothing happens while the game is paused or in a zero-length frame.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class Animation;
class FirstPersonPlayer;
class FirstPersonSights;
class FirstPersonWalker;
}  // namespace engine

namespace game {

class CameraKick : public engine::Component {
    GHOSTLINE_COMPONENT(CameraKick, engine::Component)
public:
    engine::Ref<engine::GameObject> gun, playerObj, weaponObj;
    engine::Ref<engine::FirstPersonWalker> FPSWalkerComponent;
    engine::Ref<engine::FirstPersonSights> IronsightsComponent;
    engine::Ref<engine::FirstPersonPlayer> FPSPlayerComponent;
    engine::Ref<engine::Animation> AnimationComponent;
    float CameraYawAmt = 0, CameraPitchAmt = 0, CameraRollAmt = 0;  ///< kick, degrees per 1/75 s
    engine::Vec3 bobAngles{0};   ///< degrees; taken from the walker each frame
    float returnSpeed = 4;
    bool landState = false;
    float landStartTime = 0, landElapsedTime = 0;  ///< seconds of game time
    float landTime = 0.35f;      ///< seconds a landing dip lasts
    float landAmt = 20;          ///< dip rate per second
    float landValue = 0, gunDown = 0;
    float dampOriginX = 0;       ///< world units sideways of the player
    float dampOriginY = 1.6f;    ///< world units above the player's feet (eye height)
    engine::Vec3 tempLerpPos{0}, dampVel{0};
    float camSmoothSpeed = 0.075f;  ///< seconds
    float lerpSpeedAmt = 0.075f;
    bool leanState = false;
    engine::Vec3 targetPos{0};
    float strafeRollAmt = 0;

    /// Critically damped smoothing of `current` toward `target` (velocity in `vel`,
    /// smoothing time in seconds, step dt).
    static engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& vel, float smoothTime,
                                   float dt);

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool started_ = false;
};

}  // namespace game
