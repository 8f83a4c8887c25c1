/*
 * Counts each shot its object takes and sends the named message to that object, unless the name is
 * empty.
 */
#include "platform/kits/ShotReaction.h"

#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(ShotReaction, t) {
    t.field("message", &ShotReaction::message).field("shots", &ShotReaction::shots).op("Shot", &ShotReaction::Shot);
}

void ShotReaction::Shot() {
    ++shots;
    if (!message.empty()) gameObject().SendMessage(message);
}

}  // namespace engine
