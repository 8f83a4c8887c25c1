/*
 * Copies this volume's camera settings into the third-person controller of a player that enters.
 * Nothing is remembered here, so each entry writes the full set and replaces what an earlier
 * volume left.
 */
#include "charkit/TriggerChangeCameraState.h"

#include "core/GameNames.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(TriggerChangeCameraState, t) {
    t.field("smoothTransition", &TriggerChangeCameraState::smoothTransition)
        .field("keepDirection", &TriggerChangeCameraState::keepDirection)
        .field("cameraState", &TriggerChangeCameraState::cameraState)
        .field("customCameraPoint", &TriggerChangeCameraState::customCameraPoint)
        .field("gizmoColor", &TriggerChangeCameraState::gizmoColor);
}

void TriggerChangeCameraState::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::player)) return;
    // The tagged collider may sit below the object with the controller, hence the search through
    // the parents.
    auto* tpc = other.gameObject().getComponentInParent<engine::ThirdPersonController>();
    if (!tpc) return;
    tpc->smoothCameraState = smoothTransition;
    tpc->customCameraState = cameraState;
    tpc->customlookAtPoint = customCameraPoint;
    // An empty name turns the change flag off, although the name and look point above are still
    // written.
    tpc->changeCameraState = !cameraState.empty();
    tpc->keepDirection = keepDirection;
}

}  // namespace game
