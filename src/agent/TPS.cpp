/*
 * Drives the third-person agent's contact with the level. Trigger and collision callbacks turn an
 * object's tag into a zone, show the matching button and remember the zone's target in doorObject.
 * The button handlers open a panel and start a lock, hack or task script, which later calls back
 * here to turn the door or end the mission. Update runs the visibility meter from the shared
 * GameConstants flags that the callbacks set. Switching to first person turns the agent's object
 * off and stops its sequences, so delayed work that must survive runs on other components.
 */
#include "agent/TPS.h"
#include "core/ButtonClick.h"

#include "agent/CameraDisbleScript.h"
#include "agent/DataTransferScript.h"
#include "agent/DoorCracking.h"
#include "agent/ElevatorWorking.h"
#include "agent/SecurityDoor.h"
#include "agent/SecurityHacking.h"
#include "agent/StealingFile.h"
#include "core/ButtonsHintScript.h"
#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "core/GameOverScript.h"
#include "core/NumberFormat.h"
#include "core/ObjectSwitch.h"
#include "firstperson/PlayerWeapons.h"
#include "firstperson/WeaponSelectionScript.h"
#include "lockpick/DifficultyManagerScript.h"
#include "lockpick/LockPinScript.h"
#include "lockpick/PinHitScript.h"
#include "npc/Enemy.h"
#include "platform/kits/ThirdPersonCamera.h"
#include "platform/motion/Tweens.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/PostProcessPass.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <string>
#include <string_view>

