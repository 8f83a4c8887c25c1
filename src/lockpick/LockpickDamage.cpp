/*
 * Filters trigger entries by the record's pickBreaks flag and the pick's tag, then leaves the
 * counting to the lock manager.
 */
#include "lockpick/LockpickDamage.h"

#include "core/GameNames.h"
#include "lockpick/LockManagerScript.h"
#include "lockpick/VariableManager.h"

namespace game {

GHOSTLINE_REFLECT(LockpickDamage, t) {
    t.field("Vman", &LockpickDamage::Vman).field("lockMan", &LockpickDamage::lockMan).field("soundMiss", &LockpickDamage::soundMiss);
}

void LockpickDamage::Start() { Vman = VariableManager::find(); }

void LockpickDamage::OnTriggerEnter2D(engine::Collider2D& other) {
    VariableManager* v = VariableManager::find(Vman);
    // The flag is read on entry, not cached, so a change applies from the next passage.
    if (!v || !v->pickBreaks || !other.gameObject().CompareTag(Tags::lockpick)) return;
    if (lockMan) lockMan->LockpickDamage();
}

}  // namespace game
