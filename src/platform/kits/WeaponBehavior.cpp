/*
 * Drives one weapon from the player's commands: Awake finds the player's walker and sights, Update
 * turns the trigger into shoot or a Reload sequence, and shoot spends a round, casts the ray and
 * passes the hit on. Timers are absolute game times (nextShot_, flashOff_, markEnds_) compared
 * with the clock. The sights' reloading flag is the shared lock: Reload sets it, firing and new
 * reloads respect it, and OnDisable releases it only if this weapon took it.
 */
#include "platform/kits/WeaponBehavior.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"
#include "platform/kits/ShotReaction.h"
#include "platform/kits/ShotTarget.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace engine {

GHOSTLINE_REFLECT(WeaponBehavior, t) {
    t.field("haveWeapon", &WeaponBehavior::haveWeapon)
        .field("weaponNumber", &WeaponBehavior::weaponNumber)
        .field("droppable", &WeaponBehavior::droppable)
        .field("addsToTotalWeaps", &WeaponBehavior::addsToTotalWeaps)
        .field("dropWillDupe", &WeaponBehavior::dropWillDupe)
        .field("weaponDropObj", &WeaponBehavior::weaponDropObj)
        .field("weaponMesh", &WeaponBehavior::weaponMesh)
        .field("muzzleFlash", &WeaponBehavior::muzzleFlash)
        .field("PistolSprintAnim", &WeaponBehavior::PistolSprintAnim)
        .field("sprintState", &WeaponBehavior::sprintState)
        .field("meleeSwingDelay", &WeaponBehavior::meleeSwingDelay)
        .field("damage", &WeaponBehavior::damage)
        .field("bulletsPerClip", &WeaponBehavior::bulletsPerClip)
        .field("bulletsToReload", &WeaponBehavior::bulletsToReload)
        .field("bulletsReloaded", &WeaponBehavior::bulletsReloaded)
        .field("bulletsLeft", &WeaponBehavior::bulletsLeft)
        .field("ammo", &WeaponBehavior::ammo)
        .field("fireRate", &WeaponBehavior::fireRate)
        .field("semiAuto", &WeaponBehavior::semiAuto)
        .field("range", &WeaponBehavior::range)
        .field("reloadTime", &WeaponBehavior::reloadTime)
        .field("recoil", &WeaponBehavior::recoil)
        .field("zoomFov", &WeaponBehavior::zoomFov)
        .field("scoped", &WeaponBehavior::scoped)
        .field("aimOffset", &WeaponBehavior::aimOffset)
        .field("restPosition", &WeaponBehavior::restPosition)
        .field("flashTime", &WeaponBehavior::flashTime)
        .field("impactMark", &WeaponBehavior::impactMark)
        .field("impactLife", &WeaponBehavior::impactLife)
        .field("impactPoolSize", &WeaponBehavior::impactPoolSize)
        .field("fireSnd", &WeaponBehavior::fireSnd)
        .field("reloadSnd", &WeaponBehavior::reloadSnd)
        .field("emptySnd", &WeaponBehavior::emptySnd)
        .field("onKill", &WeaponBehavior::onKill)
        .field("shooting", &WeaponBehavior::shooting)
        .field("shotsFired", &WeaponBehavior::shotsFired)
        .field("hits", &WeaponBehavior::hits)
        .op("Fire", &WeaponBehavior::Fire)
        .validate([](WeaponBehavior& w) -> std::string {
            // Checked first, because the clip size is the upper bound in the test of bulletsLeft.
            if (w.bulletsPerClip < 1) return "bulletsPerClip: must be at least 1";
            if (w.bulletsLeft < 0 || w.bulletsLeft > w.bulletsPerClip)
                return "bulletsLeft: must be between 0 and bulletsPerClip";
            if (w.ammo < 0) return "ammo: must not be negative";
            // Written as a negated comparison so that NaN is rejected too; fireRate <= 0 would let
            // it through.
            if (!(w.fireRate > 0)) return "fireRate: must be above 0";
            if (!(w.reloadTime >= 0)) return "reloadTime: must not be negative";
            if (!(w.range > 0)) return "range: must be above 0";
            // leaveMark indexes the pool and takes a remainder by its size once it is full, so an
            // empty pool would divide by zero.
            if (w.impactPoolSize < 1) return "impactPoolSize: must be at least 1";
            if (!(w.zoomFov > 0 && w.zoomFov < 180)) return "zoomFov: must be between 0 and 180 degrees";
            return validateEventCalls(w.onKill, "onKill");
        });
}