namespace game {

GHOSTLINE_REFLECT(TPS, t) {
    t.field("weaponSelectionScript", &TPS::weaponSelectionScript)
        .field("buttonHint_Script", &TPS::buttonHint_Script)
        .field("playerWeaponScript", &TPS::playerWeaponScript)
        .field("gameOverScript", &TPS::gameOverScript)
        .field("fps_Player_Parent", &TPS::fps_Player_Parent)
        .field("fps_Player", &TPS::fps_Player)
        .field("fps_Player_camera", &TPS::fps_Player_camera)
        .field("tpsCamera", &TPS::tpsCamera)
        .field("tps_Player", &TPS::tps_Player)
        .field("fps_UI", &TPS::fps_UI)
        .field("tps_UI", &TPS::tps_UI)
        .field("securityDoorHacking_UI", &TPS::securityDoorHacking_UI)
        .field("securityHacking_UI", &TPS::securityHacking_UI)
        .field("dataTransfer_UI", &TPS::dataTransfer_UI)
        .field("cameraDisable_UI", &TPS::cameraDisable_UI)
        .field("fileStealing_UI", &TPS::fileStealing_UI)
        .field("crouch_Button", &TPS::crouch_Button)
        .field("stand_Button", &TPS::stand_Button)
        .field("action_Button", &TPS::action_Button)
        .field("door_Button", &TPS::door_Button)
        .field("hackDoorButton", &TPS::hackDoorButton)
        .field("securityHacking_Button", &TPS::securityHacking_Button)
        .field("dataTransfer_Button", &TPS::dataTransfer_Button)
        .field("cameraDisable_Button", &TPS::cameraDisable_Button)
        .field("fileSteal_Button", &TPS::fileSteal_Button)
        .field("doorObject", &TPS::doorObject)
        .field("visibilityBg_Image", &TPS::visibilityBg_Image)
        .field("greenBgBar_Sprite", &TPS::greenBgBar_Sprite)
        .field("redBgBar_Sprite", &TPS::redBgBar_Sprite)
        .field("whiteProgressBar_Image", &TPS::whiteProgressBar_Image)
        .field("visibilityText", &TPS::visibilityText)
        .field("visibiltyPercentage", &TPS::visibiltyPercentage)
        .field("visibiltyOffset", &TPS::visibiltyOffset)
        .field("lockMainObject", &TPS::lockMainObject)
        .field("lockCamera", &TPS::lockCamera)
        .field("lockMainCanvas", &TPS::lockMainCanvas)
        .field("lockPinScript", &TPS::lockPinScript)
        .field("difficultyManagerScript", &TPS::difficultyManagerScript)
        .field("pinHitScript", &TPS::pinHitScript)
        .field("securityDoor_Script", &TPS::securityDoor_Script)
        .field("securityHacking_Script", &TPS::securityHacking_Script)
        .field("dataTransfer_Script", &TPS::dataTransfer_Script)
        .field("cameraDisableScript", &TPS::cameraDisableScript)
        .field("elevatorWorking_Script", &TPS::elevatorWorking_Script)
        .field("stealingFiles_Script", &TPS::stealingFiles_Script)
        .field("Enemies", &TPS::Enemies)
        .field("button", &TPS::button)
        .field("stayInvisible_Clip", &TPS::stayInvisible_Clip)
        .field("invisibleSoundBool", &TPS::invisibleSoundBool)
        .op("OpenTheDoor", &TPS::OpenTheDoor)
        .op("DoorIsHacked", &TPS::DoorIsHacked)
        .op("SecurityIsHacked_Completly", &TPS::SecurityIsHacked_Completly)
        .op("DataTransfered_Completly", &TPS::DataTransfered_Completly)
        .op("CameraDisabled_Completly", &TPS::CameraDisabled_Completly)
        .op("fileStolen_Completly", &TPS::fileStolen_Completly)
        .op("StopEnemyFiring", &TPS::StopEnemyFiring)
        .op("UnlockTheDoor", &TPS::UnlockTheDoor)
        .op("LockBackButton", &TPS::LockBackButton)
        .op("HackingScurityDoor", &TPS::HackingScurityDoor)
        .op("SecurityHacking_Button_OnClick", &TPS::SecurityHacking_Button_OnClick)
        .op("DataTransfer_Button_OnClick", &TPS::DataTransfer_Button_OnClick)
        .op("CameraDisabling_Button_OnClick", &TPS::CameraDisabling_Button_OnClick)
        .op("FileStealing_Button_OnClick", &TPS::FileStealing_Button_OnClick)
        .op("SwitchToFPS", &TPS::SwitchToFPS)
        .op("CrouchButton_OnClick", &TPS::CrouchButton_OnClick)
        .op("StandButton_OnClick", &TPS::StandButton_OnClick);
}

// ---- zones ---------------------------------------------------------------------------

enum class TPS::Zone : uint8_t {
    // Several tags can share one zone when the reaction is the same. LadderEnd is handled by the
    // collision callbacks alone; the trigger callbacks let it fall through to their default.
    None, Visibility, EnemyStartFiring, DoorCrack, Prison, DoorHacking, SecurityHacking, DataTransfering,
    CameraDisable, Elevator, Elevator2, FileSteal, ActionSpot, LevelEnd, LadderEnd,
};

// Gives None for a tag outside the table, which the callbacks ignore. The climbUp, jumpOver and
// stepUp tags, for example, all come back as ActionSpot.
TPS::Zone TPS::zoneOf(const std::string& tag) {
    // One pass over a fixed table per contact; the tags are the scene's vocabulary.
    static constexpr std::pair<std::string_view, Zone> table[] = {
        {Tags::visibilty, Zone::Visibility},           {Tags::enemyStartFiring, Zone::EnemyStartFiring},
        {Tags::doorCrack, Zone::DoorCrack},            {Tags::prison, Zone::Prison},
        {Tags::doorHacking, Zone::DoorHacking},        {Tags::securityHacking, Zone::SecurityHacking},
        {Tags::dataTransfering, Zone::DataTransfering}, {Tags::cameraDisable, Zone::CameraDisable},
        {Tags::elevator, Zone::Elevator},              {Tags::elevator2, Zone::Elevator2},
        {Tags::fileSteal, Zone::FileSteal},            {Tags::jumpOver, Zone::ActionSpot},
        {Tags::climbUp, Zone::ActionSpot},             {Tags::stepUp, Zone::ActionSpot},
        {Tags::level2, Zone::LevelEnd},                {Tags::level3, Zone::LevelEnd},
        {Tags::level10, Zone::LevelEnd},               {Tags::enterLadderBottom, Zone::LadderEnd},
        {Tags::enterLadderTop, Zone::LadderEnd},
    };
    // The whole tag must match, including case.
    for (const auto& [name, zone] : table)
        if (tag == name) return zone;
    return Zone::None;
}

namespace {
// Gives null instead of a reference when the transform has no child at that index, so callers can
// pass the result on or test it.
engine::GameObject* childOf(engine::GameObject& g, size_t i) {
    engine::Transform* c = g.transform().getChild(i);
    return c ? &c->gameObject() : nullptr;
}
}  // namespace

// Holds the reactions that belong to the moment of entry; what must be kept up while the agent
// stands in a zone is in OnTriggerStay.
void TPS::OnTriggerEnter(engine::Collider& other) {
    switch (zoneOf(other.gameObject().tag())) {
        case Zone::Visibility:
            GameConstants::visiable = true;
            // The cue plays only while armed. Clearing the flag before starting CueRearm keeps
            // further entries silent until that sequence arms it again.
            if (invisibleSoundBool && !GameConstants::isGameOver) {
                if (stayInvisible_Clip) stayInvisible_Clip->Play();
                invisibleSoundBool = false;
                startSequence(CueRearm(), "CueRearm");
            }
            break;
        case Zone::EnemyStartFiring:
            engine::Debug::log("got to fire");
            // The lambda captures nothing, which lets it convert to the plain function pointer
            // that forEachGuard takes.
            forEachGuard([](engine::GameObject& g) {
                if (auto* enemy = g.getComponent<Enemy>()) enemy->NowFiring();
            });
            break;
        default: break;
    }
}

// Repeats for as long as the contact lasts, so buttons and doorObject are set again and again.
// Zones that must act only once switch themselves off below.
void TPS::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    switch (zoneOf(zone.tag())) {
        // Once the level is complete this writes false, so standing in the light no longer counts
        // as exposure.
        case Zone::Visibility: GameConstants::visiable = !GameConstants::isLevelComplete; break;
        case Zone::DoorCrack:
            show(door_Button);
            // For doors the target is the leaf, child 0 of the zone; disableDoorZone relies on
            // this when it climbs from the leaf to its parent.
            doorObject = childOf(zone, 0);
            break;
        case Zone::DoorHacking:
            show(hackDoorButton);
            doorObject = childOf(zone, 0);
            break;
        case Zone::SecurityHacking:
            show(securityHacking_Button);
            // For terminals the target is the zone itself, so taskDone can hide it and end the
            // contact.
            doorObject = &zone;
            break;
        case Zone::DataTransfering:
            show(dataTransfer_Button);
            doorObject = &zone;
            break;
        case Zone::CameraDisable:
            show(cameraDisable_Button);
            doorObject = &zone;
            break;
        case Zone::FileSteal:
            show(fileSteal_Button);
            doorObject = &zone;
            break;
        case Zone::ActionSpot: show(action_Button); break;
        case Zone::Elevator:
            if (elevatorWorking_Script) elevatorWorking_Script->StartElevatorWorking();
            // Switched off at once, because the next contact callback would otherwise ask for a
            // second ride.
            zone.SetActive(false);
            break;
        case Zone::Prison:
        case Zone::Elevator2:
        case Zone::LevelEnd:
            // These zones end the mission on contact, with no button or task. Deactivating the
            // zone afterwards keeps the success sequence from being started again on the next
            // callback.
            delayedSuccess();
            zone.SetActive(false);
            break;
        default: break;
    }
}

