#include "platform/kits/FirstPersonPlayer.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(FirstPersonPlayer, t) {
    t.field("hitPoints", &FirstPersonPlayer::hitPoints)
        .field("maximumHitPoints", &FirstPersonPlayer::maximumHitPoints)
        .field("zoomed", &FirstPersonPlayer::zoomed)
        .field("onDeath", &FirstPersonPlayer::onDeath)
        .op("ApplyDamage", &FirstPersonPlayer::ApplyDamage)
        .validate([](FirstPersonPlayer& p) -> std::string {
            if (!(p.maximumHitPoints > 0)) return "maximumHitPoints: must be above 0";
            return validateEventCalls(p.onDeath, "onDeath");
        });
}

void FirstPersonPlayer::ApplyDamage(float damage) {
    if (dead_) return;
    hitPoints = std::min(maximumHitPoints, hitPoints - damage);
    if (hitPoints > 0) return;
    hitPoints = 0;
    dead_ = true;
    invokeEventCalls(onDeath);
}

}  // namespace engine
