/*
 * Converts a held button into single upward pushes, with isUseable as the gate between them.
 * FixedUpdate closes the gate and starts the cool-down sequence, which reopens it; LockPinScript
 * also writes this flag and the animator after a throw-back.
 */
#include "lockpick/PinHitScript.h"

#include "lockpick/LockAudio.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision2D.h"
#include "platform/ui/UISystem.h"

namespace game {

namespace {
constexpr std::string_view kPinName = "LockPin";

std::string checkPick(PinHitScript& p) { return p.jumpSpeed < 0 ? "jumpSpeed: must be 0 or more" : ""; }
}  // namespace

GHOSTLINE_REFLECT(PinHitScript, t) {
    t.field("jumpSpeed", &PinHitScript::jumpSpeed)
        .field("isUseable", &PinHitScript::isUseable)
        .field("anim", &PinHitScript::anim)
        .field("soundPinHit", &PinHitScript::soundPinHit)
        .op("LockpickCooldown", &PinHitScript::startCooldown)
        .validate(&checkPick);
}

void PinHitScript::Awake() { body_ = getComponent<engine::Rigidbody2D>(); }

void PinHitScript::FixedUpdate() {
    // Cheapest test first; the user-interface hit test walks the canvases.
    if (!isUseable || !engine::Input::getMouseButton(0) || engine::UI::isPointerOverUI()) return;
    if (anim) anim->setEnabled(false);
    if (body_) body_->AddForce(engine::Vec2(0, 1) * static_cast<float>(jumpSpeed), engine::ForceMode2D::Force);
    // Cleared in the same step as the push: a held button spans many fixed steps, and the next one
    // would otherwise add the force again.
    isUseable = false;
    startSequence(LockpickCooldown());
}

engine::Sequence PinHitScript::LockpickCooldown() {
    co_await engine::wait(kAnimationBack);
    if (anim) anim->setEnabled(true);
    co_await engine::wait(kReady);
    isUseable = true;
}

void PinHitScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject();
    // The whole object name must match; a pin named "LockPin (1)" would strike without this sound.
    if (other && other->name() == kPinName) playSoundOn(soundPinHit);
}

}  // namespace game
