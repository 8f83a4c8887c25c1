/*
 * Moves the first-person body from the player's commands. Each Update turns the view, settles the
 * stance (crouch, prone, sprint), builds the horizontal velocity and lean, then adds the vertical
 * speed and moves the capsule. Fall distance and head bob come last because they depend on the
 * ground state after the move. The stance is settled before the speed is chosen, and the pitch
 * from input is kept apart from recoil so that a kick can fade without disturbing the aim.
 */
#include "platform/kits/FirstPersonWalker.h"

#include "platform/kits/FirstPersonPlayer.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(FirstPersonWalker, t) {
    t.field("walkSpeed", &FirstPersonWalker::walkSpeed)
        .field("sprintSpeed", &FirstPersonWalker::sprintSpeed)
        .field("crouchSpeed", &FirstPersonWalker::crouchSpeed)
        .field("jumpSpeed", &FirstPersonWalker::jumpSpeed)
        .field("crouchHeight", &FirstPersonWalker::crouchHeight)
        .field("proneHeight", &FirstPersonWalker::proneHeight)
        .field("proneSpeed", &FirstPersonWalker::proneSpeed)
        .field("leanDistance", &FirstPersonWalker::leanDistance)
        .field("leanSpeed", &FirstPersonWalker::leanSpeed)
        .field("lookSensitivity", &FirstPersonWalker::lookSensitivity)
        .field("minPitch", &FirstPersonWalker::minPitch)
        .field("maxPitch", &FirstPersonWalker::maxPitch)
        .field("cameraRig", &FirstPersonWalker::cameraRig)
        .field("bobSpeed", &FirstPersonWalker::bobSpeed)
        .field("bobAmount", &FirstPersonWalker::bobAmount)
        .field("recoilSettleTime", &FirstPersonWalker::recoilSettleTime)
        .field("grounded", &FirstPersonWalker::grounded)
        .field("sprintActive", &FirstPersonWalker::sprintActive)
        .field("crouched", &FirstPersonWalker::crouched)
        .field("prone", &FirstPersonWalker::prone)
        .field("jumping", &FirstPersonWalker::jumping)
        .field("canRun", &FirstPersonWalker::canRun)
        .field("proneMove", &FirstPersonWalker::proneMove)
        .field("hideWeapon", &FirstPersonWalker::hideWeapon)
        .field("holdingObject", &FirstPersonWalker::holdingObject)
        .field("fallingDistance", &FirstPersonWalker::fallingDistance)
        .field("leanPos", &FirstPersonWalker::leanPos)
        .field("leanAmt", &FirstPersonWalker::leanAmt)
        .field("eyeDrop", &FirstPersonWalker::eyeDrop)
        .field("inputX", &FirstPersonWalker::inputX)
        .field("inputY", &FirstPersonWalker::inputY)
        .field("bobAngles", &FirstPersonWalker::bobAngles)
        .field("sprintChangeTime", &FirstPersonWalker::sprintChangeTime)
        .op("Kick", &FirstPersonWalker::Kick)
        .validate([](FirstPersonWalker& w) -> std::string {
            if (w.walkSpeed < 0 || w.sprintSpeed < 0 || w.crouchSpeed < 0) return "walkSpeed: speeds must not be negative";
            if (!(w.crouchHeight > 0)) return "crouchHeight: must be above 0";
            if (!(w.proneHeight > 0)) return "proneHeight: must be above 0";
            if (w.proneSpeed < 0 || w.leanDistance < 0 || w.leanSpeed < 0)
                return "proneSpeed: prone speed, lean distance and lean speed must not be negative";
            // std::clamp requires its lower bound not to exceed the upper one, and pitch() clamps
            // with these two.
            if (w.minPitch > w.maxPitch) return "minPitch: must not be above maxPitch";
            // look() divides by this time.
            if (!(w.recoilSettleTime > 0)) return "recoilSettleTime: must be above 0";
            return "";
        });
}

