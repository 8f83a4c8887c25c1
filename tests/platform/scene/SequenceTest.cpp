// Timed sequences: each awaitable, nesting, stopping, and sequences that end badly.
#include "SceneTestSupport.h"

#include <algorithm>
#include <stdexcept>

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

class Sequences : public EngineTest {
protected:
    // The base constructor has already reset the trace, so these mutes last for the whole test.
    // Update, OnDisable and OnDestroy stay visible; later mute calls add to the set.
    Sequences() { Trace::mute({"Awake", "OnEnable", "Start", "FixedUpdate", "LateUpdate"}); }
    SequenceScheduler& scheduler() { return e.sequences(); }
};

/// Traces `line` with the game time after each wait.
Sequence traceAfter(WaitAwaiter w, std::string line, double* at = nullptr) {
    // Parameters are taken by value because they live in the coroutine frame, which outlasts the
    // call. `at` is a plain pointer, so its target must still exist when the wait ends.
    co_await std::move(w);
    Trace::add(line);
    if (at) *at = Time::time();
}

// Takes a function rather than an awaiter, since every round needs a new one. The loop has no
// exit, so the sequence runs until it is stopped from outside.
Sequence traceForever(WaitAwaiter (*next)(), std::string line) {
    for (;;) {
        co_await next();
        Trace::add(line);
    }
}

TEST_F(Sequences, ScaledWaitResumesInTheFirstFrameWhoseTimeReachesIt) {
    Recorder* r = recorded("A");
    double at = -1;
    SequenceHandle h = r->startSequence(traceAfter(wait(0.5f), "done", &at));
    EXPECT_TRUE(scheduler().running(h));
    // 40 frames are about 0.67 s, enough for the 0.5 s wait. The two bounds on `at` then pin the
    // resume to one frame: time has reached 0.5, but one frame earlier it had not.
    frames(40);
    EXPECT_FALSE(scheduler().running(h));
    EXPECT_GE(at, 0.5);
    EXPECT_LT(at - kFrame, 0.5);
}

TEST_F(Sequences, ZeroWaitAndNextFrameResumeAfterUpdateOfTheFollowingFrame) {
    Recorder* r = recorded("A");
    r->on("Update", [](Recorder& self) {
        self.startSequence(traceAfter(nextFrame(), "nextFrame"));
        self.startSequence(traceAfter(wait(0.0f), "wait0"));
        // Without this the second Update would start two more sequences. The expected trace has no
        // resume between the two Updates, so even a zero wait started during Update skips the
        // current frame.
        self.actions.erase("Update");
    });
    frames(2);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "A.Update", "nextFrame", "wait0"}));
}

TEST_F(Sequences, RealtimeWaitGoesOnWhileTimeScaleIsZero) {
    Recorder* r = recorded("A");
    double at = -1;
    r->startSequence(traceAfter(wait(0.25f), "scaled"));
    SequenceHandle real = r->startSequence(traceAfter(waitRealtime(0.25f), "real", &at));
    // Set after both sequences have started, so the scaled wait is already pending when game time
    // stops.
    e.time().timeScale = 0;
    // 0.25 s is 15 frames: after 14 (about 0.233 s) the wait must still be pending, after 16
    // (about 0.267 s) it must be over. Skipping the exact boundary keeps rounding out of the
    // result.
    frames(14);
    EXPECT_TRUE(scheduler().running(real));
    frames(2);
    EXPECT_FALSE(scheduler().running(real));
    EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "scaled"), 0);
}

