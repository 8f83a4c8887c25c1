/*
 * Registers the fields of a hit record for reflection under their own names and builds a filled
 * record in one call, storing the sender as a reference rather than owning it.
 */
#include "charkit/Damage.h"

#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT_RECORD(Damage, t) {
    t.field("value", &Damage::value)
        .field("ignoreDefense", &Damage::ignoreDefense)
        .field("activeRagdoll", &Damage::activeRagdoll)
        .field("sender", &Damage::sender)
        .field("recoil_id", &Damage::recoil_id);
}

Damage::Damage(int32_t value, bool ignoreDefense, bool activeRagdoll, engine::GameObject* sender, Recoil_ID recoil_id)
    : value(value), ignoreDefense(ignoreDefense), activeRagdoll(activeRagdoll), sender(sender), recoil_id(recoil_id) {}

}  // namespace game
