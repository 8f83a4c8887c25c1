/*
 * Moves a character in one of three ways, chosen by Update each frame: a running vault moves it
 * alone, a ladder is handled by climb(), and otherwise it walks under steering and gravity. The
 * trigger and collision callbacks remember the latest matching collider in reach_ and
 * reachCollider_, and Action() reads these to start a vault or take hold of a ladder. fallSpeed_
 * is shared: vaults and ladders zero it, so an earlier fall does not resume afterwards. Start()
 * looks up the axis ids that steering and climbing read.
 */
#include "platform/kits/ThirdPersonController.h"

#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(ThirdPersonController, t) {
    t.field("horizontalAxis", &ThirdPersonController::horizontalAxis)
        .field("verticalAxis", &ThirdPersonController::verticalAxis)
        .field("cameraTransform", &ThirdPersonController::cameraTransform)
        .field("walkSpeed", &ThirdPersonController::walkSpeed)
        .field("runSpeed", &ThirdPersonController::runSpeed)
        .field("crouchSpeed", &ThirdPersonController::crouchSpeed)
        .field("runThreshold", &ThirdPersonController::runThreshold)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("crouchHeight", &ThirdPersonController::crouchHeight)
        .field("isCrouching", &ThirdPersonController::isCrouching)
        .field("crouchButton", &ThirdPersonController::crouchButton)
        .field("standButton", &ThirdPersonController::standButton)
        .field("crouchModel", &ThirdPersonController::crouchModel)
        .field("maxHealth", &ThirdPersonController::maxHealth)
        .field("currentHealth", &ThirdPersonController::currentHealth)
        .field("maxStamina", &ThirdPersonController::maxStamina)
        .field("currentStamina", &ThirdPersonController::currentStamina)
        .field("staminaUse", &ThirdPersonController::staminaUse)
        .field("staminaRecovery", &ThirdPersonController::staminaRecovery)
        .field("staminaToRun", &ThirdPersonController::staminaToRun)
        .field("jumpOverTag", &ThirdPersonController::jumpOverTag)
        .field("climbUpTag", &ThirdPersonController::climbUpTag)
        .field("stepUpTag", &ThirdPersonController::stepUpTag)
        .field("ladderBottomTag", &ThirdPersonController::ladderBottomTag)
        .field("ladderTopTag", &ThirdPersonController::ladderTopTag)
        .field("jumpOverHeight", &ThirdPersonController::jumpOverHeight)
        .field("jumpOverDistance", &ThirdPersonController::jumpOverDistance)
        .field("climbUpHeight", &ThirdPersonController::climbUpHeight)
        .field("climbUpDistance", &ThirdPersonController::climbUpDistance)
        .field("stepUpHeight", &ThirdPersonController::stepUpHeight)
        .field("stepUpDistance", &ThirdPersonController::stepUpDistance)
        .field("actionTime", &ThirdPersonController::actionTime)
        .field("ladderSpeed", &ThirdPersonController::ladderSpeed)
        .field("ladderExit", &ThirdPersonController::ladderExit)
        .field("changeCameraState", &ThirdPersonController::changeCameraState)
        .field("customCameraState", &ThirdPersonController::customCameraState)
        .field("customlookAtPoint", &ThirdPersonController::customlookAtPoint)
        .field("smoothCameraState", &ThirdPersonController::smoothCameraState)
        .field("keepDirection", &ThirdPersonController::keepDirection)
        .op("SetTargetLockOn", &ThirdPersonController::SetTargetLockOn)
        .op("ClearTargetLockOn", &ThirdPersonController::ClearTargetLockOn)
        .op("Crouch", &ThirdPersonController::Crouch)
        .op("Stand", &ThirdPersonController::Stand)
        .op("Action", &ThirdPersonController::Action)
        .validate([](ThirdPersonController& c) -> std::string {
            if (c.walkSpeed < 0 || c.runSpeed < 0 || c.crouchSpeed < 0) return "walkSpeed: speeds must not be negative";
            // Update divides by this threshold, so it must not be zero; above 1 it could never be
            // reached, because steering() caps the tilt at 1.
            if (!(c.runThreshold > 0 && c.runThreshold <= 1)) return "runThreshold: must be above 0 and at most 1";
            if (!(c.crouchHeight > 0)) return "crouchHeight: must be above 0";
            // Vault() loops until half of this time has passed, so at zero it would end without
            // moving the character.
            if (!(c.actionTime > 0)) return "actionTime: must be above 0";
            if (c.maxHealth < 0 || c.maxStamina < 0) return "maxHealth: must not be negative";
            return "";
        });
}