void WeaponBehavior::Awake() {
    if (restPosition == Vec3(0)) restPosition = transform().localPosition();
    player_ = gameObject().getComponentInParent<FirstPersonPlayer>();
    voice_ = gameObject().getComponent<AudioSource>();
    if (!voice_) voice_ = gameObject().addComponent<AudioSource>();
    // Without a player both pointers stay null and Update never reads a trigger, but Fire still
    // works: canFire skips the missing parts and shoot aims along the weapon's own forward.
    if (player_) {
        walker_ = player_->walker();
        sights_ = player_->sights();
    }
}

void WeaponBehavior::OnDisable() {
    shooting = false;
    // Update does not run while the weapon is put away, so a trigger held across the switch counts
    // as a new pull when the weapon returns.
    triggerDown_ = false;
    if (GameObject* f = muzzleFlash.get()) f->SetActive(false);
    // 0 means that no flash is waiting to be hidden; Update skips it then.
    flashOff_ = 0;
    // Switching away ends a reload under way (its sequence stops with the object).
    if (reloading_ && sights_) sights_->reloading = false;
    reloading_ = false;
    // A scope may have hidden the model; without this the weapon would come back invisible.
    showModel(true);
}

void WeaponBehavior::showModel(bool show) {
    GameObject* m = weaponMesh.get();
    if (!m) return;
    // Switches the renderers and not the object, so the model's active state stays as it was.
    for (Renderer* r : m->getComponentsInChildren<Renderer>(true)) r->setEnabled(show);
}

// Covers reloading, sprinting and the firing interval but not the rounds; both callers test
// bulletsLeft themselves, since Update answers an empty clip with a click.
bool WeaponBehavior::canFire() const {
    if (sights_ && sights_->reloading) return false;
    if (walker_ && walker_->sprintActive) return false;
    return static_cast<float>(gameObject().engine().time().time) >= nextShot_;
}

void WeaponBehavior::Update() {
    float now = static_cast<float>(gameObject().engine().time().time);
    // The flash and mark timers run before the early returns below, so they expire even with the
    // trigger up.
    if (flashOff_ > 0 && now >= flashOff_) {
        flashOff_ = 0;
        if (GameObject* f = muzzleFlash.get()) f->SetActive(false);
    }
    shooting = now < nextShot_;
    // An end time of 0 marks a copy that is already hidden, so it is switched off once and not
    // every frame.
    for (size_t i = 0; i < marks_.size(); ++i)
        if (markEnds_[i] > 0 && now >= markEnds_[i]) {
            markEnds_[i] = 0;
            if (GameObject* m = marks_[i].get()) m->SetActive(false);
        }
    if (!player_) return;
    if (FirstPersonInputSource* in = player_->input()) {
        // The request is one frame long whatever happens to it.
        bool wanted = in->takeReloadRequest();
        if (wanted && ammo >= 1 && bulletsLeft < bulletsPerClip && !(sights_ && sights_->reloading))
            startSequence(Reload(), "Reload");
    }
    // triggerDown_ is left alone here, so a trigger held through a pause is not taken for a fresh
    // pull afterwards.
    if (gameObject().engine().time().deltaTime <= 0) return;  // paused: the trigger waits
    bool trigger = player_->commands().fire;
    if (!trigger) {
        // Release is what re-arms both the semi-automatic shot and the empty click.
        triggerDown_ = false;
        clicked_ = false;
        return;
    }
    bool pull = !triggerDown_;
    // Recorded before the canFire test, so a semi-automatic pull that comes too early is used up.
    // With nextShot_ at 10.3, a pull at 10.1 that is held does not fire at 10.3; it needs a
    // release first.
    triggerDown_ = true;
    if (semiAuto && !pull) return;
    if (!canFire()) return;
    if (bulletsLeft > 0) {
        shoot();
    } else if (!clicked_) {
        // A held automatic would otherwise click again every frame while its clip is empty.
        clicked_ = true;
        playSound(emptySnd.get());
        if (ammo >= 1 && !(sights_ && sights_->reloading)) startSequence(Reload(), "Reload");
    }
}

// Leaves the trigger state untouched, so a call from outside neither uses up a pull nor needs a
// release.
void WeaponBehavior::Fire() {
    if (bulletsLeft > 0 && canFire()) shoot();
}

