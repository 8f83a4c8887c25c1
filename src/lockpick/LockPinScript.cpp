/*
 * Turns pin strikes into a count and acts on that count. A collision passes the striking object's
 * tag to judge, which raises lockedPins, ignores the strike, or zeroes the count and starts the
 * throw-back. Update polls the count and opens the lock once it is full, so opening happens in a
 * frame step and not inside the collision callback. The delayed parts run as sequences on this
 * component while lockedPins stays live.
 */
#include "lockpick/LockPinScript.h"

#include "agent/TPS.h"
#include "core/GameNames.h"
#include "core/NumberFormat.h"
#include "lockpick/DifficultyManagerScript.h"
#include "lockpick/LockAudio.h"
#include "lockpick/LockGrade.h"
#include "lockpick/LockManagerScript.h"
#include "lockpick/PinHitScript.h"
#include "lockpick/VariableManager.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Debug.h"

namespace game {

GHOSTLINE_REFLECT(LockPinScript, t) {
    t.field("lockedPins", &LockPinScript::lockedPins)
        .field("lockpick", &LockPinScript::lockpick)
        .field("boltAnim", &LockPinScript::boltAnim)
        .field("soundBolt", &LockPinScript::soundBolt)
        .field("soundPinLock", &LockPinScript::soundPinLock)
        .field("soundPinReset", &LockPinScript::soundPinReset)
        .field("variableManager", &LockPinScript::variableManager)
        .field("lockManager", &LockPinScript::lockManager)
        .field("difficultyManager", &LockPinScript::difficultyManager)
        .field("doorCrack_Sound", &LockPinScript::doorCrack_Sound)
        .field("pinHitScript", &LockPinScript::pinHitScript)
        .field("tps", &LockPinScript::tps)
        .op("RestPinsPosition", &LockPinScript::RestPinsPosition);
}

// Goes through the stored reference, so the tag search is repeated only while that reference is
// empty.
VariableManager* LockPinScript::record() { return VariableManager::find(variableManager); }

void LockPinScript::Start() { variableManager = VariableManager::find(); }

void LockPinScript::Update() {
    if (lockedPins == kPinsToOpen) open();
}

void LockPinScript::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (engine::GameObject* other = collision.gameObject()) judge(other->tag());
}

void LockPinScript::judge(std::string_view tag) {
    VariableManager* v = record();
    if (!v) return;
    int32_t judged = LockGrade::badPinCount(v->difficulty);
    // A grade that judges no bad pins also makes good pins count for nothing.
    if (judged == 0) return;
    int32_t place;  // the count at which this pin has to strike
    if (tag == Tags::goodPin) {
        if (lockedPins >= kPinsToOpen) return;
        // A good pin has no fixed turn: its place is the present count, so the comparison below
        // succeeds.
        place = lockedPins;
    } else {
        int32_t k = LockGrade::badPinNumber(tag);
        if (k == 0 || k > judged) return;
        // Bad pins must strike in descending number at the end. With two judged, BadPin2 belongs
        // at count 5 - 2 = 3 and BadPin1 at 5 - 1 = 4.
        place = kPinsToOpen - k;
    }
    if (lockedPins == place) {
        playSoundOn(soundPinLock);
        // A count already past the pin's place matches neither branch, so striking BadPin2 again
        // at count 4 changes nothing.
        ++lockedPins;
    } else if (lockedPins < place) {
        lockedPins = 0;
        startSequence(WaitReset());
        playSoundOn(soundPinReset);
    }
}

engine::Sequence LockPinScript::WaitReset() {
    if (VariableManager* v = record()) v->resetSame = true;
    co_await engine::wait(kResetDelay);
    RestPinsPosition();
}

void LockPinScript::RestPinsPosition() {
    if (LockManagerScript* m = lockManager.get()) {
        for (auto& pinRef : m->Pins) {
            engine::GameObject* pin = pinRef.get();
            if (!pin) continue;
            engine::Transform& t = pin->transform();
            engine::Debug::log(formatNumber(t.position().y));
            // Only the local x survives: height and depth are both overwritten, whereas the line
            // logged above holds the world height.
            t.setLocalPosition({t.localPosition().x, kPinRestHeight, 0});
        }
    }
    if (difficultyManager) difficultyManager->ChangeDifficulty(std::string(LockGrade::kNewbie));
    startSequence(ResetThePins());
    // Zeroed again although judge did so already, because strikes during the reset delay may have
    // counted meanwhile.
    lockedPins = 0;
}

engine::Sequence LockPinScript::ResetThePins() {
    co_await engine::wait(PinHitScript::kAnimationBack);
    if (PinHitScript* pick = pinHitScript.get(); pick && pick->anim) pick->anim->setEnabled(true);
    co_await engine::wait(PinHitScript::kReady);
    // The reference is read anew after each wait, since the pick may have gone in between.
    if (PinHitScript* pick = pinHitScript.get()) pick->isUseable = true;
}

void LockPinScript::open() {
    VariableManager* v = record();
    if (v) v->clearBadPins();
    playSoundOn(soundBolt);
    if (v) v->resetSame = false;
    if (boltAnim) boltAnim->setEnabled(true);
    if (v) v->needsReset = true;
    if (lockpick) lockpick->SetActive(false);
    startSequence(GiveCallToOpenTheDoor());
    engine::Debug::log("Game Over");
    // Without this the count would still be 5 at the next Update, and the whole opening would run
    // again.
    lockedPins = 0;
}

engine::Sequence LockPinScript::GiveCallToOpenTheDoor() {
    co_await engine::wait(kDoorCrackDelay);
    if (doorCrack_Sound) doorCrack_Sound->Play();
    co_await engine::wait(kOpenDoorDelay);
    if (TPS* agent = tps.get()) agent->OpenTheDoor();
}

}  // namespace game
