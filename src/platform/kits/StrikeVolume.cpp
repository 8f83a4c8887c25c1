/*
 * Enables its object's colliders when a strike opens and disables them when it closes; open_ makes
 * repeated calls do nothing.
 */
#include "platform/kits/StrikeVolume.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace engine {

GHOSTLINE_REFLECT(StrikeVolume, t) {
    t.field("strikes", &StrikeVolume::strikes).op("Open", &StrikeVolume::Open).op("Close", &StrikeVolume::Close);
}

// Calls setColliders directly because open_ starts false, so Close() would return early here.
void StrikeVolume::Awake() { setColliders(false); }

void StrikeVolume::Open() {
    if (open_) return;
    open_ = true;
    ++strikes;
    setColliders(true);
}

void StrikeVolume::Close() {
    if (!open_) return;
    open_ = false;
    setColliders(false);
}

void StrikeVolume::setColliders(bool on) {
    for (Collider* c : gameObject().getComponents<Collider>()) c->setEnabled(on);
}

}  // namespace engine