// Records the capsule's size as the standing one, which Stand() restores and Crouch() measures
// from, so the capsule must have its standing size when this runs.
void ThirdPersonController::Awake() {
    body_ = gameObject().getComponent<CharacterController>();
    if (body_) {
        standHeight_ = body_->height;
        standCentre_ = body_->center;
    }
}

void ThirdPersonController::Start() {
    if (!body_) Awake();  // the capsule may have been added after this component
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    // The names are turned into ids once, so changing an axis name after this has no effect on
    // steering.
    h_ = axes.axisId(horizontalAxis);
    v_ = axes.axisId(verticalAxis);
}

bool ThirdPersonController::isGrounded() const { return body_ && body_->isGrounded(); }

// Returns a unit direction on the ground, or zero, and gives the stick's strength separately in
// tilt. The cap keeps diagonals from being faster: both axes at 1 would give 1.41, which becomes
// 1.
Vec3 ThirdPersonController::steering(float& tilt) const {
    const auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    float h = axes.value(h_), v = axes.value(v_);
    tilt = std::min(1.0f, std::sqrt(h * h + v * v));
    if (tilt <= 0) return Vec3(0);
    Vec3 forward = math::kForward, right = math::kRight;
    if (Transform* cam = cameraTransform.get()) {
        forward = cam->forward();
        forward.y = 0;
        // A camera looking straight down has no heading of its own: use its up instead.
        if (glm::dot(forward, forward) < 1e-6f) forward = Vec3(cam->up().x, 0, cam->up().z);
        forward = glm::normalize(forward);
        // A quarter turn of forward about the vertical: facing +Z (0, 0, 1) gives right as +X (1,
        // 0, 0). It needs no normalizing, since forward is already level and of unit length.
        right = Vec3(forward.z, 0, -forward.x);
    }
    Vec3 d = forward * v + right * h;
    float len = std::sqrt(glm::dot(d, d));
    return len > 0 ? d / len : Vec3(0);
}

void ThirdPersonController::face(Vec3 direction, float dt) {
    // With x first and z second, the angle is 0 along +Z and 90 along +X, matching yaw.
    float target = std::atan2(direction.x, direction.z) * math::kRad2Deg;
    float current = transform().eulerAngles().y;
    // Brings the difference into -180..180 so the character turns the short way: from 350 to 10 is
    // +20. At 720 degrees per second a frame of 1/60 s then turns at most 12 of them.
    float delta = math::wrap360(target - current + 180) - 180;
    float step = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
    // Pitch and roll are set to zero, so the character stays upright whatever tilt it had before.
    transform().setEulerAngles(Vec3(0, current + step, 0));
}

void ThirdPersonController::Update() {
    float dt = gameObject().engine().time().deltaTime;
    // A vault moves the character from its own sequence, so steering and gravity must stay out
    // until it ends.
    if (inAction_ || dt <= 0) return;
    if (onLadder_) {
        climb(dt);
        return;
    }
    float tilt = 0;
    Vec3 dir = steering(tilt);
    float speed;
    running_ = false;
    if (isCrouching) {
        speed = crouchSpeed * tilt;
    } else if (tilt >= runThreshold && !exhausted_ && currentStamina > 0) {
        speed = runSpeed;
        running_ = true;
    } else {
        // Speed grows with tilt up to the run threshold: at threshold 0.8, a tilt of 0.4 walks at
        // half of walkSpeed. An exhausted character at full tilt is held to walkSpeed by the cap.
        speed = walkSpeed * std::min(1.0f, tilt / runThreshold);
    }
    // Running drains stamina; standing, walking and crouching all restore it. With the default
    // rates, a full 100 lasts 10 seconds of running.
    currentStamina = running_ ? std::max(0.0f, currentStamina - staminaUse * dt)
                              : std::min(maxStamina, currentStamina + staminaRecovery * dt);
    // Two separate limits keep the character from flickering between running and walking near
    // zero: once empty, it must recover to staminaToRun, about 2 seconds from 0 to 30 at 15 per
    // second. The smaller of staminaToRun and maxStamina is used because stamina cannot recover
    // past its maximum.
    if (currentStamina <= 0) exhausted_ = true;
    else if (currentStamina >= std::min(staminaToRun, maxStamina)) exhausted_ = false;
    if (tilt > 0) face(dir, dt);

    // A small downward pull while grounded keeps the capsule on slopes and steps.
    if (isGrounded() && fallSpeed_ <= 0) fallSpeed_ = -1;
    else fallSpeed_ += Physics::gravity().y * dt;
    // Steering and falling go into one move. fallSpeed_ is a speed, so it is scaled by dt here
    // after gravity has already been added to it.
    Vec3 motion = dir * (speed * dt) + Vec3(0, fallSpeed_ * dt, 0);
    if (body_) {
        body_->Move(motion);
        if (body_->isGrounded() && fallSpeed_ < -1) fallSpeed_ = -1;
    } else {
        transform().Translate(motion, Space::World);
    }
}

