/*
 * Keeps one of the carried weapons in hand and handles switching and dropping. Update polls the
 * input flags through handleInput, which starts the SelectWeapon sequence or calls DropWeapon.
 * SelectWeapon lowers the old weapon, waits briefly, then activates the new one and points the
 * sights, the player and the camera kick at it. Slots are indexes into weaponOrder, and slot 0 is
 * the unarmed one. switchTime, dropWeapon and deadDropped carry state between these steps, and
 * bindKit has to run before a selection uses the kit references.
 */
#include "firstperson/PlayerWeapons.h"

#include "firstperson/CameraKick.h"
#include "firstperson/InputControl.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

#include <string>

namespace game {

GHOSTLINE_REFLECT(PlayerWeapons, t) {
    t.field("InputComponent", &PlayerWeapons::InputComponent)
        .field("FPSWalkerComponent", &PlayerWeapons::FPSWalkerComponent)
        .field("FPSPlayerComponent", &PlayerWeapons::FPSPlayerComponent)
        .field("CurrentWeaponBehaviorComponent", &PlayerWeapons::CurrentWeaponBehaviorComponent)
        .field("IronsightsComponent", &PlayerWeapons::IronsightsComponent)
        .field("CameraKickComponent", &PlayerWeapons::CameraKickComponent)
        .field("WeaponMeshAnimationComponent", &PlayerWeapons::WeaponMeshAnimationComponent)
        .field("WeaponObjAnimationComponent", &PlayerWeapons::WeaponObjAnimationComponent)
        .field("CurWeaponObjAnimationComponent", &PlayerWeapons::CurWeaponObjAnimationComponent)
        .field("CameraAnimationComponent", &PlayerWeapons::CameraAnimationComponent)
        .field("firstWeapon", &PlayerWeapons::firstWeapon)
        .field("backupWeapon", &PlayerWeapons::backupWeapon)
        .field("maxWeapons", &PlayerWeapons::maxWeapons)
        .field("totalWeapons", &PlayerWeapons::totalWeapons)
        .field("currentWeapon", &PlayerWeapons::currentWeapon)
        .field("weaponOrder", &PlayerWeapons::weaponOrder)
        .field("playerObj", &PlayerWeapons::playerObj)
        .field("cameraObj", &PlayerWeapons::cameraObj)
        .field("weaponObj", &PlayerWeapons::weaponObj)
        .field("ammoGuiObj", &PlayerWeapons::ammoGuiObj)
        .field("ammoGuiObjInstance", &PlayerWeapons::ammoGuiObjInstance)
        .field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor)
        .field("switchTime", &PlayerWeapons::switchTime)
        .field("sprintSwitchTime", &PlayerWeapons::sprintSwitchTime)
        .field("switching", &PlayerWeapons::switching)
        .field("sprintSwitching", &PlayerWeapons::sprintSwitching)
        .field("proneMove", &PlayerWeapons::proneMove)
        .field("dropWeapon", &PlayerWeapons::dropWeapon)
        .field("deadDropped", &PlayerWeapons::deadDropped)
        .field("changesnd", &PlayerWeapons::changesnd)
        .field("audioPaused", &PlayerWeapons::audioPaused)
        .field("aSources", &PlayerWeapons::aSources)
        .field("aSource", &PlayerWeapons::aSource)
        .op("MyCurrentWeapon", &PlayerWeapons::MyCurrentWeapon)
        .op("DropWeapon", &PlayerWeapons::DropWeapon)
        .op("UpdateTotalWeapons", &PlayerWeapons::UpdateTotalWeapons);
}

float PlayerWeapons::now() const { return static_cast<float>(gameObject().engine().time().time); }

// False for the first kSettleTime seconds after a level load. During that time handleInput ignores
// the player and SelectWeapon switches without sound or delay.
bool PlayerWeapons::settled() const {
    const auto& t = gameObject().engine().time();
    return t.time - t.levelLoadTime > kSettleTime;
}

