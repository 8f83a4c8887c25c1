/*
 * Places the camera and its parent rig late in each frame, then builds the camera's rotation and
 * the weapon's landing dip. Position follows the player through a damped spring whose state lives
 * in tempLerpPos and dampVel; Start and OnEnable reset both. Rotation works by accumulation: each
 * frame decays the current angles toward rest and adds fresh offsets, so the order of those two
 * steps matters. The walker, sights and player components are optional, and each missing one drops
 * its own contribution.
 */
#include "firstperson/CameraKick.h"

#include "platform/anim/Animation.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace game {

GHOSTLINE_REFLECT(CameraKick, t) {
    t.field("gun", &CameraKick::gun)
        .field("playerObj", &CameraKick::playerObj)
        .field("weaponObj", &CameraKick::weaponObj)
        .field("FPSWalkerComponent", &CameraKick::FPSWalkerComponent)
        .field("IronsightsComponent", &CameraKick::IronsightsComponent)
        .field("FPSPlayerComponent", &CameraKick::FPSPlayerComponent)
        .field("AnimationComponent", &CameraKick::AnimationComponent)
        .field("CameraYawAmt", &CameraKick::CameraYawAmt)
        .field("CameraPitchAmt", &CameraKick::CameraPitchAmt)
        .field("CameraRollAmt", &CameraKick::CameraRollAmt)
        .field("bobAngles", &CameraKick::bobAngles)
        .field("returnSpeed", &CameraKick::returnSpeed)
        .field("landState", &CameraKick::landState)
        .field("landStartTime", &CameraKick::landStartTime)
        .field("landElapsedTime", &CameraKick::landElapsedTime)
        .field("landTime", &CameraKick::landTime)
        .field("landAmt", &CameraKick::landAmt)
        .field("landValue", &CameraKick::landValue)
        .field("gunDown", &CameraKick::gunDown)
        .field("dampOriginX", &CameraKick::dampOriginX)
        .field("dampOriginY", &CameraKick::dampOriginY)
        .field("tempLerpPos", &CameraKick::tempLerpPos)
        .field("dampVel", &CameraKick::dampVel)
        .field("camSmoothSpeed", &CameraKick::camSmoothSpeed)
        .field("lerpSpeedAmt", &CameraKick::lerpSpeedAmt)
        .field("leanState", &CameraKick::leanState)
        .field("targetPos", &CameraKick::targetPos)
        .field("strafeRollAmt", &CameraKick::strafeRollAmt)
        .validate([](CameraKick& k) -> std::string {
            // Written as a negated comparison so that NaN is rejected as well as zero and negative
            // values.
            if (!(k.camSmoothSpeed > 0)) return "camSmoothSpeed: must be above 0";
            if (!(k.landTime > 0)) return "landTime: must be above 0";
            return "";
        });
}

engine::Vec3 CameraKick::smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& vel, float smoothTime,
                                    float dt) {
    // Keeps the division below finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec3 change = current - target;
    engine::Vec3 temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * decay;
    return target + (change + temp) * decay;
}

void CameraKick::Start() {
    // References set in the scene win; only the empty ones are looked up on the player.
    if (engine::GameObject* p = playerObj.get()) {
        if (!FPSWalkerComponent) FPSWalkerComponent = p->getComponent<engine::FirstPersonWalker>();
        if (!IronsightsComponent) IronsightsComponent = p->getComponent<engine::FirstPersonSights>();
        if (!FPSPlayerComponent) FPSPlayerComponent = p->getComponent<engine::FirstPersonPlayer>();
    }
    if (!AnimationComponent) AnimationComponent = gameObject().getComponent<engine::Animation>();
    // Must be set before the call below, because OnEnable returns early while it is false.
    started_ = true;
    OnEnable();
}

void CameraKick::OnEnable() {
    // The view switch puts the player somewhere new: start the smoothing there, not on a
    // flight across the map from where the camera last was.
    if (!started_) return;
    if (engine::GameObject* p = playerObj.get()) tempLerpPos = p->transform().position();
    // A velocity left from the previous activation would push the camera off the new start point.
    dampVel = engine::Vec3(0);
}