TEST_F(Sequences, NextFixedStepResumesRightAfterTheNextFixedUpdate) {
    Trace::muted().erase("FixedUpdate");
    Recorder* r = recorded("A");
    r->startSequence(traceForever(&nextFixedStep, "seq"));
    e.tick(0.01f);  // no fixed step in this frame
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update"}));
    // The ticks add up to 0.04 s, which fits two steps of 0.02 s. "seq" follows each FixedUpdate,
    // so the sequence resumes per step and not once per frame.
    e.tick(0.03f);  // two
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "A.FixedUpdate", "seq", "A.FixedUpdate", "seq", "A.Update"}));
    Trace::lines().clear();
    // With no game time passing there are no fixed steps, so the sequence stays suspended while
    // Update goes on.
    e.time().timeScale = 0;
    frames(5);
    EXPECT_EQ(Trace::lines(), Lines(5, "A.Update"));
}

TEST_F(Sequences, UntilIsCheckedEachFrameAfterUpdate) {
    Recorder* r = recorded("A");
    bool open = false;
    int checks = 0;
    r->on("Update", [&](Recorder& self) {
        // Opens the condition during the third Update. As the check comes after Update, the
        // sequence ends in that same frame, giving three checks: one per frame and none at the
        // start.
        if (self.gameObject().engine().time().frameCount == 3) open = true;
    });
    SequenceHandle h = r->startSequence(traceAfter(until([&] {
                                                       ++checks;
                                                       return open;
                                                   }),
                                                   "open"));
    frames(2);
    EXPECT_TRUE(scheduler().running(h));
    frames(1);
    EXPECT_FALSE(scheduler().running(h));
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "A.Update", "A.Update", "open"}));
}

/// Traces when it is destroyed: shows that a stopped sequence's frames are freed.
struct Guard {
    std::string line;
    // Runs when the body ends and also when a suspended frame is destroyed, so a "freed" line
    // without a "done" line marks a sequence that was cut short.
    ~Guard() { Trace::add(line); }
};

Sequence grandchild() {
    Guard g{"grandchild freed"};
    Trace::add("grandchild waits");
    co_await wait(0.1f);
    Trace::add("grandchild done");
}

Sequence child() {
    Guard g{"child freed"};
    Trace::add("child starts");
    co_await grandchild();
    Trace::add("child done");
}

Sequence parent() {
    Trace::add("parent starts");
    co_await child();
    Trace::add("parent done");
}

TEST_F(Sequences, NestedSequencesRunToTheirEndBeforeTheParentGoesOn) {
    Recorder* r = recorded("A");
    SequenceHandle h = r->startSequence(parent());
    // No frame has run yet: startSequence itself carries the body through both nested calls up to
    // the first real wait.
    EXPECT_EQ(Trace::lines(), (Lines{"parent starts", "child starts", "grandchild waits"}));
    Trace::lines().clear();
    // Three frames are 0.05 s, half of the grandchild's 0.1 s wait. It ends in the sixth frame,
    // and the whole chain finishes there; the seventh adds just an Update.
    frames(3);
    EXPECT_TRUE(scheduler().running(h));
    frames(4);
    EXPECT_FALSE(scheduler().running(h));
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "A.Update", "A.Update", "A.Update", "A.Update", "A.Update",
                                     "grandchild done", "grandchild freed", "child done", "child freed",
                                     "parent done", "A.Update"}));
}

TEST_F(Sequences, StoppingTheParentFreesTheNestedOnes) {
    Trace::mute({"Update"});
    Recorder* r = recorded("A");
    SequenceHandle h = r->startSequence(parent());
    // One frame is well short of 0.1 s, so the stop hits while all three are suspended. The inner
    // frame is freed before the outer one, and ten more frames must add nothing.
    frames(1);
    r->stopSequence(h);
    EXPECT_EQ(Trace::lines(), (Lines{"parent starts", "child starts", "grandchild waits", "grandchild freed",
                                     "child freed"}));
    frames(10);
    EXPECT_EQ(Trace::lines().size(), 5u);
    EXPECT_EQ(scheduler().activeCount(), 0u);
}

// The handle is copied into the frame and may refer to a sequence that has already ended; the wait
// then finishes without suspending.
Sequence waitForOther(SequenceHandle other, std::string line) {
    co_await waitFor(other);
    Trace::add(line);
}