// Gives null for a slot out of range, an empty reference or an object without a weapon behaviour,
// so callers can pass unchecked indexes such as -1.
engine::WeaponBehavior* PlayerWeapons::behaviourAt(int32_t slot) const {
    if (slot < 0 || static_cast<size_t>(slot) >= weaponOrder.size()) return nullptr;
    engine::GameObject* w = weaponOrder[static_cast<size_t>(slot)].get();
    return w ? w->getComponent<engine::WeaponBehavior>() : nullptr;
}

bool PlayerWeapons::carried(int32_t slot) const {
    engine::WeaponBehavior* b = behaviourAt(slot);
    return b && b->haveWeapon;
}

void PlayerWeapons::Start() {
    if (weaponOrder.empty()) {
        engine::Debug::log("PlayerWeapons: weaponOrder is empty; no weapon to select");
        return;
    }
    // Faulty slots are only reported. They stay in the list because removing them would shift the
    // slot numbers that firstWeapon, backupWeapon and the selection keys rely on.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (!behaviourAt(static_cast<int32_t>(i)))
            engine::Debug::log("PlayerWeapons: weaponOrder[" + std::to_string(i) +
                               "] has no weapon behaviour; the slot is skipped");
    bindKit();
    CurrentWeaponBehaviorComponent = behaviourAt(firstWeapon);
    backupBehaviour_ = behaviourAt(backupWeapon);

    aSources.clear();
    for (engine::AudioSource* s : gameObject().getComponents<engine::AudioSource>()) aSources.emplace_back(s);
    // The switch sound gets its own source on the player, with no spatial blend, so it is heard at
    // the same level wherever the listener is.
    if (engine::GameObject* p = playerObj.get()) {
        engine::AudioSource* s = p->addComponent<engine::AudioSource>();
        s->spatialBlend = 0;
        aSource = s;
    }
    if (engine::GameObject* gui = ammoGuiObj.get())
        ammoGuiObjInstance = gameObject().engine().Instantiate(*gui, engine::Vec3(0), transform().rotation());

    // Each weapon learns its own slot before the first selection is started.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (engine::WeaponBehavior* b = behaviourAt(static_cast<int32_t>(i))) b->weaponNumber = static_cast<int32_t>(i);
    // The view switch may already have asked for the weapon of the player's choice (this
    // object wakes with the first-person view): that request stands.
    if (!selectRequested_) startSelect(carried(firstWeapon) ? firstWeapon : 0);
    // The backup weapon can't be dropped by key and isn't counted, so totalWeapons reaches 0 when
    // only the backup and the unarmed slot are left. DropWeapon relies on that to fall back to it.
    if (engine::WeaponBehavior* backup = backupBehaviour_.get()) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    // Has to follow the change to addsToTotalWeaps above, or the backup would be counted.
    UpdateTotalWeapons();
}

// Called from both Start and SelectWeapon, because either may run first; the flag makes the second
// call do nothing.
void PlayerWeapons::bindKit() {
    if (kitBound_) return;
    kitBound_ = true;
    if (engine::GameObject* p = playerObj.get()) {
        InputComponent = p->getComponent<InputControl>();
        FPSWalkerComponent = p->getComponent<engine::FirstPersonWalker>();
        FPSPlayerComponent = p->getComponent<engine::FirstPersonPlayer>();
        IronsightsComponent = p->getComponent<engine::FirstPersonSights>();
    }
    if (engine::GameObject* c = cameraObj.get()) CameraKickComponent = c->getComponent<CameraKick>();
}

void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    // Counting starts at 1 to leave out the unarmed slot. With a backup in slot 1 and carried
    // weapons in slots 2 and 3, the total is 2.
    for (size_t i = 1; i < weaponOrder.size(); ++i) {
        engine::WeaponBehavior* b = behaviourAt(static_cast<int32_t>(i));
        if (b && b->haveWeapon && b->addsToTotalWeaps) ++totalWeapons;
    }
}

void PlayerWeapons::startSelect(int32_t slot) { startSequence(SelectWeapon(slot), "SelectWeapon"); }

void PlayerWeapons::MyCurrentWeapon(int32_t newIndex) { startSelect(newIndex); }