void ThirdPersonController::climb(float dt) {
    Collider* ladder = ladder_.get();
    // If the ladder has gone or there is no capsule to move, the character lets go, and walking
    // with gravity resumes on the next Update.
    if (!ladder || !body_) {
        onLadder_ = false;
        return;
    }
    float v = gameObject().engine().subsystem<VirtualAxes>().value(v_);
    fallSpeed_ = 0;
    body_->Move(Vec3(0, v * ladderSpeed * dt, 0));
    Vec3 lo, hi;
    ladder->worldBounds(lo, hi);
    // The capsule's bottom, read after the move. Crouch() lowers the centre by half of the lost
    // height, so this gives the same feet height in both postures.
    float feet = transform().position().y + body_->center.y - body_->height * 0.5f;
    // The small tolerance ends the climb when the feet are within 0.02 of the top, so they need
    // not pass it exactly. The step forward then carries the character onto the ledge.
    if (v > 0 && feet >= hi.y - 0.02f) {
        Vec3 f = transform().forward();
        f.y = 0;
        if (glm::dot(f, f) > 0) body_->Move(glm::normalize(f) * ladderExit);
        onLadder_ = false;
    } else if (v < 0 && body_->isGrounded()) {
        // Only climbing down ends here. A climb from the bottom starts on the ground, and without
        // the test on v it would end at once.
        onLadder_ = false;
    }
}

// Runs over several frames with inAction_ set throughout, which makes Update return early and
// Action() ignore further presses. Facing straight up or down leaves no level heading, so world
// forward is used instead.
Sequence ThirdPersonController::Vault(float height, float distance) {
    inAction_ = true;
    fallSpeed_ = 0;
    Vec3 forward = transform().forward();
    forward.y = 0;
    forward = glm::dot(forward, forward) > 0 ? glm::normalize(forward) : math::kForward;
    const float half = actionTime * 0.5f;
    // Up first, then across: the capsule clears what it vaults before it moves over it.
    for (int phase = 0; phase < 2; ++phase) {
        Vec3 total = phase == 0 ? Vec3(0, height, 0) : forward * distance;
        for (float t = 0; t < half;) {
            co_await nextFrame();
            // The last step is cut to the time left, so the shares of each phase add up to one
            // whole. With half at 0.35 s, frames of 0.1 s and a height of 1.4, the steps lift 0.4,
            // 0.4, 0.4 and 0.2.
            float step = std::min(gameObject().engine().time().deltaTime, half - t);
            t += step;
            if (body_) body_->Move(total * (step / half));
            else transform().Translate(total * (step / half), Space::World);
        }
    }
    inAction_ = false;
}

void ThirdPersonController::Action() {
    // A press during a vault would start a second sequence on top of the first, and one on a
    // ladder would mount it again.
    if (inAction_ || onLadder_) return;
    switch (reach_) {
        case CharacterAction::JumpOver: startSequence(Vault(jumpOverHeight, jumpOverDistance), "action"); break;
        case CharacterAction::ClimbUp: startSequence(Vault(climbUpHeight, climbUpDistance), "action"); break;
        case CharacterAction::StepUp: startSequence(Vault(stepUpHeight, stepUpDistance), "action"); break;
        case CharacterAction::LadderTop: {
            // Over the edge first, so that climbing down has the ladder beside it.
            Vec3 f = transform().forward();
            f.y = 0;
            // Sets the position directly instead of calling Move, then falls through to share the
            // mounting steps with the bottom of the ladder.
            if (glm::dot(f, f) > 0) transform().setPosition(transform().position() + glm::normalize(f) * ladderExit);
            [[fallthrough]];
        }
        case CharacterAction::LadderBottom:
            // The ladder gets its own reference because leave() may clear reachCollider_ during
            // the climb, while climb() still needs the ladder's bounds. If the collider is already
            // gone, onLadder_ stays false.
            ladder_ = reachCollider_;
            onLadder_ = ladder_.get() != nullptr;
            fallSpeed_ = 0;
            break;
        case CharacterAction::None: break;
    }
}