TEST_F(Sequences, WaitForResumesInTheFrameTheOtherEndsOrAtOnceWhenItHasEnded) {
    Recorder* r = recorded("A");
    SequenceHandle b = r->startSequence(traceAfter(wait(0.1f), "B ends"));
    r->startSequence(waitForOther(b, "A goes on"));
    frames(7);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "A.Update", "A.Update", "A.Update", "A.Update", "A.Update",
                                     "B ends", "A goes on", "A.Update"}));
    Trace::lines().clear();
    // No frame follows before the check, so the line must be traced inside startSequence.
    r->startSequence(waitForOther(b, "already over"));
    EXPECT_EQ(Trace::lines(), (Lines{"already over"}));
}

TEST_F(Sequences, StopOneByNameOrAll) {
    Recorder* r = recorded("A");
    Recorder* other = recorded("B");
    // Two sequences share the name "x" on purpose: stopping by name must end both, not just the
    // first match.
    SequenceHandle x1 = r->startSequence(traceForever(&nextFrame, "x1"), "x");
    SequenceHandle x2 = r->startSequence(traceForever(&nextFrame, "x2"), "x");
    SequenceHandle y = r->startSequence(traceForever(&nextFrame, "y"), "y");
    SequenceHandle unnamed = r->startSequence(traceForever(&nextFrame, "unnamed"));
    SequenceHandle otherX = other->startSequence(traceForever(&nextFrame, "other x"), "x");

    r->stopSequence("x");
    EXPECT_FALSE(scheduler().running(x1));
    EXPECT_FALSE(scheduler().running(x2));
    EXPECT_TRUE(scheduler().running(y));
    EXPECT_TRUE(scheduler().running(otherX));  // names belong to their component

    r->stopSequence(y);
    EXPECT_FALSE(scheduler().running(y));
    EXPECT_TRUE(scheduler().running(unnamed));

    r->stopAllSequences();
    EXPECT_FALSE(scheduler().running(unnamed));
    EXPECT_TRUE(scheduler().running(otherX));
    Trace::lines().clear();
    // Both Updates come before "other x", the one sequence left to resume.
    frames(1);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "B.Update", "other x"}));
}

TEST_F(Sequences, DeactivationAndDestroyEndThemButDisablingTheComponentDoesNot) {
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    Recorder* c = recorded("C", &b->gameObject());
    SequenceHandle onA = a->startSequence(traceForever(&nextFrame, "a"));
    SequenceHandle onC = c->startSequence(traceForever(&nextFrame, "c"));
    SequenceHandle onB = b->startSequence(traceForever(&nextFrame, "b"));
    a->setEnabled(false);
    // The handles are checked with no frame in between, so deactivation has to end both sequences
    // immediately.
    b->gameObject().SetActive(false);  // C goes inactive with its parent
    EXPECT_TRUE(scheduler().running(onA));
    EXPECT_FALSE(scheduler().running(onB));
    EXPECT_FALSE(scheduler().running(onC));
    b->gameObject().SetActive(true);  // not resumed
    Destroy(&a->gameObject());
    // The checks on A come after a frame has run since Destroy. The same frame would trace "b" if
    // reactivation had revived its sequence.
    frames(1);
    EXPECT_FALSE(scheduler().running(onA));
    EXPECT_EQ(scheduler().activeCount(), 0u);
    EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "b"), 0);
}

Sequence deactivateOwnObject(Recorder* self) {
    co_await wait(0.05f);
    // Deactivating does not unwind the running body; it goes on to the next co_await and is never
    // resumed from there. `self` stays valid because the object is deactivated, not destroyed.
    self->gameObject().SetActive(false);
    Trace::add("runs on to its next wait");
    co_await nextFrame();
    Trace::add("never");
}

