// The frame clock: capped and scaled delta time, the fixed-step accumulator, time scale 0
// and the level clock.
#include "SceneTestSupport.h"

#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace scenetest {
namespace {

// Feeds an engine chosen frame times and checks what the frame clock makes of them. Fixed steps
// are counted from the shared trace: tests mute the other events, tick, and compare the number of
// lines before and after, so a line stands for a step only with one recorder and with the muting
// done first. Later tests change the time scale between ticks or load a scene, then compare
// scaled, real and level time.
class Clock : public EngineTest {
protected:
    /// Counts FixedUpdate calls of one recorder per frame.
    int fixedStepsIn(float dt) {
        size_t before = Trace::lines().size();
        e.tick(dt);
        return static_cast<int>(Trace::lines().size() - before);
    }
    void recordOnlyFixedSteps() { Trace::mute({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}); }
};

// A 1/60 s frame against a 0.02 s step: the first frame runs nothing, the second reaches 0.0333 s,
// runs one step and keeps 0.0133. The remainder shrinks by 0.0033 a frame until the sixth uses it
// up, so six frames give five steps and sixty give fifty.
TEST_F(Clock, SixtyFramesOfASixtiethRunFiftyFixedStepsInAFixedPattern) {
    recordOnlyFixedSteps();
    recorded("A");
    std::vector<int> perFrame;
    for (int i = 0; i < 60; ++i) perFrame.push_back(fixedStepsIn(kFrame));
    EXPECT_EQ(std::vector<int>(perFrame.begin(), perFrame.begin() + 12), (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
    int total = 0;
    for (int n : perFrame) total += n;
    EXPECT_EQ(total, 50);
    EXPECT_EQ(e.time().frameCount, 60u);
    EXPECT_NEAR(e.time().time, 1.0, 1e-5);
    EXPECT_NEAR(e.time().fixedTime, 1.0, 1e-5);
}

TEST_F(Clock, DeltaTimeIsTheFrameTimeInStartAndUpdateAndTheFixedStepInFixedUpdate) {
    Recorder* r = recorded("A");
    float inStart = -1, inUpdate = -1, inFixed = -1;
    r->on("Start", [&](Recorder& self) { inStart = self.lastDeltaTime; });
    r->on("Update", [&](Recorder& self) { inUpdate = self.lastDeltaTime; });
    r->on("FixedUpdate", [&](Recorder& self) { inFixed = self.lastDeltaTime; });
    e.tick(0.05f);
    EXPECT_FLOAT_EQ(inStart, 0.05f);
    EXPECT_FLOAT_EQ(inFixed, 0.02f);
    EXPECT_FLOAT_EQ(inUpdate, 0.05f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

struct HitchCase {
    float timeScale;
    float realDt;
    float deltaTime;
    int fixedSteps;
};

// The cap comes before the scale: 5 s becomes 0.3333 s, then half speed makes it 0.16665 s, which
// holds eight steps of 0.02 s. The other order would give 2.5 s, capped to 0.3333 s, and sixteen
// steps.
TEST_F(Clock, FrameTimeIsCappedThenScaled) {
    const HitchCase cases[] = {
        {1.0f, 5.0f, 0.3333f, 16},        // a five-second hitch counts as a third of a second
        {0.5f, 5.0f, 0.16665f, 8},
        {2.0f, kFrame, 2 * kFrame, 1},
        {1.0f, 0.1f, 0.1f, 5},
        {1.0f, 0.0f, 0.0f, 0},
        // Fast-forward: scaled time runs ahead, physics stops at 17 steps (a third of a second).
        {1000.0f, kFrame, 1000 * kFrame, 17},
        {3e38f, 0.3333f, 0.3333f * 3e38f, 17},
    };
    for (const HitchCase& c : cases) {
        SCOPED_TRACE("timeScale " + std::to_string(c.timeScale) + ", real frame " + std::to_string(c.realDt));
        Engine fresh;
        Trace::reset();
        recordOnlyFixedSteps();
        fresh.createObject("A")->addComponent<Recorder>();
        fresh.time().timeScale = c.timeScale;
        size_t before = Trace::lines().size();
        fresh.tick(c.realDt);
        EXPECT_FLOAT_EQ(fresh.time().deltaTime, c.deltaTime);
        // The cap leaves unscaled time alone: the five-second hitch still reads 5 here while
        // deltaTime reads 0.3333.
        EXPECT_FLOAT_EQ(fresh.time().unscaledDeltaTime, c.realDt);
        EXPECT_NEAR(fresh.time().time, c.deltaTime, 1e-6);
        EXPECT_EQ(static_cast<int>(Trace::lines().size() - before), c.fixedSteps);
    }
}

TEST_F(Clock, AFastForwardedFrameOwesNoStepsToTheNext) {
    Trace::reset();
    recordOnlyFixedSteps();
    recorded("A");
    e.time().timeScale = 1e6f;
    e.tick(kFrame);
    e.time().timeScale = 1;
    size_t before = Trace::lines().size();
    // The frame before was worth over 800,000 steps, far above the limit. If the unrun ones were
    // kept, these frames would run more than one step each.
    for (int i = 0; i < 3; ++i) e.tick(0.02f);
    EXPECT_EQ(Trace::lines().size() - before, 3u);
}

// The awaiter is taken by value so that it lives in the coroutine frame across the suspension.
// done is a raw pointer and must outlive the sequence.
Sequence markAfter(WaitAwaiter w, bool* done) {
    co_await std::move(w);
    *done = true;
}

TEST_F(Clock, TimeScaleZeroFreezesScaledTimeButNotFramesOrRealTime) {
    Trace::mute({"Awake", "OnEnable", "Start", "LateUpdate"});
    Recorder* r = recorded("A");
    bool scaledDone = false, realDone = false;
    r->startSequence(markAfter(wait(0.5f), &scaledDone));
    r->startSequence(markAfter(waitRealtime(0.5f), &realDone));
    r->Invoke("Ping", 0.5f);
    Ref<GameObject> doomed = e.createObject("Doomed");
    Destroy(doomed.get(), 0.5f);
    frames(1);
    Trace::lines().clear();

    e.time().timeScale = 0;
    double timeBefore = e.time().time, realBefore = e.time().unscaledTime;
    frames(120);
    EXPECT_EQ(Trace::lines(), std::vector<std::string>(120, "A.Update"));  // no FixedUpdate, no Ping
    EXPECT_EQ(e.time().time, timeBefore);
    EXPECT_NEAR(e.time().unscaledTime - realBefore, 2.0, 1e-4);
    EXPECT_FLOAT_EQ(e.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(e.time().unscaledDeltaTime, kFrame);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(realDone);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    EXPECT_TRUE(doomed);

    e.time().timeScale = 1;
    // With the one frame before the freeze this makes 31/60 s of scaled time, just past the 0.5 s
    // deadlines. The trace still covers the frozen stretch, so a count of one also rules out an
    // early Ping.
    frames(30);
    EXPECT_TRUE(scaledDone);
    EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "A.Ping"), 1);
    EXPECT_FALSE(doomed);
}

TEST_F(Clock, SceneLoadResetsTheLevelClockOnly) {
    FixtureAssets assets;
    frames(30);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, 1e-4);
    ASSERT_TRUE(e.scenes().loadSceneNow("First"));
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    frames(6);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.1f, 1e-4);
    EXPECT_NEAR(Time::time(), 0.6f, 1e-4);
}

}  // namespace
}  // namespace scenetest
