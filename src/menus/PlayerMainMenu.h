#pragma once
// PlayerMainMenu: the menu character's idle cycle. Its object carries an Animator with the
// boolean parameters "idle" and "simpleidle". Each activation starts the cycle afresh:
// 5 s as the scene left it, then over and over 5 s of "simpleidle" and 10 s of "idle"
// (a period of 15 s). Deactivation ends it. Waits are scaled seconds.
#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"

namespace game {

class PlayerMainMenu : public engine::Component {
    GHOSTLINE_COMPONENT(PlayerMainMenu, engine::Component)
public:
    static constexpr float kStepSeconds = 5;

    void Awake() override;
    void OnEnable() override;

    /// The idle cycle (see above); runs until the object is deactivated.
    engine::Sequence DifferentAnimationPlay();

private:
    void setIdle(bool idle);
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