TEST_F(Sequences, SequenceThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    Trace::mute({"Update", "OnDisable"});
    Recorder* r = recorded("A");
    SequenceHandle h = r->startSequence(deactivateOwnObject(r));
    // The 0.05 s wait takes about three frames, so five leave room for the body to reach its
    // second wait.
    frames(5);
    EXPECT_FALSE(scheduler().running(h));
    // Reactivating and running on shows that the ended sequence does not come back.
    r->gameObject().SetActive(true);
    frames(5);
    EXPECT_EQ(Trace::lines(), (Lines{"runs on to its next wait"}));
    EXPECT_EQ(scheduler().activeCount(), 0u);
}

Sequence throwAfter(WaitAwaiter w) {
    co_await std::move(w);
    throw std::runtime_error("oops");
}

Sequence throwAtOnce() {
    throw std::runtime_error("at once");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the call itself, before startSequence got a sequence to run.
    co_return;
}

Sequence throwNotAStdException() {
    co_await nextFrame();
    // An int does not derive from std::exception and carries no message, hence the "unknown
    // exception" text in the log.
    throw 7;
}

Sequence throwNested() {
    // The exception thrown in the inner sequence comes out of this co_await, so the line below is
    // skipped and the log names the outer sequence, "nested".
    co_await throwAfter(nextFrame());
    Trace::add("never");
}

TEST_F(Sequences, SequenceThatThrowsIsLoggedAndEndedWhileOthersGoOn) {
    Trace::mute({"Update"});
    Recorder* r = recorded("A");
    SequenceHandle keeps = r->startSequence(traceForever(&nextFrame, "keeps going"));
    SequenceHandle atOnce = r->startSequence(throwAtOnce(), "first");
    SequenceHandle late = r->startSequence(throwAfter(wait(0.0f)), "late");
    SequenceHandle nested = r->startSequence(throwNested(), "nested");
    SequenceHandle odd = r->startSequence(throwNotAStdException(), "odd");
    // Checked before any frame, since this one throws during startSequence.
    EXPECT_FALSE(scheduler().running(atOnce));
    frames(2);
    EXPECT_FALSE(scheduler().running(late));
    EXPECT_FALSE(scheduler().running(nested));
    EXPECT_FALSE(scheduler().running(odd));
    EXPECT_TRUE(logged("sequence 'odd' ended by an exception: unknown exception"));
    EXPECT_TRUE(scheduler().running(keeps));
    EXPECT_TRUE(logged("sequence 'first' ended by an exception: at once"));
    EXPECT_TRUE(logged("sequence 'late' ended by an exception: oops"));
    EXPECT_TRUE(logged("sequence 'nested' ended by an exception: oops"));
    EXPECT_EQ(Trace::lines(), (Lines{"keeps going", "keeps going"}));
}

TEST_F(Sequences, SequenceOnAnInactiveObjectIsNotStarted) {
    Recorder* r = recorded("Sleeper");
    r->gameObject().SetActive(false);
    SequenceHandle h = r->startSequence(traceAfter(nextFrame(), "never"));
    // A refused start gives a handle that tests false, so callers can tell it from a running
    // sequence.
    EXPECT_FALSE(h);
    EXPECT_TRUE(logged("sequence not started: 'Sleeper' is inactive"));
    EXPECT_EQ(scheduler().activeCount(), 0u);
}

Sequence stopsItself(Recorder* self) {
    co_await nextFrame();
    // Stops the very sequence that is executing, so its frame has to survive until the next
    // co_await.
    self->stopAllSequences();
    Trace::add("to the next wait");
    co_await nextFrame();
    Trace::add("never");
}

TEST_F(Sequences, SequenceStoppedFromInsideItselfEndsAtItsNextWait) {
    Trace::mute({"Update"});
    Recorder* r = recorded("A");
    SequenceHandle h = r->startSequence(stopsItself(r));
    frames(3);
    EXPECT_FALSE(scheduler().running(h));
    EXPECT_EQ(Trace::lines(), (Lines{"to the next wait"}));
}

}  // namespace
}  // namespace scenetest
