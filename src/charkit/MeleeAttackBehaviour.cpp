/*
 * Translates the progress of an attack state into messages to the animator's object: enter, recoil
 * level, window open or closed, exit.
 */
#include "charkit/MeleeAttackBehaviour.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(MeleeAttackBehaviour, t) {
    t.field("startDamage", &MeleeAttackBehaviour::startDamage)
        .field("endDamage", &MeleeAttackBehaviour::endDamage)
        .field("recoilLevel", &MeleeAttackBehaviour::recoilLevel)
        .validate([](MeleeAttackBehaviour& b) -> std::string {
            // The negated comparison also rejects NaN, which a plain greater-than test would let
            // through.
            if (!(b.startDamage <= b.endDamage)) return "startDamage: must not be above endDamage";
            return "";
        });
}

void MeleeAttackBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.gameObject().SendMessage("OnAttackEnter");
    animator.gameObject().SendMessage("SetRecoilLevel", static_cast<int32_t>(recoilLevel));
}

void MeleeAttackBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    // With the defaults, time 0.5 is open and 0.95 is closed. The result is sent on every update,
    // not just when it changes.
    bool open = startDamage <= state.normalizedTime && state.normalizedTime <= endDamage;
    animator.gameObject().SendMessage("SetInAttack", open);
}

void MeleeAttackBehaviour::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // A state left at 0.5 gets no later update to close its window, so it is closed here.
    animator.gameObject().SendMessage("SetInAttack", false);
    animator.gameObject().SendMessage("OnAttackExit");
}

}  // namespace game