void FirstPersonWalker::Awake() {
    body_ = gameObject().getComponent<CharacterController>();
    player_ = gameObject().getComponent<FirstPersonPlayer>();
    if (body_) {
        // The capsule's size at this point is taken as standing; setHeight() measures every lower
        // stance from it.
        standHeight_ = body_->height;
        standCentre_ = body_->center;
    }
}

void FirstPersonWalker::OnEnable() {
    // The view switch places the rig; take its pitch from there, as -180..180.
    pitch_ = 0;
    if (Transform* rig = cameraRig.get()) {
        // An angle of 350 becomes 530, wraps to 170 and ends as -10, which can be compared with
        // the pitch limits.
        pitch_ = math::wrap360(rig->localEulerAngles().x + 180) - 180;
        pitch_ = std::clamp(pitch_, minPitch, maxPitch);
    }
    recoil_ = 0;
    fallSpeed_ = 0;
    // Restarting the fall from the current height keeps a move made while disabled from counting
    // as a fall.
    fallTop_ = transform().position().y;
    fallingDistance = 0;
}

// Smaller pitch looks further up, so subtracting the recoil lifts the view; the sum is clamped
// again because a kick may pass the limit.
float FirstPersonWalker::pitch() const { return std::clamp(pitch_ - recoil_, minPitch, maxPitch); }

void FirstPersonWalker::Kick(float degrees) {
    recoil_ += degrees;
    // Shows the kick at once instead of waiting for the next look().
    if (Transform* rig = cameraRig.get()) rig->setLocalEulerAngles(Vec3(pitch(), 0, 0));
}

// Yaw turns the whole body while pitch turns only the camera rig, so walking directions stay
// level. The look amounts are not multiplied by dt because they are already per-frame amounts.
void FirstPersonWalker::look(float lookX, float lookY, float dt) {
    if (lookX != 0) {
        float yaw = transform().eulerAngles().y + lookX * lookSensitivity;
        transform().setEulerAngles(Vec3(0, yaw, 0));
    }
    pitch_ = std::clamp(pitch_ - lookY * lookSensitivity, minPitch, maxPitch);
    // Exponential decay: after recoilSettleTime seconds about 37% is left, so a kick of 3 degrees
    // has shrunk to about 1.1.
    recoil_ *= std::exp(-dt / recoilSettleTime);
    if (std::fabs(recoil_) < 1e-3f) recoil_ = 0;
    if (Transform* rig = cameraRig.get()) rig->setLocalEulerAngles(Vec3(pitch(), 0, 0));
}

void FirstPersonWalker::setCrouch(bool crouch) {
    if (crouch == crouched) return;
    crouched = crouch;
    // While prone only the flag changes; getting up then picks the crouched or standing height
    // from it.
    if (!prone) setHeight(crouch ? crouchHeight : standHeight_);
}

void FirstPersonWalker::setHeight(float height) {
    height = std::min(height, standHeight_);
    eyeDrop = standHeight_ - height;
    if (!body_) return;
    body_->height = height;
    // Lowering the centre by half the lost height keeps the feet in place: going from 1.8 to 1.0
    // moves the centre down 0.4 and the capsule's bottom not at all.
    body_->center = standCentre_ - Vec3(0, (standHeight_ - height) * 0.5f, 0);
}

