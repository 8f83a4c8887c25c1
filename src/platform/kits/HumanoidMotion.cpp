/*
 * Turns the distance the object covers between frames into Animator flags. Start looks up the
 * parameters and takes the first position; Update then divides each step by the frame time and
 * compares the result with the two thresholds.
 */
#include "platform/kits/HumanoidMotion.h"

#include "platform/anim/Animator.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace engine {

GHOSTLINE_REFLECT(HumanoidMotion, t) {
    t.field("walkSpeed", &HumanoidMotion::walkSpeed)
        .field("runSpeed", &HumanoidMotion::runSpeed)
        .field("crouching", &HumanoidMotion::crouching)
        .field("followCrouch", &HumanoidMotion::followCrouch)
        .field("speed", &HumanoidMotion::speed);
}

void HumanoidMotion::Start() {
    animator_ = gameObject().getComponent<Animator>();
    controller_ = gameObject().getComponentInParent<ThirdPersonController>();
    if (Animator* a = animator_.get()) {
        walk_ = a->parameterIndex("walk");
        run_ = a->parameterIndex("run");
        crouch_ = a->parameterIndex("crouch");
    }
    last_ = transform().position();
}

void HumanoidMotion::Update() {
    Animator* a = animator_.get();
    float dt = Time::deltaTime();
    Vec3 p = transform().position();
    if (dt > 0) {
        Vec3 d = p - last_;
        // Height is left out, so a straight fall measures 0. A step of 0.1 units in 0.02 s gives
        // 5, which sets both walk and run at the default thresholds.
        speed = std::sqrt(d.x * d.x + d.z * d.z) / dt;
    }
    // Stored even when dt is 0, so a move made during a pause does not show up as speed
    // afterwards.
    last_ = p;
    if (!a || dt <= 0) return;  // a paused game keeps the pose
    // followCrouch gates only the controller; `crouching` works either way.
    bool crouch = crouching || (followCrouch && controller_ && controller_->isCrouching);
    if (walk_ >= 0) a->SetBool(walk_, speed >= walkSpeed);
    if (run_ >= 0) a->SetBool(run_, speed >= runSpeed);
    if (crouch_ >= 0) a->SetBool(crouch_, crouch);
}

}  // namespace engine