void ThirdPersonController::Crouch() {
    if (isCrouching) return;
    isCrouching = true;
    if (body_) {
        body_->height = crouchHeight;
        // Lowering the centre by half of the lost height keeps the feet in place: from 2 to 1.2
        // the centre drops 0.4, and the half height also shrinks by 0.4, from 1 to 0.6.
        body_->center = standCentre_ - Vec3(0, (standHeight_ - crouchHeight) * 0.5f, 0);
    }
    if (GameObject* b = crouchButton.get()) b->SetActive(false);
    if (GameObject* b = standButton.get()) b->SetActive(true);
    poseModel();
}

void ThirdPersonController::poseModel() {
    Transform* m = crouchModel.get();
    if (!m) return;
    // The standing pose is read once, before the first change to the model. Reading it again while
    // squatting would make each crouch shrink the model further.
    if (!modelPosed_) {
        modelScale_ = m->localScale();
        modelPosition_ = m->localPosition();
        modelPosed_ = true;
    }
    // Squat about the feet: the model's height and its centre's height shrink together.
    const float share = isCrouching && standHeight_ > 0 ? crouchHeight / standHeight_ : 1.0f;
    // With crouching height 1.2 and standing height 2 the share is 0.6, so a model centred at
    // height 1 moves to 0.6. This keeps the feet still when they lie at height 0 of the model's
    // parent.
    m->setLocalScale({modelScale_.x, modelScale_.y * share, modelScale_.z});
    m->setLocalPosition({modelPosition_.x, modelPosition_.y * share, modelPosition_.z});
}

void ThirdPersonController::Stand() {
    if (!isCrouching) return;
    isCrouching = false;
    if (body_) {
        body_->height = standHeight_;
        body_->center = standCentre_;
    }
    poseModel();
}

void ThirdPersonController::OnDisable() {
    // Stopping a vault partway means its last line never clears inAction_, so that is done here;
    // left set, it would block Update and Action() after switching on again.
    stopAllSequences();
    inAction_ = false;
    onLadder_ = false;
    running_ = false;
    reach_ = CharacterAction::None;
    reachCollider_.reset();
}

CharacterAction ThirdPersonController::actionOfTag(const std::string& tag, bool solid) const {
    // Ladder tags count only on solid colliders and the vault tags only on triggers; a tag on the
    // wrong kind gives None.
    if (solid) {
        if (tag == ladderBottomTag) return CharacterAction::LadderBottom;
        if (tag == ladderTopTag) return CharacterAction::LadderTop;
        return CharacterAction::None;
    }
    if (tag == jumpOverTag) return CharacterAction::JumpOver;
    if (tag == climbUpTag) return CharacterAction::ClimbUp;
    if (tag == stepUpTag) return CharacterAction::StepUp;
    return CharacterAction::None;
}

void ThirdPersonController::reachFrom(Collider& other, bool solid) {
    CharacterAction a = actionOfTag(other.gameObject().tag(), solid);
    // Colliders with other tags leave the current reach alone, so touching a plain floor does not
    // cancel a zone the character stands in. Between two matching colliders, the latest callback
    // wins.
    if (a == CharacterAction::None) return;
    reach_ = a;
    reachCollider_ = &other;
}

void ThirdPersonController::leave(Collider& other) {
    // Only the remembered collider can end the reach, so leaving one of two overlapping zones does
    // not drop the other.
    if (reachCollider_.get() == &other) {
        reach_ = CharacterAction::None;
        reachCollider_.reset();
    }
}

void ThirdPersonController::OnTriggerStay(Collider& other) { reachFrom(other, false); }
void ThirdPersonController::OnTriggerExit(Collider& other) { leave(other); }
void ThirdPersonController::OnCollisionStay(const Collision& c) {
    if (c.collider) reachFrom(*c.collider, true);
}
void ThirdPersonController::OnCollisionExit(const Collision& c) {
    if (c.collider) leave(*c.collider);
}

// Null ends the lock: the camera finds lockTarget empty in its next LateUpdate and then sends
// StopLockOn to its own target. Without a ThirdPersonCamera on the camera's object, nothing
// happens.
void ThirdPersonController::SetTargetLockOn(GameObject* target) {
    if (Transform* cam = cameraTransform.get())
        if (auto* c = cam->gameObject().getComponent<ThirdPersonCamera>()) c->lockTarget = target ? &target->transform() : nullptr;
}

void ThirdPersonController::ClearTargetLockOn() { SetTargetLockOn(nullptr); }

}  // namespace engine
