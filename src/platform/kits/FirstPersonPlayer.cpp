/*
 * Holds the player's life and turns input into zoom and use actions. Update reads the commands
 * through commands(), which gives neutral input while restarting or dead, so zoom drops and no use
 * press is seen then. Damage and death go out through event lists, whose calls may come back into
 * this component.
 */
#include "platform/kits/FirstPersonPlayer.h"

#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(FirstPersonPlayer, t) {
    t.field("hitPoints", &FirstPersonPlayer::hitPoints)
        .field("maximumHitPoints", &FirstPersonPlayer::maximumHitPoints)
        .field("zoomed", &FirstPersonPlayer::zoomed)
        .field("restarting", &FirstPersonPlayer::restarting)
        .field("removePrefabRoot", &FirstPersonPlayer::removePrefabRoot)
        .field("currentWeapon", &FirstPersonPlayer::currentWeapon)
        .field("onDamage", &FirstPersonPlayer::onDamage)
        .field("onDeath", &FirstPersonPlayer::onDeath)
        .field("useDistance", &FirstPersonPlayer::useDistance)
        .op("ApplyDamage", &FirstPersonPlayer::ApplyDamage)
        .op("HealPlayer", &FirstPersonPlayer::HealPlayer)
        .op("Use", &FirstPersonPlayer::Use)
        .validate([](FirstPersonPlayer& p) -> std::string {
            if (!(p.maximumHitPoints > 0)) return "maximumHitPoints: must be above 0";
            std::string error = validateEventCalls(p.onDamage, "onDamage");
            return error.empty() ? validateEventCalls(p.onDeath, "onDeath") : error;
        });
}

namespace {
// Shared by all engines in the process; OnEnable and OnDisable must stay paired for it to be
// right. BoneHitBoxSwitch reads it through activeCount().
int activePlayers = 0;
}  // namespace

void FirstPersonPlayer::OnEnable() { ++activePlayers; }
void FirstPersonPlayer::OnDisable() { --activePlayers; }
int FirstPersonPlayer::activeCount() { return activePlayers; }

void FirstPersonPlayer::Awake() {
    input_ = gameObject().getComponent<FirstPersonInputSource>();
    walker_ = gameObject().getComponent<FirstPersonWalker>();
    sights_ = gameObject().getComponent<FirstPersonSights>();
}

FirstPersonCommands FirstPersonPlayer::commands() const {
    if (!input_ || restarting || dead_) return {};
    return input_->firstPersonCommands();
}

void FirstPersonPlayer::Update() {
    FirstPersonCommands c = commands();
    // A missing sights or walker component does not block zooming; a missing weapon does.
    bool canZoom = currentWeapon.get() != nullptr && !(sights_ && sights_->reloading) &&
                   !(walker_ && walker_->sprintActive);
    zoomed = c.zoom && canZoom;
    // Acts on the press only: holding the command for ten frames calls Use() once, because
    // useHeld_ remembers the previous frame.
    if (c.use && !useHeld_) Use();
    useHeld_ = c.use;
}

void FirstPersonPlayer::Use() {
    if (dead_) return;
    Camera* cam = sights_ ? sights_->camera.get() : nullptr;
    // Viewport (0.5, 0.5) is the middle of the view; without a camera the ray starts at the
    // player's own position and runs forward.
    Ray ray = cam ? cam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0)) : Ray{transform().position(), transform().forward()};
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, useDistance) || !hit.collider) return;
    hit.collider->gameObject().SendMessage("PickUpItem", ObjectArg{gameObject().id()});
}

void FirstPersonPlayer::ApplyDamage(float damage) {
    if (dead_) return;
    // The cap matters for negative damage: 90 hit points with damage -20 would give 110 and end at
    // a maximum of 100.
    hitPoints = std::min(maximumHitPoints, hitPoints - damage);
    if (damage > 0) invokeEventCalls(onDamage);
    // dead_ is tested again because a call in onDamage may itself have dealt the killing hit;
    // otherwise onDeath would run twice.
    if (hitPoints > 0 || dead_) return;
    hitPoints = 0;
    // Set before onDeath runs, so damage dealt by one of its calls returns at once.
    dead_ = true;
    zoomed = false;
    invokeEventCalls(onDeath);
}

void FirstPersonPlayer::HealPlayer(float amount) {
    if (dead_) return;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

}  // namespace engine