void FirstPersonWalker::Update() {
    float dt = gameObject().engine().time().deltaTime;
    if (dt <= 0) return;
    FirstPersonCommands c = player_ ? player_->commands() : FirstPersonCommands{};
    look(c.lookX, c.lookY, dt);

    inputX = std::clamp(c.moveX, -1.0f, 1.0f);
    inputY = std::clamp(c.moveY, -1.0f, 1.0f);
    setCrouch(c.crouch);
    grounded = body_ ? body_->isGrounded() : true;
    // Prone: a press lies down on the ground, the next press (or a jump) gets up.
    bool pronePressed = c.prone && !proneHeld_;
    proneHeld_ = c.prone;
    // Kept for the jump test below, so a jump press that gets the player up does not also leap in
    // that frame.
    bool gettingUp = prone && (pronePressed || c.jump);
    // Getting up works in the air too, while lying down needs ground.
    if (gettingUp || (pronePressed && grounded)) {
        prone = !prone;
        setHeight(prone ? proneHeight : crouched ? crouchHeight : standHeight_);
    }
    bool sprinting = c.sprint && inputY > 0.1f && !crouched && !prone && grounded;
    // Stamped on both the start and the end of a sprint.
    if (sprinting != sprintActive) sprintChangeTime = static_cast<float>(gameObject().engine().time().time);
    sprintActive = sprinting;
    canRun = sprintActive;

    Vec3 forward = transform().forward();
    forward.y = 0;
    // Looking straight up or down would leave no horizontal part to normalize, so a fixed
    // direction stands in.
    forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : math::kForward;
    // The horizontal perpendicular: forward (0, 0, 1) gives right (1, 0, 0).
    Vec3 right(forward.z, 0, -forward.x);
    Vec3 dir = forward * inputY + right * inputX;
    // Full input on both axes has length 1.41 and is capped at 1, so diagonals are no faster; a
    // half-pushed stick gives half speed.
    float tilt = std::min(1.0f, std::sqrt(glm::dot(dir, dir)));
    if (tilt > 0) dir = glm::normalize(dir);
    // Prone is tested before crouched because both flags can be set at once.
    float speed = (sprintActive ? sprintSpeed : prone ? proneSpeed : crouched ? crouchSpeed : walkSpeed) * tilt;
    proneMove = prone && tilt > 0;

    // Lean from cover, never while sprinting or in the air; lying down, there is no room.
    float leanTarget = (grounded && !sprintActive && !prone) ? std::clamp(c.lean, -1.0f, 1.0f) : 0.0f;
    float leanStep = leanSpeed * dt;
    // Moves at a constant rate and stops exactly on the target; swinging from full left to full
    // right takes 2 / leanSpeed seconds.
    leanAmt += std::clamp(leanTarget - leanAmt, -leanStep, leanStep);
    leanPos = leanAmt * leanDistance;

    if (grounded && c.jump && !crouched && !prone && !gettingUp) {
        fallSpeed_ = jumpSpeed;
        jumping = true;
    } else if (grounded && fallSpeed_ <= 0) {
        fallSpeed_ = -1;  // a small pull keeps the capsule on slopes and steps
        jumping = false;
    } else {
        // Gravity's y is added every airborne frame, so a jump slows, turns over and falls.
        fallSpeed_ += Physics::gravity().y * dt;
    }
    Vec3 motion = dir * (speed * dt) + Vec3(0, fallSpeed_ * dt, 0);
    if (body_) {
        body_->Move(motion);
        // Read again because the move itself may land the body or carry it off an edge.
        grounded = body_->isGrounded();
        if (grounded && fallSpeed_ < -1) fallSpeed_ = -1;
    } else {
        transform().Translate(motion, Space::World);
    }

    float y = transform().position().y;
    // Just after a jump the controller may still report ground; requiring no upward speed keeps
    // jumping from being cleared then.
    if (grounded && fallSpeed_ <= 0) {
        fallTop_ = y;
        fallingDistance = 0;
        jumping = false;
    } else {
        // Distance counts from the highest point: jumping from 0 up to 1.2 and dropping to -2
        // gives 3.2.
        fallTop_ = std::max(fallTop_, y);
        fallingDistance = fallTop_ - y;
    }

    // Head bob: a figure-eight of the walk cycle, faster and larger when sprinting.
    float pace = grounded ? tilt * (sprintActive ? 1.5f : 1.0f) : 0;
    // Wrapping at a full turn leaves the sines unchanged and keeps the phase small over a long
    // walk.
    bobPhase_ = std::fmod(bobPhase_ + bobSpeed * pace * dt, 2 * math::kPi);
    float amount = bobAmount * pace;
    // The first angle uses twice the phase, so it completes two swings for each swing of the other
    // two.
    bobAngles = Vec3(std::sin(2 * bobPhase_) * amount * 0.5f, std::sin(bobPhase_) * amount * 0.3f,
                     std::sin(bobPhase_) * amount);
}

}  // namespace engine
