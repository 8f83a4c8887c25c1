/*
 * Drives the lock scene for the tests by ticking the engine in steps of 1/60 s and tapping the
 * screen. Loading fills the pointers that the other helpers use, so it has to come first. A strike
 * then waits for the pick to line up with a pin, taps, and runs frames until the lock reacts.
 */
#include "LockTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/scene/Time.h"

#include <cmath>

namespace game::test {

void LockRig::loadLockScene() {
    std::string error;
    ASSERT_TRUE(e.scenes().loadSceneNow(lockScenePath(), &error)) << error;
    // The first frame runs before the lookups because the record and the agent's link to the lock
    // are expected to exist only after it.
    frames(1);
    record = VariableManager::find();
    ASSERT_NE(record, nullptr);
    engine::GameObject* scripts = e.find("Lock/LockScripts");
    engine::GameObject* body = e.find("Lock/LockMainObject/LockBody");
    engine::GameObject* pickObject = e.find("Lock/LockMainObject/Lockpick");
    ASSERT_TRUE(scripts && body && pickObject);
    lockManager = scripts->getComponent<LockManagerScript>();
    difficulty = scripts->getComponent<DifficultyManagerScript>();
    lock = body->getComponent<LockPinScript>();
    pick = pickObject->getComponent<PinHitScript>();
    ASSERT_TRUE(lockManager && difficulty && lock && pick);
    engine::GameObject* agentObject = e.find("Agent");
    ASSERT_NE(agentObject, nullptr);
    agent = agentObject->getComponent<TPS>();
    ASSERT_NE(agent, nullptr);
    agentOverlay = agent->tps_UI.get();
    ASSERT_NE(agentOverlay, nullptr);
    ASSERT_EQ(lock->tps.get(), agent);
}

void LockRig::frames(int n) {
    for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
}

// The condition is tested before any frame runs, so one that already holds costs no time.
bool LockRig::runUntil(const std::function<bool()>& done, double limitSeconds) {
    double end = now() + limitSeconds;
    while (!done()) {
        if (now() > end) {
            ADD_FAILURE() << "condition not reached within " << limitSeconds << " s";
            return false;
        }
        frames(1);
    }
    return true;
}

engine::GameObject& LockRig::pin(int index) const {
    return *lockManager->Pins.at(static_cast<size_t>(index)).get();
}

void LockRig::pushUnder(int index) {
    engine::Transform& t = pick->transform();
    runUntil(
        [&] {
            return pick->isUseable && pick->anim->enabled() &&
                   std::fabs(t.localPosition().x - kPinX[static_cast<size_t>(index)]) < 1e-3f;
        },
        8);
    // Three frames are 0.05 s, far below the 1.2 s push rhythm of a held finger, so one tap gives
    // one push.
    input().beginTouch(0, {640, 300});
    frames(3);
    input().endTouch(0, {640, 300});
}

void LockRig::strike(int index) {
    int32_t before = lock->lockedPins;
    pushUnder(index);
    // A bad pin struck at count 0 leaves the count at 0, so only resetSame shows that throw-back.
    // A flag still set from an earlier one would end the wait at once.
    runUntil([&] { return lock->lockedPins != before || record->resetSame; }, 1);
}

void LockRig::newbieWithBadPin(int index) {
    record->difficulty = "Newbie";
    record->clearBadPins();
    // Stored before SetNewbie, which draws a random pin only when no index is stored.
    record->theBadPin1 = index;
    lockManager->SetNewbie();
    ASSERT_EQ(pin(index).tag(), "BadPin1");
}

}  // namespace game::test
