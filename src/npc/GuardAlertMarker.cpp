/*
 * Polls the guard's eye each frame and switches the two signs. Start hides both so that they match
 * the false shown flags, which Update relies on to touch a sign only on a change.
 */
#include "npc/GuardAlertMarker.h"

#include "core/ObjectSwitch.h"
#include "npc/EnemyRayCast.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(GuardAlertMarker, t) {
    t.field("warnMarker", &GuardAlertMarker::warnMarker).field("seenMarker", &GuardAlertMarker::seenMarker);
}

void GuardAlertMarker::Start() {
    engine::Transform* parent = transform().parent();
    eye_ = parent ? parent->gameObject().getComponentInChildren<EnemyRayCast>() : nullptr;
    hide(warnMarker);
    hide(seenMarker);
}

void GuardAlertMarker::Update() {
    const EnemyRayCast* eye = eye_.get();
    const bool seen = eye && eye->hasSeenAgent();
    // A counted sighting outranks a warning; without an eye both are false.
    const bool warn = eye && !seen && eye->isWarning();
    if (warn != warnShown_) setActive(warnMarker, warnShown_ = warn);
    if (seen != seenShown_) setActive(seenMarker, seenShown_ = seen);
}

}  // namespace game
