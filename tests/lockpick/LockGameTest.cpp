// The lock mini-game in its fixture scene, played with a finger as the scenario scripts
// play it, where the scripts cannot look: the opening's timeline down to the call of the
// agent controller, the pin heights logged by a throw-back, counts of the snap sound, the
// push rhythm of a held finger, and the judging table struck directly.
#include "LockTestSupport.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/scene/Debug.h"
#include "platform/ui/Text.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace game::test {
namespace {

using LockGame = LockSceneTest;

double firstPlay(engine::Engine& e, std::string_view clip) {
    for (const auto& ev : e.subsystem<engine::AudioSystem>().recorder().events())
        if (ev.clip == clip && ev.kind == engine::AudioEventKind::Play) return ev.time;
    return -1;
}

double logTime(engine::Engine& e, std::string_view text) {
    for (const auto& l : e.log().lines())
        if (l.text == text) return l.time;
    return -1;
}

TEST_F(LockGame, TheRightOrderOpensTheLockAndCallsTheAgentThreeSecondsLater) {
    newbieWithBadPin(2);
    for (int p : {0, 1, 3, 4}) strike(p);
    EXPECT_EQ(lock->lockedPins, 4);
    EXPECT_EQ(played("lock_pin_set"), 4u);
    EXPECT_FALSE(e.log().contains("Game Over"));

    strike(2);
    ASSERT_TRUE(runUntil([&] { return e.log().contains("Game Over"); }, 1));
    double opened = logTime(e, "Game Over");
    EXPECT_EQ(lock->lockedPins, 0);
    EXPECT_EQ(played("lock_pin_set"), 5u);
    EXPECT_EQ(played("lock_bolt"), 1u);
    EXPECT_FALSE(pick->gameObject().activeSelf());
    EXPECT_TRUE(lock->boltAnim->enabled());
    EXPECT_TRUE(record->needsReset);
    EXPECT_FALSE(record->resetSame);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(record->badPin(k), 99) << k;

    ASSERT_FALSE(agentOverlay->activeSelf());
    ASSERT_TRUE(runUntil([&] { return agentOverlay->activeSelf(); }, 4));
    EXPECT_NEAR(now() - opened, 3.0, 0.02);
    EXPECT_NEAR(firstPlay(e, "lock_door_crack") - opened, 1.0, 0.02);
    // Once only: hidden again, the overlay stays hidden.
    agentOverlay->SetActive(false);
    frames(60);
    EXPECT_FALSE(agentOverlay->activeSelf());
    EXPECT_EQ(e.log().count("Game Over"), 1u);
    EXPECT_NEAR(lock->boltAnim->transform().localPosition().x, -1.2f, 1e-3f);  // the bolt slid back
}

TEST_F(LockGame, ABadPinTooEarlyThrowsEveryPinBackAndKeepsTheTags) {
    newbieWithBadPin(2);
    strike(0);
    ASSERT_EQ(lock->lockedPins, 1);
    ASSERT_GT(pinY(0), 2.9f);
    size_t logBefore = e.log().lines().size();

    strike(2);
    EXPECT_EQ(lock->lockedPins, 0);
    EXPECT_TRUE(record->resetSame);
    EXPECT_EQ(played("lock_pin_reset"), 1u);
    double thrown = now();
    ASSERT_TRUE(runUntil([&] { return !record->resetSame; }, 0.5));
    EXPECT_NEAR(now() - thrown, 0.1, 0.02);

    // Each pin's world height is logged before it goes back: pins 0 and 2 were up. (The
    // sounds of the throw have log lines of their own in between.)
    std::vector<std::string> heights;
    for (size_t i = logBefore; i < e.log().lines().size(); ++i) {
        const std::string& text = e.log().lines()[i].text;
        if (text.rfind("sound: ", 0) != 0) heights.push_back(text);
    }
    ASSERT_EQ(heights.size(), 5u);
    for (int p = 0; p < 5; ++p) {
        float logged = std::strtof(heights[static_cast<size_t>(p)].c_str(), nullptr);
        if (p == 0 || p == 2) EXPECT_GT(logged, 2.9f) << p;
        else EXPECT_EQ(heights[static_cast<size_t>(p)], "2.41") << p;
        EXPECT_FLOAT_EQ(pinY(p), 2.41f) << p;
    }
    EXPECT_EQ(pin(2).tag(), "BadPin1");
    EXPECT_EQ(record->difficulty, "Newbie");
    EXPECT_TRUE(record->needsReset);

    // The next attempt starts from 0 with the same bad pin.
    strike(1);
    EXPECT_EQ(lock->lockedPins, 1);
}

TEST_F(LockGame, AHeldFingerPushesEveryOnePointTwoSeconds) {
    std::vector<double> pushes;
    bool wasUseable = pick->isUseable;
    input().beginTouch(0, {900, 200});
    double start = now();
    while (now() - start < 3.0) {
        frames(1);
        if (wasUseable && !pick->isUseable) pushes.push_back(now());
        wasUseable = pick->isUseable;
    }
    input().endTouch(0, {900, 200});
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_NEAR(pushes[1] - pushes[0], 1.2, 0.03);
    EXPECT_NEAR(pushes[2] - pushes[1], 1.2, 0.03);
}

TEST_F(LockGame, AFingerOnTheBackButtonDoesNotPushAndItsReleasePutsThePinsBack) {
    newbieWithBadPin(3);
    strike(0);
    ASSERT_EQ(lock->lockedPins, 1);
    runUntil([&] { return pick->isUseable; }, 2);
    float restY = pick->transform().localPosition().y;

    input().beginTouch(0, {100, 660});  // on the back button (top left)
    frames(120);
    EXPECT_TRUE(pick->isUseable);
    EXPECT_TRUE(pick->anim->enabled());
    EXPECT_FLOAT_EQ(pick->transform().localPosition().y, restY);
    EXPECT_EQ(lock->lockedPins, 1);

    input().endTouch(0, {100, 660});
    frames(2);
    EXPECT_EQ(lock->lockedPins, 0);
    EXPECT_FLOAT_EQ(pinY(0), 2.41f);
    EXPECT_EQ(record->difficulty, "Newbie");
    EXPECT_EQ(pin(3).tag(), "BadPin1");
}

TEST_F(LockGame, PickWearSnapsAtTheStaminaOnlyWhilePickBreaksIsOn) {
    auto* label = e.find("Lock/LockMainCanvas/DifficultyText")->getComponent<engine::Text>();
    newbieWithBadPin(3);
    record->lockpickDamage = 0;
    record->lockpickStamina = 3;
    frames(1);
    EXPECT_EQ(label->text, "Door Cracking");

    for (int p : {0, 1}) strike(p);
    EXPECT_EQ(record->lockpickDamage, 2);
    EXPECT_EQ(played("lock_snap"), 0u);
    strike(2);
    frames(1);
    EXPECT_EQ(played("lock_snap"), 1u);
    EXPECT_EQ(record->lockpickDamage, 0);
    // The pick goes on working after it snapped.
    strike(4);
    EXPECT_EQ(lock->lockedPins, 4);
    EXPECT_EQ(record->lockpickDamage, 1);

    // Without wear the passages change nothing, and a freshly shown label keeps its text.
    record->pickBreaks = false;
    loadLockScene();
    label = e.find("Lock/LockMainCanvas/DifficultyText")->getComponent<engine::Text>();
    for (int p : {0, 1, 2}) strike(p);
    EXPECT_EQ(record->lockpickDamage, 1);
    EXPECT_EQ(played("lock_snap"), 1u);
    EXPECT_EQ(label->text, "LOCKPICKING");
}

// What each strike of the lock body does, by the record's grade, the pin's tag and the
// count so far: C counts, R throws the pins back, . does nothing (count 0 to 5).
TEST_F(LockGame, StrikesAreJudgedByGradeTagAndCount) {
    struct Row {
        const char* grade;
        const char* tag;
        const char* byCount;
    };
    const Row rows[] = {
        {"Newbie", "GoodPin", "CCCCC."},  {"Newbie", "BadPin1", "RRRRC."},  {"Newbie", "BadPin2", "......"},
        {"Newbie", "BadPin5", "......"},  {"Apprentice", "BadPin2", "RRRC.."}, {"Apprentice", "BadPin3", "......"},
        {"Pioneer", "BadPin3", "RRC..."}, {"Pioneer", "BadPin4", "......"},  {"Professional", "BadPin4", "RC...."},
        {"Master", "BadPin1", "RRRRC."},  {"Master", "BadPin5", "C....."},   {"Master", "GoodPin", "CCCCC."},
        {"Master", "Lockpick", "......"}, {"none", "GoodPin", "......"},     {"Expert", "BadPin1", "......"},
    };
    engine::GameObject* struck = e.createObject("LockPin");
    auto* collider = struck->addComponent<engine::BoxCollider2D>();
    engine::Collision2D hit;
    hit.collider = collider;
    for (const Row& r : rows) {
        record->difficulty = r.grade;
        struck->setTag(r.tag);
        std::string found;
        for (int32_t n = 0; n <= 5; ++n) {
            lock->lockedPins = n;
            record->resetSame = false;
            lock->OnCollisionEnter2D(hit);
            if (lock->lockedPins == n + 1) found += 'C';
            else if (lock->lockedPins == 0 && record->resetSame) found += 'R';
            else found += lock->lockedPins == n ? '.' : '?';
        }
        EXPECT_EQ(found, r.byCount) << r.grade << " " << r.tag;
    }
}

}  // namespace
}  // namespace game::test
