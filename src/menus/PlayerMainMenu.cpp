#include "menus/PlayerMainMenu.h"

namespace game {

GHOSTLINE_REFLECT(PlayerMainMenu, t) {}

void PlayerMainMenu::Awake() { animator_ = getComponent<engine::Animator>(); }

void PlayerMainMenu::OnEnable() { startSequence(DifferentAnimationPlay(), "DifferentAnimationPlay"); }

void PlayerMainMenu::setIdle(bool idle) {
    if (!animator_) return;
    animator_->SetBool("idle", idle);
    animator_->SetBool("simpleidle", !idle);
}

engine::Sequence PlayerMainMenu::DifferentAnimationPlay() {
    // One loop instead of a fresh sequence per period: the same waits, without a new
    // coroutine frame every 15 s.
    for (;;) {
        co_await engine::wait(kStepSeconds);
        setIdle(false);
        co_await engine::wait(kStepSeconds);
        setIdle(true);
        co_await engine::wait(kStepSeconds);
    }
}

}  // namespace game