void CameraKick::LateUpdate() {
    engine::Engine& e = gameObject().engine();
    float dt = e.time().deltaTime;
    if (e.time().timeScale <= 0 || dt <= 0) return;
    engine::GameObject* player = playerObj.get();
    if (!player) return;
    engine::FirstPersonWalker* walker = FPSWalkerComponent.get();
    engine::FirstPersonSights* sights = IronsightsComponent.get();
    engine::FirstPersonPlayer* fpp = FPSPlayerComponent.get();
    float now = static_cast<float>(e.time().time);

    engine::Animation* clips = AnimationComponent.get();
    // These amounts are added to the rotation every frame, so a value left behind by a finished
    // clip would keep turning the camera.
    if (!clips || !clips->isPlaying()) CameraYawAmt = CameraPitchAmt = CameraRollAmt = 0;

    engine::Transform& pt = player->transform();
    bool atHome = (fpp && fpp->removePrefabRoot)
                      ? pt.parent() == nullptr
                      : (walker && pt.parent() == &walker->gameObject().transform());
    float goal = atHome ? camSmoothSpeed : 0.025f;
    // The smoothing time moves by at most dt per frame, so going from 0.025 to 0.075 takes 0.05 s
    // and the camera does not jump when the player's parent changes.
    lerpSpeedAmt += std::clamp(goal - lerpSpeedAmt, -dt, dt);

    float leanPos = walker ? walker->leanPos : 0;
    targetPos = pt.position() + pt.right() * leanPos;
    tempLerpPos = smoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, dt);
    // The eye comes down with the body when crouching or lying.
    float eyeY = dampOriginY - (walker ? walker->eyeDrop : 0);
    engine::Vec3 camPos = tempLerpPos + pt.right() * dampOriginX + engine::Vec3(0, eyeY, 0);
    // The parent goes first: moving it carries the camera along, and the next line then sets the
    // camera's own world position.
    if (engine::Transform* parent = transform().parent()) parent->setPosition(camPos);
    transform().setPosition(camPos);

    // The first second after a level load pulls the angles back eight times faster, so a starting
    // tilt is gone quickly.
    returnSpeed = e.time().time - e.time().levelLoadTime < 1 ? 32.0f : 4.0f;
    if (walker && sights) strafeRollAmt = walker->sprintActive ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
    if (walker) bobAngles = walker->bobAngles;

    // The cap at 1 stops a long frame from overshooting rest: at speed 4, a frame of 0.25 s or
    // more lands exactly on it.
    transform().setLocalRotation(glm::slerp(transform().localRotation(), engine::Quat(1, 0, 0, 0),
                                            std::min(1.0f, dt * returnSpeed)));
    engine::Vec3 a = transform().localEulerAngles();
    float leanAmt = walker ? walker->leanAmt : 0;
    float sideways = walker ? walker->inputX : 0;
    a.x = a.x - bobAngles.x + CameraPitchAmt * dt * 75;
    a.y = a.y + bobAngles.y + CameraYawAmt * dt * 75;
    // Lean and strafe are scaled by the same dt * returnSpeed as the decay, so the two balance at
    // a fixed angle: a steady leanAmt of 1 settles near 3 degrees of roll, whichever return speed
    // is in use.
    a.z = a.z - bobAngles.z + CameraRollAmt * dt * 75 - 3 * leanAmt * dt * returnSpeed -
          sideways * strafeRollAmt * dt * returnSpeed;
    transform().setLocalEulerAngles(a);

    float falling = walker ? walker->fallingDistance : 0;
    bool jumping = walker && walker->jumping;
    // Taken before landStartTime can change below, so the dip of a landing starts on the following
    // frame.
    landElapsedTime = now - landStartTime;
    if (falling < 1.25f && !jumping) {
        // landState means this landing has been counted. It is cleared only off the ground and
        // after landTime has passed, so standing still or a small hop during a dip does not start
        // another.
        if (!landState) {
            landStartTime = now;
            landState = true;
        }
    } else if (landState && landElapsedTime >= landTime) {
        landState = false;
    }
    if (landElapsedTime < landTime) {
        // Down for the first half, up for the second: with 20 per second and 0.35 s, landValue
        // reaches about -3.5 and returns to about 0.
        landValue += (landElapsedTime <= landTime * 0.5f ? -landAmt : landAmt) * dt;
    } else {
        // Removes the small remainder that uneven frame times leave, so it cannot build up over
        // many landings.
        landValue = 0;
    }
    // Zooming halves the dip: -3.5 gives about -0.036 normally and -0.018 zoomed.
    gunDown = landValue / ((fpp && fpp->zoomed) ? 192.0f : 96.0f);
    if (sights) sights->jumpAmt = gunDown;
}

}  // namespace game