void TPS::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& zone = other.gameObject();
    switch (zoneOf(zone.tag())) {
        case Zone::Visibility: GameConstants::visiable = false; break;
        case Zone::DoorCrack:
            hide(door_Button);
            // Forgets the leaf, so a lock opened after this point has no door to turn until a zone
            // sets the target again.
            doorObject.reset();
            break;
        // The target is kept here, unlike for a lockpicked door: a hack takes seconds, and
        // DoorIsHacked still finds its leaf if the agent has left the zone.
        case Zone::DoorHacking: hide(hackDoorButton); break;
        case Zone::SecurityHacking: hide(securityHacking_Button); break;
        case Zone::DataTransfering:
            hide(dataTransfer_Button);
            doorObject.reset();
            break;
        case Zone::CameraDisable:
            hide(cameraDisable_Button);
            // Keeps the terminal as the target after the agent leaves, so a task that finishes
            // later can still hide its zone.
            doorObject = &zone;
            break;
        case Zone::FileSteal: hide(fileSteal_Button); break;
        case Zone::ActionSpot: hide(action_Button); break;
        default: break;
    }
}

// Ladder ends are met as solid contacts instead of triggers, hence this separate pair of
// callbacks. They drive the same action button as the ActionSpot zones.
void TPS::OnCollisionStay(const engine::Collision& collision) {
    if (collision.collider && zoneOf(collision.collider->gameObject().tag()) == Zone::LadderEnd) show(action_Button);
}

