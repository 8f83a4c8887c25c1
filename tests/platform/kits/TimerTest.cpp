// The timer component: ticks per period of level time under time scales, start and stop
// rules, period changes, the tick message, and a burst timeline built from two timers.
#include "platform/kits/Timer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60;

/// Polls its timer every frame and notes the level time of each tick.
class TickLog : public Component {
    GHOSTLINE_COMPONENT(TickLog, Component)
public:
    Ref<Timer> timer;
    std::vector<double> at;
    void Update() override {
        if (timer && timer->ticked()) at.push_back(std::round(Time::timeSinceLevelLoad() * 100) / 100);
    }
    void OnTick() { at.push_back(std::round(Time::timeSinceLevelLoad() * 100) / 100); }
};
GHOSTLINE_REFLECT(TickLog, t) { t.op("OnTick", &TickLog::OnTick); }

struct Rig {
    Engine e;
    GameObject* g = e.createObject("Gun");
    Timer* timer = g->addComponent<Timer>();
    TickLog* log = g->addComponent<TickLog>();
    Rig() { log->timer = timer; }
    void seconds(double s) {
        for (long i = 0, n = std::lround(s / kFrame); i < n; ++i) e.tick(kFrame);
    }
};

TEST(TimerTicks, OncePerPeriodOfScaledLevelTime) {
    struct Case {
        const char* name;
        float period, timeScale;
        double realSeconds;
        std::vector<double> ticks;
    } cases[] = {
        {"one second", 1, 1, 3.5, {1, 2, 3}},
        {"half speed", 1, 0.5f, 4.5, {1, 2}},
        {"double speed", 1, 2, 1.6, {1, 2, 3}},
        {"paused game", 1, 0, 5, {}},
        {"fraction of a second", 0.25f, 1, 1.1, {0.25, 0.5, 0.75, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.timer->period = c.period;
        Time::setTimeScale(c.timeScale);
        r.timer->startTimer();
        r.seconds(c.realSeconds);
        EXPECT_EQ(r.log->at, c.ticks);
    }
}

TEST(TimerTicks, StartWhileRunningKeepsTheBeatAndStopResets) {
    Rig r;
    EXPECT_FALSE(r.timer->ticked());  // stopped: never ticks
    r.timer->period = 2;
    r.timer->startTimer();
    r.seconds(1.5);
    r.timer->startTimer();  // already running: no restart
    r.seconds(1);
    EXPECT_EQ(r.log->at, std::vector<double>{2});
    r.timer->stopTimer();
    EXPECT_FALSE(r.timer->isRunning());
    EXPECT_EQ(r.timer->elapsed(), 0);
    r.seconds(3);
    EXPECT_EQ(r.log->at.size(), 1u);
    r.timer->startTimer();  // counts from now again
    r.seconds(2.5);
    EXPECT_EQ(r.log->at, (std::vector<double>{2, 7.5}));
}

TEST(TimerTicks, APeriodChangeAppliesFromTheLastTick) {
    Rig r;
    r.timer->startTimer();
    r.seconds(1.2);
    r.timer->period = 3;  // next tick 3 s after the one at 1 s
    r.seconds(3);
    EXPECT_EQ(r.log->at, (std::vector<double>{1, 4}));
}

TEST(TimerTicks, TickOperationIsSentToTheTarget) {
    Engine e;
    GameObject* owner = e.createObject("Owner");
    auto* heard = owner->addComponent<TickLog>();
    GameObject* clock = e.createObject("Clock");
    auto* t = clock->addComponent<Timer>();
    t->period = 0.5f;
    t->tickOperation = "OnTick";
    t->tickTarget = owner;
    t->startOnStart = true;
    e.tick(kFrame);
    EXPECT_TRUE(t->isRunning());  // started with the component, in the first frame
    for (int i = 0; i < 65; ++i) e.tick(kFrame);
    ASSERT_EQ(heard->at.size(), 2u);
    EXPECT_NEAR(heard->at[1] - heard->at[0], 0.5, 1e-9);
    EXPECT_NEAR(heard->at[0], 0.5 + kFrame, 0.01);
}

/// Two timers as a guard's gunfire uses them: a start delay, then shots once a second
/// with a pause between bursts.
class Burst : public Component {
    GHOSTLINE_COMPONENT(Burst, Component)
public:
    Timer* pause = nullptr;
    Timer* shots = nullptr;
    int count = 0;
    std::vector<double> fired, rolls;
    void Update() override {
        if (pause->ticked()) {
            pause->stopTimer();
            shots->startTimer();
        }
        if (shots->ticked()) {
            fired.push_back(std::round(Time::timeSinceLevelLoad() * 100) / 100);
            if (count < 10) ++count;
            else {
                shots->stopTimer();
                rolls.push_back(fired.back());
                pause->startTimer();
                pause->period = 10;
                count = 0;
            }
        }
    }
};
GHOSTLINE_REFLECT(Burst, t) {}

TEST(TimerTicks, TwoTimersMakeBurstsOnTheirBeat) {
    Engine e;
    GameObject* g = e.createObject("Guard");
    auto* b = g->addComponent<Burst>();
    b->pause = g->addComponent<Timer>();
    b->shots = g->addComponent<Timer>();
    b->pause->period = 2;
    b->shots->period = 1;
    b->pause->startTimer();  // told to fire at 0 s
    for (int i = 0; i < 35 * 60 + 1; ++i) e.tick(kFrame);
    std::vector<double> expected;
    for (int s = 3; s <= 13; ++s) expected.push_back(s);
    for (int s = 24; s <= 34; ++s) expected.push_back(s);
    EXPECT_EQ(b->fired, expected);
    EXPECT_EQ(b->rolls, (std::vector<double>{13, 34}));
}

}  // namespace
