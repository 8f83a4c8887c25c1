/*
 * Drives the lock-on from input and from a check on each update, and reports changes to the camera
 * by object message. The base class holds the current target, while inTarget records whether one
 * has been announced. Comparing the two shows when a target was gained or lost, so every path that
 * changes the target must keep inTarget in step.
 */
#include "charkit/LockOnTargetControl.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace game {

GHOSTLINE_REFLECT(LockOnTargetControl, t) {
    t.field("aimImage", &LockOnTargetControl::aimImage)
        .field("aimCanvas", &LockOnTargetControl::aimCanvas)
        .field("hideSprite", &LockOnTargetControl::hideSprite)
        .field("inTarget", &LockOnTargetControl::inTarget)
        .op("UpdateLockOn", &LockOnTargetControl::UpdateLockOn)
        .op("ChangeTarget", &LockOnTargetControl::ChangeTarget)
        .op("StopLockOn", &LockOnTargetControl::StopLockOn)
        .op("SetTarget", &LockOnTargetControl::SetTarget);
}

void LockOnTargetControl::Start() { initLockOn(); }

void LockOnTargetControl::Update() {
    aliveCheck();
    updateAimMarker();
}

void LockOnTargetControl::aliveCheck() {
    if (!inTarget || isCharacterAlive()) return;
    resetLockOn();
    // Clearing the flag first makes UpdateLockOn treat a replacement as newly gained and announce
    // it. If there is none, UpdateLockOn sees no change and sends nothing, hence the clear message
    // below.
    inTarget = false;
    UpdateLockOn(true);
    if (!currentTarget()) gameObject().SendMessage("ClearTargetLockOn");
}

// Messages go out only on a change, so repeated calls that keep the same target stay quiet.
void LockOnTargetControl::UpdateLockOn(bool value) {
    updateLockOnBase(value);
    if (!inTarget && currentTarget()) {
        inTarget = true;
        SetTarget();
    } else if (inTarget && !currentTarget()) {
        inTarget = false;
        gameObject().SendMessage("ClearTargetLockOn");
    }
}

void LockOnTargetControl::ChangeTarget(int32_t value) {
    engine::Transform* before = currentTarget();
    startSequence(changeTargetRoutine(value), "ChangeTarget");
    // The routine picks the new target before its first wait: tell the camera now.
    if (currentTarget() && currentTarget() != before) SetTarget();
}

void LockOnTargetControl::StopLockOn() {
    inTarget = false;
    resetLockOn();
}

void LockOnTargetControl::SetTarget() {
    if (engine::Transform* t = currentTarget()) gameObject().SendMessage("SetTargetLockOn", engine::ObjectArg{t->gameObject().id()});
}

void LockOnTargetControl::updateAimMarker() {
    engine::Transform* target = currentTarget();
    engine::RectTransform* marker = aimImage.get();
    if (hideSprite && marker) {
        engine::GameObject& m = marker->gameObject();
        bool alive = target && isCharacterAlive();
        if (target && !m.activeSelf() && alive) m.SetActive(true);
        else if (m.activeSelf() && (!target || !alive)) m.SetActive(false);
    }
    engine::Canvas* canvas = aimCanvas.get();
    if (!canvas || !marker) return;
    engine::Camera* cam = watcher();
    // With a target but no camera the marker keeps its last position; only the loss of the target
    // recentres it.
    if (target && cam) marker->anchoredPosition = screenPointOffBoundsCenter(*target, *canvas, *cam);
    else if (!target) marker->anchoredPosition = engine::Vec2(0, 0);
}

}  // namespace game
