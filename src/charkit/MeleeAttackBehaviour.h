#pragma once
// MeleeAttackBehaviour: on the attack states of a character's animator. It marks the
// character as attacking while the state runs and opens the attack window between
// startDamage and endDamage of the state's normalised time (first pass only).
#include "charkit/Damage.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace game {

class MeleeAttackBehaviour final : public engine::StateMachineBehaviour {
    GHOSTLINE_COMPONENT(MeleeAttackBehaviour, engine::StateMachineBehaviour)
public:
    float startDamage = 0.05f;  ///< normalised state time the window opens at (inclusive)
    float endDamage = 0.9f;     ///< normalised state time it closes after (inclusive)
    Recoil_ID recoilLevel = Recoil_ID::low;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

}  // namespace game