// Expects the caller to have checked the rounds and canFire. Round, interval, flash and sound are
// dealt with before the ray, so a miss costs the same as a hit.
void WeaponBehavior::shoot() {
    Engine& engine = gameObject().engine();
    float now = static_cast<float>(engine.time().time);
    --bulletsLeft;
    ++shotsFired;
    // Counted from this frame and not from the previous due time, so intervals round up to whole
    // frames: fireRate 0.3 with frames of 0.2 s gives a shot every 0.4 s.
    nextShot_ = now + fireRate;
    shooting = true;
    if (GameObject* f = muzzleFlash.get()) {
        f->SetActive(true);
        flashOff_ = now + flashTime;
    }
    playSound(fireSnd.get());

    Camera* cam = sights_ ? sights_->camera.get() : nullptr;
    Ray ray = cam ? cam->ViewportPointToRay(Vec3(0.5f, 0.5f, 0))
                  : Ray{transform().position(), transform().forward()};
    // The round leaves along the sight line before the recoil throws the view up.
    if (walker_) walker_->Kick(recoil);
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, range)) return;
    // Comes before the target checks, so walls and other plain surfaces are marked too.
    leaveMark(hit.point, hit.normal, now);
    if (!hit.collider) return;
    if (auto* reaction = hit.collider->gameObject().getComponent<ShotReaction>()) reaction->Shot();
    auto* target = hit.collider->gameObject().getComponent<ShotTarget>();
    if (!target) return;
    ++hits;
    // Read before the damage, because a dead target that is hit again also ends at 0 or below. If
    // health goes 15, 5, -5, -15 over three hits, the second and third both call the death, but
    // only the second runs onKill.
    bool wasAlive = target->GetEnemy_Health() > 0;
    target->Call_Damage(static_cast<float>(damage));
    if (target->GetEnemy_Health() > 0) return;
    target->Call_Death();
    if (wasAlive) invokeEventCalls(onKill);
}

void WeaponBehavior::playSound(const AudioClip* clip) {
    if (clip && voice_) voice_->PlayOneShot(clip);
}

void WeaponBehavior::leaveMark(Vec3 point, Vec3 normal, float now) {
    GameObject* mark = impactMark.get();
    if (!mark) return;
    // The up vector must not be parallel to the view direction, or the rotation degenerates. On
    // floors and ceilings normal.y is near 1 or -1, so forward stands in for world up.
    Quat facing = glm::quatLookAt(-normal, std::abs(normal.y) > 0.99f ? math::kForward : Vec3(0, 1, 0));
    // Lifted slightly off the surface so that the two do not flicker through each other at equal
    // depth.
    Vec3 at = point + normal * 0.01f;
    GameObject* copy = nullptr;
    size_t slot = 0;
    // The pool grows by one copy per mark until it is full, then nextMark_ goes round it. With 12
    // copies, mark 13 reuses slot 0 and mark 14 slot 1.
    if (marks_.size() < static_cast<size_t>(impactPoolSize)) {
        copy = gameObject().engine().Instantiate(*mark, at, facing);
        slot = marks_.size();
        marks_.emplace_back(copy);
        // Grows together with marks_, since one slot number indexes both.
        markEnds_.push_back(0);
    } else {
        slot = nextMark_;
        nextMark_ = (nextMark_ + 1) % marks_.size();
        copy = marks_[slot].get();
        if (!copy) {  // destroyed from outside: make it again
            copy = gameObject().engine().Instantiate(*mark, at, facing);
            marks_[slot] = copy;
        }
        copy->transform().setPositionAndRotation(at, facing);
    }
    // A reused mark that is still showing goes off and on again, so that its effects (a
    // burst of sparks and dust) start afresh at the new hit.
    if (copy->activeSelf()) copy->SetActive(false);
    copy->SetActive(true);
    markEnds_[slot] = now + impactLife;
}

// Rounds move only after the wait, so a reload cut short by a weapon switch leaves clip and
// reserve unchanged, and OnDisable clears the flags.
Sequence WeaponBehavior::Reload() {
    if (sights_) sights_->reloading = true;
    reloading_ = true;
    bulletsReloaded = 0;
    playSound(reloadSnd.get());
    // The model's own reload motion, where it has one (a switch meanwhile plays "Neutral").
    if (GameObject* model = weaponMesh.get())
        if (auto* clips = model->getComponent<Animation>(); clips && clips->state("Reload")) clips->Play("Reload");
    co_await wait(reloadTime);
    // The smallest of free space, load size and reserve. With a clip of 7 holding 2,
    // bulletsToReload 7 and ammo 3, this is min(5, 7, 3) = 3, leaving 5 in the clip and 0 in
    // reserve.
    int32_t load = std::min({bulletsPerClip - bulletsLeft, bulletsToReload, ammo});
    bulletsLeft += load;
    ammo -= load;
    bulletsReloaded = load;
    reloading_ = false;
    if (sights_) sights_->reloading = false;
}

}  // namespace engine