void PlayerWeapons::Update() {
    engine::Engine& e = gameObject().engine();
    // The kit's walker notes when sprinting starts or stops; its weapon lowering blocks input.
    if (engine::FirstPersonWalker* walker = FPSWalkerComponent.get()) sprintSwitchTime = walker->sprintChangeTime;
    if (!weaponOrder.empty()) handleInput();
    float t = now();
    // Worked out after handleInput, so input is judged by the previous frame's value. A switch
    // started in this frame begins to block input in the next one.
    switching = switchTime + kSwitchBlock > t;
    sprintSwitching = sprintSwitchTime + kSprintBlock > t;

    engine::AudioSource* second = aSources.size() > 1 ? aSources[1].get() : nullptr;
    // The second source on this object follows the time scale: it pauses when time stops and
    // resumes later. audioPaused records that the pause was made here, so a source that was not
    // playing is not resumed.
    if (second) {
        if (e.time().timeScale > 0) {
            if (audioPaused) {
                second->UnPause();
                audioPaused = false;
            }
        } else if (second->isPlaying()) {
            second->Pause();
            audioPaused = true;
        }
    }
}

void PlayerWeapons::handleInput() {
    engine::FirstPersonWalker* walker = FPSWalkerComponent.get();
    engine::FirstPersonPlayer* player = FPSPlayerComponent.get();
    engine::WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();
    InputControl* in = InputComponent.get();
    // Without a player component, health counts as 100, so the death branch below is never taken.
    float hp = player ? player->hitPoints : 100;
    bool sprinting = walker && walker->sprintActive;
    // Input waits until the level has settled, no switch or sprint change is under way, nothing is
    // being held and the weapon is not shooting. Sprinting in the air also blocks it. Shooting
    // stops mattering once health is below 1, so that a player who dies while firing still drops
    // the weapon.
    bool ready = settled() && (!walker || walker->grounded || !sprinting) && !switching &&
                 (!inHand || !inHand->shooting || hp < 1) && !(walker && walker->holdingObject) && !sprintSwitching;
    if (!ready) return;

    bool dropPress = in && (in->dropPress || in->xboxDpadDownPress);
    // The unarmed slot cannot be dropped, nor can a weapon while sprinting or one marked as not
    // droppable or as duplicating on a drop.
    if (dropPress && currentWeapon != 0 && !sprinting && inHand && inHand->droppable && !inHand->dropWillDupe)
        DropWeapon(currentWeapon);
    // Runs once per death. The muzzle flash is hidden in case the player died in the middle of a
    // shot.
    if (hp < 1 && !deadDropped) {
        if (inHand) {
            inHand->droppable = true;
            if (engine::GameObject* flash = inHand->muzzleFlash.get())
                for (engine::Renderer* r : flash->getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(false);
        }
        // Set before the call because DropWeapon reads it to choose the throwing strength and the
        // next slot.
        deadDropped = true;
        DropWeapon(currentWeapon);
    }
    if (!in) {
        // Even without an input component, a dropped weapon is replaced by the next one carried.
        if (dropWeapon && totalWeapons != 0) selectNext();
        return;
    }
    // A wheel or button request for the previous weapon wins over one for the next. The next
    // branch also completes a drop: DropWeapon leaves dropWeapon set and returns while counted
    // weapons remain, and the selection is made here.
    if (in->mouseWheel < 0 || in->selectPrevPress || in->xboxDpadLeftPress) {
        selectPrevious();
    } else if (in->mouseWheel > 0 || in->selectNextPress || in->xboxDpadRightPress ||
               (dropWeapon && totalWeapons != 0)) {
        selectNext();
    }
    const int32_t n = static_cast<int32_t>(weaponOrder.size());
    int32_t slot = -1;
    if (in->holsterPress) {
        slot = 0;
    } else {
        const bool keys[9] = {in->selectWeap1Press, in->selectWeap2Press, in->selectWeap3Press,
                              in->selectWeap4Press, in->selectWeap5Press, in->selectWeap6Press,
                              in->selectWeap7Press, in->selectWeap8Press, in->selectWeap9Press};
        // The lowest pressed key wins, and key 1 means slot 1. With 3 slots, key 3 would need slot
        // 3, which doesn't exist, so slot stays -1 and nothing is selected; higher keys are not
        // tried after it.
        for (int32_t k = 0; k < 9; ++k)
            if (keys[k]) {
                if (k + 1 < n) slot = k + 1;
                break;
            }
    }
    // Choosing the slot already in hand does nothing, which avoids a needless lowering and
    // raising.
    if (slot >= 0 && slot != currentWeapon) startSelect(slot);
}

// With 5 slots and slot 2 in hand, the search tries 1 and 0, then 4 and 3, and takes the first one
// carried. If there is none, the weapon stays.
void PlayerWeapons::selectPrevious() {
    const int32_t n = static_cast<int32_t>(weaponOrder.size());
    const int32_t c = currentWeapon;
    // c-1 .. 0, then n-1 .. 0 (from slot 0 the search runs n-1 .. 1).
    for (int32_t i = c - 1; i >= 0; --i)
        if (carried(i)) return startSelect(i);
    for (int32_t i = n - 1; i >= 0; --i)
        if (i != c && carried(i)) return startSelect(i);
}

void PlayerWeapons::selectNext() {
    const int32_t n = static_cast<int32_t>(weaponOrder.size());
    const int32_t c = currentWeapon;
    // After a drop the backup is passed over, so the replacement is one of the other carried
    // weapons. In ordinary cycling it takes part.
    auto eligible = [&](int32_t i) { return i != c && carried(i) && !(dropWeapon && i == backupWeapon); };
    for (int32_t i = c + 1; i < n; ++i)
        if (eligible(i)) return startSelect(i);
    // Stopping at n - 2 loses nothing: the last slot is either the current one or was already
    // tried in the first loop. With 5 slots and slot 3 in hand, the order is 4, then 0, 1 and 2.
    for (int32_t i = 0; i <= n - 2; ++i)
        if (eligible(i)) return startSelect(i);
}

// The sprint clip doubles as the lowering and raising movement of a switch. The start time picks
// the pose, and the sign of the speed picks the direction. The very short cross-fade makes the
// change practically immediate.
void PlayerWeapons::playSprintClip(engine::GameObject& weapon, float normalizedTime, float speed) {
    auto* clips = weapon.getComponent<engine::Animation>();
    auto* b = weapon.getComponent<engine::WeaponBehavior>();
    if (!clips || !b) return;
    const char* name = b->PistolSprintAnim ? "PistolSprinting" : "RifleSprinting";
    engine::AnimationState* s = clips->state(name);
    if (!s) return;
    s->setNormalizedTime(normalizedTime);
    s->setSpeed(speed);
    clips->CrossFade(name, 0.00025f);
}

engine::Sequence PlayerWeapons::SelectWeapon(int32_t index) {
    selectRequested_ = true;
    // The view switch may ask before this component's first frame.
    bindKit();
    const int32_t n = static_cast<int32_t>(weaponOrder.size());
    if (index < 0 || index >= n) {
        engine::Debug::log("PlayerWeapons: no slot " + std::to_string(index) + " (slots 0 to " +
                           std::to_string(n - 1) + "); the switch is skipped");
        co_return;
    }
    engine::GameObject* cam = cameraObj.get();
    engine::FirstPersonWalker* walker = FPSWalkerComponent.get();
    engine::FirstPersonSights* sights = IronsightsComponent.get();
    engine::FirstPersonPlayer* player = FPSPlayerComponent.get();
    // Read before the switch, so it stays the old weapon throughout the sequence, even after
    // CurrentWeaponBehaviorComponent changes below.
    engine::WeaponBehavior* inHand = CurrentWeaponBehaviorComponent.get();

    CameraAnimationComponent = cam ? cam->getComponent<engine::Animation>() : nullptr;
    engine::GameObject* mesh = inHand ? inHand->weaponMesh.get() : nullptr;
    WeaponMeshAnimationComponent = mesh ? mesh->getComponent<engine::Animation>() : nullptr;
    engine::GameObject* oldObj = (currentWeapon >= 0 && currentWeapon < n) ? weaponOrder[currentWeapon].get() : nullptr;
    WeaponObjAnimationComponent = oldObj ? oldObj->getComponent<engine::Animation>() : nullptr;

    // The request from a drop is used up here, before the checks that may refuse the switch, so
    // handleInput won't repeat it each frame.
    dropWeapon = false;
    // Slot 0 needs no weapon and can always be chosen; other slots must be carried.
    if (index != 0 && !carried(index)) co_return;
    if (walker && walker->hideWeapon) co_return;
    // Taking the unarmed slot out of the carried ones keeps selectPrevious and selectNext from
    // stopping at empty hands.
    if (index != 0)
        if (engine::WeaponBehavior* unarmed = behaviourAt(0)) unarmed->haveWeapon = false;
    if (player) player->zoomed = false;

    if (inHand) {
        engine::Animation* meshClips = WeaponMeshAnimationComponent.get();
        engine::AnimationState* neutral = meshClips ? meshClips->state("Neutral") : nullptr;
        // Unequal values mark a weapon that reloads in parts. If such a reload is interrupted, its
        // animation returns to neutral and its progress count restarts at 0.
        if (inHand->bulletsPerClip != inHand->bulletsToReload && neutral && sights && sights->reloading) {
            neutral->setSpeed(1.5f);
            meshClips->Play("Neutral");
            inHand->bulletsReloaded = 0;
        }
        inHand->stopSequence("Reload");
    }
    // The reload sequence was stopped above, so the flag is cleared here; left set, it would make
    // the reload button refuse further presses.
    if (sights) sights->reloading = false;
    // Starts the input block that Update derives from this time, dated back by one frame.
    switchTime = now() - gameObject().engine().time().deltaTime;

    const bool settledNow = settled();
    if (settledNow) {
        if (engine::AudioSource* s = aSource.get()) {
            s->volume = 1;
            s->PlayOneShot(changesnd.get());
        }
        if (engine::Animation* camClips = CameraAnimationComponent.get(); camClips && camClips->state("CameraSwitch")) {
            camClips->Rewind("CameraSwitch");
            camClips->CrossFade("CameraSwitch", 0.35f);
        }
    }
    bool lowered = walker && (walker->canRun || walker->proneMove);
    // A weapon already lowered for running or crawling starts at the end of the clip, so it
    // doesn't visibly jump up and lower again. Otherwise the clip plays from its beginning.
    if (oldObj) playSprintClip(*oldObj, lowered ? 1.0f : 0.0f, 1.5f);
    if (settledNow) {
        if (sights) sights->switchMove = (inHand && inHand->meleeSwingDelay != 0) ? -1.2f : -0.4f;
        // Gives the lowering time to be seen. The old weapon stays active and currentWeapon
        // unchanged until this ends; the first selection after a load skips the wait.
        co_await engine::wait(0.2f);
    }

    // One pass activates the chosen slot and deactivates the others, so two weapons are not left
    // showing, whatever state they were in before.
    for (int32_t i = 0; i < n; ++i) {
        engine::GameObject* w = weaponOrder[i].get();
        if (!w) continue;
        CurWeaponObjAnimationComponent = w->getComponent<engine::Animation>();
        engine::WeaponBehavior* b = w->getComponent<engine::WeaponBehavior>();
        if (i == index) {
            w->SetActive(true);
            currentWeapon = index;
            // Start the new weapon below its place: the sights raise it back.
            engine::Vec3 p = w->transform().localPosition();
            w->transform().setLocalPosition(p + engine::Vec3(0, p.y - 0.3f, 0));
            if (settled() && sights) sights->switchMove = 0;
            // Played backwards from the end, the clip raises the weapon. If the player is running
            // or crawling, the positive speed leaves it in the lowered pose.
            playSprintClip(*w, 1, lowered ? 1.5f : -1.5f);
            // The sights, the player, the camera kick and this component each hold their own
            // reference to the weapon in hand. They have to change together, or aiming and recoil
            // would act on the old one.
            if (sights) {
                sights->gun = &w->transform();
                sights->gunObj = w;
                sights->WeaponBehaviorComponent = b;
            }
            if (player) player->currentWeapon = b;
            if (CameraKick* kick = CameraKickComponent.get()) kick->gun = w;
            CurrentWeaponBehaviorComponent = b;
        } else {
            // Weapons put away are moved to this object and left in the lowered pose with
            // sprintState set, ready to be raised when next chosen.
            w->transform().setPosition(transform().position());
            if (engine::Animation* clips = CurWeaponObjAnimationComponent.get()) {
                const char* name = (b && b->PistolSprintAnim) ? "PistolSprinting" : "RifleSprinting";
                if (engine::AnimationState* s = clips->state(name)) s->setNormalizedTime(1);
            }
            if (b) b->sprintState = true;
            w->SetActive(false);
        }
    }
}

void PlayerWeapons::DropWeapon(int32_t weapon) {
    engine::WeaponBehavior* b = behaviourAt(weapon);
    if (!b) {
        engine::Debug::log("PlayerWeapons: no weapon in slot " + std::to_string(weapon) + " to drop");
        return;
    }
    // Cleared before UpdateTotalWeapons runs below, so the count no longer includes this weapon.
    b->haveWeapon = false;
    if (aSources.size() > 1)
        if (engine::AudioSource* s = aSources[1].get()) s->Stop();
    engine::FirstPersonWalker* walker = FPSWalkerComponent.get();
    float forwardInput = walker ? walker->inputY : 0;
    // A living player throws with 8 when moving forward, 2 when moving back and 4 otherwise. A
    // dying one lets go with 4 when moving forward and 2 otherwise.
    float strength = deadDropped ? (forwardInput > 0 ? 4.0f : 2.0f)
                                 : (forwardInput > 0 ? 8.0f : forwardInput < 0 ? 2.0f : 4.0f);
    // Asks handleInput for a replacement. Giving up the backup while alive, or having empty hands,
    // asks for none.
    if ((backupWeapon != currentWeapon || deadDropped) && currentWeapon != 0) dropWeapon = true;
    UpdateTotalWeapons();

    engine::GameObject* player = playerObj.get();
    engine::GameObject* cam = cameraObj.get();
    if (engine::GameObject* drop = b->weaponDropObj.get(); drop && player && cam) {
        engine::Vec3 forward = player->transform().forward();
        // The copy appears a quarter unit in front of the camera and as far below it, then is
        // pushed along the player's forward direction.
        engine::Vec3 at = cam->transform().position() + forward * 0.25f + engine::Vec3(0, -0.25f, 0);
        engine::GameObject* copy = gameObject().engine().Instantiate(*drop, at, cam->transform().rotation());
        copy->SetActive(true);
        if (auto* body = copy->getComponent<engine::Rigidbody>()) {
            body->AddForce(forward * strength, engine::ForceMode::Impulse);
            // Two random signs, one for each axis, make the thrown weapon tumble in one of four
            // ways.
            body->AddRelativeTorque(engine::Vec3(0, engine::Rng::value() > 0.5f ? 7.0f : -7.0f, 0),
                                    engine::ForceMode::Impulse);
            body->AddRelativeTorque(engine::Vec3(engine::Rng::value() > 0.5f ? 7.0f : -7.0f, 0, 0),
                                    engine::ForceMode::Impulse);
        }
    }

    int32_t next;
    if (deadDropped) {
        next = 0;
    } else {
        // If counted weapons remain, the choice is left to selectNext through dropWeapon. With
        // only the backup in slot 1 and a weapon in slot 3, dropping slot 3 brings the total to 0
        // and the code goes on to select slot 1.
        if (totalWeapons != 0 || currentWeapon == 0 || currentWeapon == backupWeapon) return;
        float hp = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100;
        // Falls back to empty hands when the backup isn't carried or the player is almost dead.
        next = (carried(backupWeapon) && hp > 1) ? backupWeapon : 0;
    }
    startSelect(next);
}

void PlayerWeapons::LateUpdate() {
    engine::GameObject* cam = cameraObj.get();
    // Follows the camera after the Update calls of the frame, so movement made there is already
    // included.
    if (cam) transform().setPosition(cam->transform().position());
}

}  // namespace game
