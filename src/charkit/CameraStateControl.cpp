/*
 * Turns the controller's camera request into a state from the camera list and eases the follow
 * camera toward it. resolve() picks the state and, in FixedPoint mode, the look point;
 * LateUpdate() calls it again when the request changes, then applies the result every frame. The
 * request last resolved is kept for that comparison.
 */
#include "charkit/CameraStateControl.h"

#include "platform/kits/ThirdPersonCamera.h"
#include "platform/kits/ThirdPersonController.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

GHOSTLINE_REFLECT(CameraStateControl, t) {
    t.field("cameraListData", &CameraStateControl::cameraListData)
        .field("tpCamera", &CameraStateControl::tpCamera)
        .field("currentState", &CameraStateControl::currentState);
}

void CameraStateControl::Start() {
    tpc_ = gameObject().getComponent<engine::ThirdPersonController>();
    resolve();
}

void CameraStateControl::resolve() {
    engine::ThirdPersonController* tpc = tpc_.get();
    asked_ = tpc && tpc->changeCameraState ? tpc->customCameraState : std::string();
    askedPoint_ = tpc ? tpc->customlookAtPoint : std::string();
    // The first resolve is never smooth, so the camera starts at its state instead of gliding
    // there.
    smooth_ = resolved_ && (!tpc || tpc->smoothCameraState);
    resolved_ = true;
    // Both pointers refer into the list's own data, so they are cleared before anything new is
    // looked up.
    state_ = nullptr;
    point_ = nullptr;
    const TPCameraListData* list = cameraListData.get();
    if (!list || list->tpCameraStates.empty()) return;
    state_ = asked_.empty() ? nullptr : list->find(asked_);
    if (!state_) {
        if (!asked_.empty()) engine::Debug::log("Camera state \"" + asked_ + "\" not found; using \"" + list->tpCameraStates.front().Name + "\"");
        state_ = &list->tpCameraStates.front();
    }
    currentState = state_->Name;
    if (state_->cameraMode == TPCameraMode::FixedPoint) point_ = state_->lookPoint(askedPoint_);
}

void CameraStateControl::LateUpdate() {
    engine::ThirdPersonController* tpc = tpc_.get();
    // Volumes write the request on the controller; only a changed request resolves again.
    if (tpc) {
        static const std::string kDefault;
        const std::string& want = tpc->changeCameraState ? tpc->customCameraState : kDefault;
        // This has to compare the same value that resolve() stores in asked_, the empty string
        // when no change is asked for; otherwise it would resolve every frame.
        if (want != asked_ || tpc->customlookAtPoint != askedPoint_) resolve();
    }
    engine::ThirdPersonCamera* cam = tpCamera.get();
    const TPCameraState* s = state_;
    if (!cam || !s) return;
    if (point_) {
        // A fixed point holds the camera still; the follow camera stands aside meanwhile.
        if (cam->enabled()) cam->setEnabled(false);
        cam->transform().setPositionAndRotation(point_->positionPoint, engine::math::euler(point_->eulerAngle));
        return;
    }
    if (!cam->enabled()) cam->setEnabled(true);
    // The share of the remaining gap closed this frame: smoothFollow 5 at 0.02 s gives 0.1. The
    // cap at 1 prevents overshoot on a long frame.
    float k = smooth_ ? std::min(1.0f, s->smoothFollow * engine::Time::deltaTime()) : 1.0f;
    float distance = std::clamp(s->defaultDistance, s->minDistance, s->maxDistance);
    // A distance of 0 or less leaves the camera's own distance as it is.
    if (distance > 0) cam->distance += (distance - cam->distance) * k;
    cam->height += (s->height - cam->height) * k;
    cam->minPitch = std::clamp(s->yMinLimit, -89.0f, 89.0f);
    // The lower bound is the minimum just set, so the two limits cannot cross.
    cam->maxPitch = std::clamp(s->yMaxLimit, cam->minPitch, 89.0f);
    cam->pitch = std::clamp(cam->pitch, cam->minPitch, cam->maxPitch);
    if (s->cameraMode == TPCameraMode::FixedAngle) {
        // The shortest signed turn: from yaw 350 to 10, 10 - 350 + 180 = -160 wraps to 200, and
        // minus 180 leaves +20 instead of -340.
        float dyaw = engine::math::wrap360(s->fixedAngle.y - cam->yaw + 180) - 180;
        cam->yaw = engine::math::wrap360(cam->yaw + dyaw * k);
        cam->pitch += (std::clamp(s->fixedAngle.x, cam->minPitch, cam->maxPitch) - cam->pitch) * k;
    }
}

}  // namespace game