void TPS::OnCollisionExit(const engine::Collision& collision) {
    if (collision.collider && zoneOf(collision.collider->gameObject().tag()) == Zone::LadderEnd) hide(action_Button);
}

// ---- first frame and meter ----------------------------------------------------------------

void TPS::Start() {
    hide(action_Button);
    hide(stand_Button);
    // Shows the stored percentage at first; meterStep overwrites it as soon as it runs with a bar
    // image.
    if (visibilityText) visibilityText->text = formatNumber(visibiltyPercentage);
    // Zone buttons and task panels start hidden whatever their state in the scene; the zone
    // callbacks and button handlers bring them up when needed.
    for (engine::GameObject* g :
         {door_Button.get(), hackDoorButton.get(), securityDoorHacking_UI.get(), securityHacking_Button.get(),
          securityHacking_UI.get(), dataTransfer_Button.get(), dataTransfer_UI.get(), cameraDisable_Button.get(),
          cameraDisable_UI.get(), fileSteal_Button.get(), fileStealing_UI.get()})
        hide(g);
}

void TPS::Update() { meterStep(gameObject().engine().time().deltaTime); }

// Advances the meter by one frame. The bar image's fill is the meter's only state, so without that
// image there is no meter and no failure from being seen.
void TPS::meterStep(float dt) {
    engine::Image* bar = whiteProgressBar_Image.get();
    if (!bar) return;
    // Once the mission has ended the meter only drains: an agent left standing in the
    // light would otherwise report the same failure again every 6.7 s over the dialog.
    const bool exposed = GameConstants::visiable && !GameConstants::isGameOver;
    // Both rates are per second and are added, so the fall rate has to be negative for the bar to
    // drain.
    bar->setFillAmount(bar->fillAmount() + dt * (exposed ? kMeterRise : kMeterFall));
    // Read back from the image, so the text, the colour and the failure test below all use the
    // value the bar really holds.
    const float fill = bar->fillAmount();
    // Float times int, truncated toward zero: a fill of 0.599 shows 59.
    if (visibilityText) visibilityText->text = std::to_string(static_cast<int32_t>(fill * static_cast<float>(visibiltyOffset)));
    // The comparison is strict: a fill exactly at kMeterDanger still shows green.
    if (visibilityBg_Image) visibilityBg_Image->sprite = fill > kMeterDanger ? redBgBar_Sprite : greenBgBar_Sprite;
    if (fill >= 1) {
        // Set before the failure is reported. From the next frame on it makes exposed false, so
        // the meter cannot climb to a second failure.
        GameConstants::isGameOver = true;
        GameConstants::isPlayerVisible = true;
        GameConstants::visiable = false;
        if (gameOverScript) gameOverScript->MissionFailed(0.3f);
        // Emptying the bar keeps the full value from triggering this branch again. The text was
        // written earlier in the frame, so it catches up on the next one.
        bar->setFillAmount(0);
    }
}

void TPS::OnEnable() {
    // Back from first person: a re-arm that was waiting when this object went off was
    // stopped with it; start it again rather than leave the cue silent for the mission.
    if (!invisibleSoundBool && !GameConstants::isGameOver) startSequence(CueRearm(), "CueRearm");
}

engine::Sequence TPS::CueRearm() {
    co_await engine::wait(kCueRearm);
    // Checked after the wait, since the mission may have ended during it; the cue then stays
    // disarmed.
    if (!GameConstants::isGameOver) invisibleSoundBool = true;
}

// ---- shared steps -----------------------------------------------------------------------------

void TPS::delayedSuccess() {
    // The wait runs on the mission-end controller, not here: the player may switch to
    // first person within the second, which switches this object (and its sequences) off.
    if (GameOverScript* g = gameOverScript.get())
        g->startSequence(g->Calling_MissionSuccessful(), "callingMissionSuccessful");
}

