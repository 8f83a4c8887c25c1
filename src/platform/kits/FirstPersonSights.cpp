/*
 * Eases the camera's field of view and the weapon's local position toward targets chosen by the
 * player's zoomed flag and the weapon in hand. The scope picture follows from the resulting view:
 * it goes up once the view is nearly at the weapon's zoom and comes down when zooming ends or the
 * weapon changes.
 */
#include "platform/kits/FirstPersonSights.h"

#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(FirstPersonSights, t) {
    t.field("camera", &FirstPersonSights::camera)
        .field("defaultFov", &FirstPersonSights::defaultFov)
        .field("zoomSpeed", &FirstPersonSights::zoomSpeed)
        .field("scopeOverlay", &FirstPersonSights::scopeOverlay)
        .field("reloading", &FirstPersonSights::reloading)
        .field("switchMove", &FirstPersonSights::switchMove)
        .field("jumpAmt", &FirstPersonSights::jumpAmt)
        .field("walkStrafeRoll", &FirstPersonSights::walkStrafeRoll)
        .field("sprintStrafeRoll", &FirstPersonSights::sprintStrafeRoll)
        .field("gun", &FirstPersonSights::gun)
        .field("gunObj", &FirstPersonSights::gunObj)
        .field("WeaponBehaviorComponent", &FirstPersonSights::WeaponBehaviorComponent)
        .validate([](FirstPersonSights& s) -> std::string {
            if (!(s.defaultFov > 0 && s.defaultFov < 180)) return "defaultFov: must be between 0 and 180 degrees";
            if (!(s.zoomSpeed > 0)) return "zoomSpeed: must be above 0";
            return "";
        });
}

void FirstPersonSights::Awake() { player_ = gameObject().getComponent<FirstPersonPlayer>(); }

void FirstPersonSights::LateUpdate() {
    float dt = gameObject().engine().time().deltaTime;
    if (dt <= 0) return;
    // Exponential easing: the same feel at any frame rate.
    float ease = 1 - std::exp(-zoomSpeed * dt);
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    // Includes the weapon check, so later code may use weapon whenever zoomed is true.
    bool zoomed = player_ && player_->zoomed && weapon;
    float targetFov = zoomed ? weapon->zoomFov : defaultFov;
    if (Camera* cam = camera.get()) {
        // With zoomSpeed 12 and a frame of 1/60 s, ease is about 0.18, so a view going from 60 to
        // 40 degrees reaches about 56.4 after one frame.
        cam->fieldOfView += (targetFov - cam->fieldOfView) * ease;
        // Easing only approaches its target, so the last 0.05 degrees are closed in one step.
        if (std::fabs(cam->fieldOfView - targetFov) < 0.05f) cam->fieldOfView = targetFov;
    }
    // Without a camera there is nothing to wait for, so the view counts as narrowed.
    bool narrowed = !camera || std::fabs(camera->fieldOfView - targetFov) < 2;
    bool wantScope = zoomed && weapon->scoped && narrowed;
    // Runs before the raising step, so a change between two scoped weapons can give the old one
    // its model back and hide the new one's in the same frame.
    if (scoped_ && (!wantScope || scopedWeapon_.get() != weapon)) {
        scoped_ = false;
        if (GameObject* o = scopeOverlay.get()) o->SetActive(false);
        if (WeaponBehavior* old = scopedWeapon_.get()) old->showModel(true);
        scopedWeapon_.reset();
    }
    if (wantScope && !scoped_) {
        scoped_ = true;
        // Remembered separately because WeaponBehaviorComponent may already name another weapon
        // when this model has to be shown again.
        scopedWeapon_ = weapon;
        if (GameObject* o = scopeOverlay.get()) o->SetActive(true);
        weapon->showModel(false);
    }
    if (Transform* g = gun.get(); g && weapon) {
        // Both offsets are added to the rest position, so when they return to 0 the weapon eases
        // back by itself.
        Vec3 target = weapon->restPosition + Vec3(0, switchMove + jumpAmt, 0);
        if (zoomed) target += weapon->aimOffset;
        g->setLocalPosition(g->localPosition() + (target - g->localPosition()) * ease);
    }
}

}  // namespace engine
