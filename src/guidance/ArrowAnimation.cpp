/*
 * Runs one endless sequence that alternates the main texture of the arrow's material.
 */
#include "guidance/ArrowAnimation.h"

namespace game {

GHOSTLINE_REFLECT(ArrowAnimation, t) {
    t.field("Arrow1_Texture", &ArrowAnimation::Arrow1_Texture)
        .field("Arrow2_Texture", &ArrowAnimation::Arrow2_Texture)
        .field("Arrow_Material", &ArrowAnimation::Arrow_Material)
        .field("firstTime", &ArrowAnimation::firstTime);
}

void ArrowAnimation::Start() { startSequence(Flash(), "flash"); }

engine::Sequence ArrowAnimation::Flash() {
    for (;;) {
        const engine::Material* m = Arrow_Material.get();
        // firstTime carries the turn from one pass to the next: true shows Arrow2 and clears it,
        // false shows Arrow1 and sets it. It flips even when there is no material.
        if (firstTime) {
            if (m) m->setMainTexture(Arrow2_Texture.get());
            firstTime = false;
        } else {
            if (m) m->setMainTexture(Arrow1_Texture.get());
            firstTime = true;
        }
        co_await engine::wait(kFlashSeconds);
    }
}

}  // namespace game