// The two buttons belong to separate scripts, and either script may be absent without affecting
// the other's button.
void TPS::showWeaponAndHintButtons(bool on) {
    if (weaponSelectionScript) setActive(weaponSelectionScript->weaponSelection_Button, on);
    if (buttonHint_Script) setActive(buttonHint_Script->hintButton, on);
}

// Clears the screen for a panel. Whoever calls this must later show tps_UI again, and the weapon
// and hint buttons too if play goes on, as DoorIsHacked does.
void TPS::hideOverlay() {
    hide(tps_UI);
    showWeaponAndHintButtons(false);
}

// Takes a plain function pointer, so a lambda passed here cannot capture; whatever the call needs
// must come from the guard object.
void TPS::forEachGuard(void (*call)(engine::GameObject&)) {
    // Guards that no longer exist read as empty entries and are skipped.
    for (const auto& entry : Enemies)
        if (engine::GameObject* g = entry.get()) call(*g);
}

// Retires a door's zone once it is open, working up from the leaf in doorObject. It does nothing
// when there is no leaf or the leaf has no parent.
void TPS::disableDoorZone() {
    engine::GameObject* leaf = doorObject.get();
    engine::Transform* parent = leaf ? leaf->transform().parent() : nullptr;
    if (!parent) return;
    // Only the volume is disabled. Deactivating the zone object would take the leaf, its child,
    // out of the scene with it.
    if (auto* volume = parent->gameObject().getComponent<engine::BoxCollider>()) volume->setEnabled(false);
    if (engine::GameObject* marker = childOf(parent->gameObject(), 1)) marker->SetActive(false);
}

// ---- lockpicked doors -------------------------------------------------------------------

void TPS::UnlockTheDoor() {
    // Swaps the agent's camera and overlay for the lock's. LockBackButton undoes this when the
    // player gives up, OpenTheDoor when the lock is picked.
    playButtonClick(button);
    show(lockMainObject);
    show(lockCamera);
    show(lockMainCanvas);
    hide(tps_UI);
    hide(tpsCamera);
    showWeaponAndHintButtons(false);
}

void TPS::LockBackButton() {
    playButtonClick(button);
    // lockMainObject is left on here; only LockReset, after a door has been opened, hides it.
    hide(lockCamera);
    hide(lockMainCanvas);
    show(tps_UI);
    show(tpsCamera);
    // An abandoned attempt resets the pins at once, whereas a successful one leaves that to
    // LockReset, two seconds later.
    if (lockPinScript) lockPinScript->RestPinsPosition();
    showWeaponAndHintButtons(true);
}

// Finishes a picked lock: returns to the agent's view, retires the zone, starts the leaf turning
// and schedules the lock's clean-up. With no leaf in doorObject the view and the clean-up still go
// ahead.
void TPS::OpenTheDoor() {
    hide(lockCamera);
    hide(lockMainCanvas);
    show(tps_UI);
    show(tpsCamera);
    hide(door_Button);
    disableDoorZone();
    showWeaponAndHintButtons(true);
    if (engine::GameObject* leaf = doorObject.get()) {
        engine::Transform& t = leaf->transform();
        engine::Transform* zone = t.parent();
        // The marker sits on the zone, not on the leaf. A door without one turns about the
        // vertical axis.
        auto* crack = zone ? zone->gameObject().getComponent<DoorCracking>() : nullptr;
        // The turn is added to the current angles, so the leaf ends relative to where it stands
        // now: a leaf at y 30 goes to 30 + kPickedDoorTurnY.
        engine::Vec3 e = t.eulerAngles();
        // A hatch (type x) turns about its own x axis; the scene's hatches open that way.
        if (crack && crack->doorType == DoorType::x)
            engine::Tweens::rotateTo(t, {e.x + kPickedDoorTurnX, e.y, e.z}, kDoorTurnSeconds).setAxes(engine::AxisSet::X());
        else
            engine::Tweens::rotateTo(t, {e.x, e.y + kPickedDoorTurnY, e.z}, kDoorTurnSeconds).setAxes(engine::AxisSet::Y());
    }
    // The clean-up runs on the lock (which stays on until its end), not here: a switch to
    // first person meanwhile would stop it and leave the next door's lock unusable.
    if (LockPinScript* lock = lockPinScript.get()) lock->startSequence(LockReset(), "LockReset");
    else startSequence(LockReset(), "LockReset");
}

