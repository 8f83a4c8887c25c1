/*
 * Enables another box collider on entry and leaves it enabled; with no box set, entering does
 * nothing.
 */
#include "firstperson/EdgeClimbTriggerActivate.h"

#include "platform/physics/BoxCollider.h"

namespace game {

GHOSTLINE_REFLECT(EdgeClimbTriggerActivate, t) {
    t.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(engine::Collider&) {
    if (engine::BoxCollider* box = triggerToActivate.get()) box->setEnabled(true);
}

}  // namespace game
