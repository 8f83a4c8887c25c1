/*
 * Runs an endless sequence that waits, hides the lit sprite and shows its successor, with i
 * carrying the position between steps.
 */
#include "guidance/WhiteArrowAnimation.h"

#include "core/ObjectSwitch.h"

namespace game {

GHOSTLINE_REFLECT(WhiteArrowAnimation, t) {
    t.field("arrowSprite", &WhiteArrowAnimation::arrowSprite).field("i", &WhiteArrowAnimation::i);
}

void WhiteArrowAnimation::Start() { startSequence(Run(), "run"); }

engine::Sequence WhiteArrowAnimation::Run() {
    for (;;) {
        // Reached with i at 5 after sprite 4 goes dark; no wait lies between, so the wrap costs no
        // extra step.
        if (i > kLastSprite) {
            i = 0;
            show(entry(arrowSprite, 0));
        }
        co_await engine::wait(kStepSeconds);
        hide(entry(arrowSprite, i));
        if (i <= kLastSprite - 1) show(entry(arrowSprite, i + 1));
        ++i;
    }
}

}  // namespace game