// Makes the lock ready for the next door, 2 s after this one opened, and hides it 0.3 s after
// that.
engine::Sequence TPS::LockReset() {
    // The sequence may run on the lock, so this object can be destroyed during a wait. The
    // reference is tested after each wait before a member is touched.
    engine::Ref<TPS> self(this);
    co_await engine::wait(2);
    if (!self) co_return;
    if (lockPinScript) {
        lockPinScript->RestPinsPosition();
        if (engine::Animator* bolt = lockPinScript->boltAnim.get()) {
            // The animator goes off before the bolt is moved, so that it does not drive the
            // position being set.
            bolt->setEnabled(false);
            bolt->transform().setLocalPosition(engine::Vec3(0));
        }
    }
    if (pinHitScript) {
        pinHitScript->gameObject().SetActive(true);
        // Makes the pin usable again and turns its animator back on, on an object that has just
        // been made active.
        pinHitScript->isUseable = true;
        if (engine::Animator* anim = pinHitScript->anim.get()) anim->setEnabled(true);
    }
    // The difficulty returns to this level after each opened door, whatever it was before.
    if (difficultyManagerScript) difficultyManagerScript->SetDifficulty("Newbie");
    co_await engine::wait(0.3f);
    // Has to be the last step: switching the lock off stops the sequences running on it, this one
    // included.
    if (self) hide(lockMainObject);
}

// ---- security doors ---------------------------------------------------------------------

void TPS::HackingScurityDoor() {
    // Opens the hack panel and starts its script. Control comes back through DoorIsHacked after 3
    // + 1.5 + 1.5 + 1 = 7 s of game time.
    playButtonClick(button);
    show(securityDoorHacking_UI);
    hideOverlay();
    if (securityDoor_Script) securityDoor_Script->SecurityDoor_Hacking();
}

void TPS::DoorIsHacked() {
    // Restores what HackingScurityDoor hid, before the door itself is dealt with.
    show(tps_UI);
    showWeaponAndHintButtons(true);
    hide(securityDoorHacking_UI);
    hide(hackDoorButton);
    disableDoorZone();
    if (engine::GameObject* leaf = doorObject.get()) {
        engine::Transform& t = leaf->transform();
        engine::Vec3 e = t.eulerAngles();
        // Hacked doors take no DoorCracking marker into account: the leaf turns about the vertical
        // axis, keeping its x and z angles.
        engine::Tweens::rotateTo(t, {e.x, e.y + kHackedDoorTurnY, e.z}, kDoorTurnSeconds).setAxes(engine::AxisSet::Y());
    }
}

// ---- terminal tasks ---------------------------------------------------------------------

void TPS::startTask(engine::GameObject* taskButton, engine::GameObject* panel) {
    // Common opening of the four terminal tasks. Each handler calls this first and then starts its
    // own script, whose completion call ends in taskDone.
    playButtonClick(button);
    hide(taskButton);
    show(panel);
    hideOverlay();
}

// Common ending of the terminal tasks, and the end of the mission. The panel and button must be
// the pair that the task's handler gave to startTask.
void TPS::taskDone(engine::GameObject* panel, engine::GameObject* taskButton) {
    // With both flags set, OnTriggerStay reports the agent as unseen and the meter can only drain,
    // so a finished mission cannot fail during the delay before success.
    GameConstants::isLevelComplete = true;
    GameConstants::isGameOver = true;
    hide(panel);
    // Only the overlay returns; the weapon and hint buttons that startTask hid stay hidden.
    show(tps_UI);
    // For a terminal this is the zone, so its stay callback can no longer bring the button back.
    hide(doorObject);
    hide(taskButton);
    delayedSuccess();
}

void TPS::SecurityHacking_Button_OnClick() {
    startTask(securityHacking_Button, securityHacking_UI);
    // Setting the flag directly does the same as StartSecuritHacking, which has no other effect.
    if (securityHacking_Script) securityHacking_Script->startHacking = true;
}

void TPS::DataTransfer_Button_OnClick() {
    startTask(dataTransfer_Button, dataTransfer_UI);
    if (dataTransfer_Script) dataTransfer_Script->StartDataTransfering();
}

void TPS::CameraDisabling_Button_OnClick() {
    startTask(cameraDisable_Button, cameraDisable_UI);
    if (cameraDisableScript) cameraDisableScript->StartCameraDisabling();
}

void TPS::FileStealing_Button_OnClick() {
    startTask(fileSteal_Button, fileStealing_UI);
    // Equivalent to calling StartFilesStealing; the script picks the flag up in its next Update.
    if (stealingFiles_Script) stealingFiles_Script->startStealing = true;
}

// These four are called from the task scripts' Update in the frame their bar fills.
void TPS::SecurityIsHacked_Completly() { taskDone(securityHacking_UI, securityHacking_Button); }
void TPS::DataTransfered_Completly() { taskDone(dataTransfer_UI, dataTransfer_Button); }
void TPS::CameraDisabled_Completly() { taskDone(cameraDisable_UI, cameraDisable_Button); }
void TPS::fileStolen_Completly() { taskDone(fileStealing_UI, fileSteal_Button); }

// ---- views and the agent's death ---------------------------------------------------------

void TPS::SwitchToFPS() {
    playButtonClick(button);
    // Places the first-person body where the agent stands, while both objects are still in their
    // old on or off state.
    if (fps_Player && tps_Player) fps_Player->transform().setPosition(tps_Player->transform().position());
    if (tps_Player) {
        // The body first: the camera rig may hang below it, and its world angles must end
        // up as the agent's either way.
        engine::Vec3 angles = tps_Player->transform().eulerAngles();
        if (fps_Player) fps_Player->transform().setEulerAngles(angles);
        if (fps_Player_camera) fps_Player_camera->transform().setEulerAngles(angles);
    }
    if (weaponSelectionScript) weaponSelectionScript->changeFTPS = true;
    if (buttonHint_Script) buttonHint_Script->changeFTPS = true;
    show(fps_UI);
    hide(tps_UI);
    show(fps_Player_Parent);
    // Once the agent is off, its own sequences no longer run, so a timed step added below must be
    // started on another component.
    hide(tps_Player);  // this component's own object, usually: it goes quiet from here on
    // The weapon switch is a timed step of the weapon manager; it runs there, since this
    // object has just been switched off.
    if (PlayerWeapons* weapons = playerWeaponScript.get())
        weapons->startSequence(weapons->SelectWeapon(GameConstants::weaponIndex + 1), "SelectWeapon");
    // The first-person effect is on the camera's first child, while the third-person one is on the
    // camera object itself.
    engine::GameObject* fpsEffectHolder = fps_Player_camera ? childOf(*fps_Player_camera, 0) : nullptr;
    auto* fpsEffect = fpsEffectHolder ? fpsEffectHolder->getComponent<engine::PostProcessPass>() : nullptr;
    auto* tpsEffect = tpsCamera ? tpsCamera->getComponent<engine::PostProcessPass>() : nullptr;
    // Carries the effect's on or off state across, so the picture keeps the same setting after the
    // switch.
    if (fpsEffect && tpsEffect) fpsEffect->setEnabled(tpsEffect->enabled());
    show(crouch_Button);
}

// Calls off all listed guards, then lowers the third-person camera if there is one.
void TPS::StopEnemyFiring() {
    forEachGuard([](engine::GameObject& g) {
        if (auto* enemy = g.getComponent<Enemy>()) enemy->StopFiring();
    });
    if (!tpsCamera) return;
    // The controller has to be off before the camera is moved, or it would go on placing the
    // camera itself.
    if (auto* controller = tpsCamera->getComponent<engine::ThirdPersonCamera>()) controller->setEnabled(false);
    engine::Transform& cam = tpsCamera->transform();
    engine::Vec3 p = cam.position();
    // A drop of 2 world units: a camera at height 3 ends at 1.
    p.y -= 2;
    cam.setPosition(p);
}

void TPS::CrouchButton_OnClick() {}

// The button swap is delayed by StandUp, so the stand button stays on screen for 0.2 s after the
// press.
void TPS::StandButton_OnClick() { startSequence(StandUp(), "StandUp"); }

engine::Sequence TPS::StandUp() {
    co_await engine::wait(0.2f);
    hide(stand_Button);
    show(crouch_Button);
}

}  // namespace game
