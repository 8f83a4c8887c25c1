/*
 * Runs tweens on an engine stepped by hand and compares positions, angles and values with results
 * worked out from the easing curves. A test builds tweens through chained setters, advances time
 * in frames, then reads the target or the tween handle. Completions reach components by operation
 * name, and recorders note the calls. Because a new tween first moves in the frame after its
 * creation, the order of creating, ticking and checking matters throughout.
 */
#include "MotionTestSupport.h"

#include "platform/scene/GameObject.h"

namespace motiontest {
namespace {
using namespace engine;

// One row of the loop table. Sample times must rise, because the test only ticks forward from one
// sample to the next.
struct LoopCase {
    const char* label;
    int32_t loops;
    TweenLoop type;
    struct Sample {
        float at, x;
    } samples[4];
    bool endsAt2;  ///< complete (and killed) after 2 s
};

// A 1 s move from x 0 to x 10, linear, sampled across two loops.
const LoopCase kLoops[] = {
    {"yoyo", 2, TweenLoop::Yoyo, {{0.5f, 5}, {1, 10}, {1.25f, 7.5f}, {2, 0}}, true},
    {"restart", 2, TweenLoop::Restart, {{0.5f, 5}, {1.25f, 2.5f}, {1.75f, 7.5f}, {2, 10}}, true},
    {"incremental", 2, TweenLoop::Incremental, {{0.5f, 5}, {1.25f, 12.5f}, {1.5f, 15}, {2, 20}}, true},
    {"endless yoyo", -1, TweenLoop::Yoyo, {{1.5f, 5}, {2, 0}, {2.5f, 5}, {3.25f, 7.5f}}, false},
};

// Each row gets its own engine, so no tween or clock state carries over. The second loop shows the
// difference between the types: at 1.25 s restart is at 2.5, yoyo is on its way back at 7.5, and
// incremental has added the first loop's 10 to reach 12.5.
TEST(TweenLoops, Table) {
    for (const LoopCase& c : kLoops) {
        SCOPED_TRACE(c.label);
        Engine e;
        GameObject* g = e.createObject("box");
        Tween tw = Tweens::moveX(g->transform(), 10, 1).setEase(Ease::Linear).setLoops(c.loops, c.type);
        float t = 0;
        for (const auto& s : c.samples) {
            // The small allowance keeps a frame sum that lands a hair under the sample time from
            // costing one more frame.
            while (t < s.at - 1e-6f) {
                e.tick(kFrame);
                t += kFrame;
            }
            EXPECT_NEAR(g->transform().position().x, s.x, 1e-3f) << "at " << s.at;
        }
        // Finite rows are judged here at 2 s, their last sample. The endless row has reached 3.25
        // s, in its fourth leg, and must still be alive.
        EXPECT_EQ(!tw.isActive(), c.endsAt2);
    }
}

TEST_F(MotionTest, EasedMoveFollowsItsCurveAndKeepsOtherAxes) {
    GameObject* g = object("box", {0, 3, 7});
    Tweens::moveX(g->transform(), 8, 1).setEase(Ease::InQuad);
    seconds(0.5f);
    // Half the time squared is a quarter of the way: 8 * 0.25 = 2.
    expectNear(g->transform().position(), {2, 3, 7});
    g->transform().setPosition({2, 4, 7});  // someone else moves y meanwhile
    seconds(0.5f);
    // The tween writes x alone, so the y of 4 set halfway survives to the end.
    expectNear(g->transform().position(), {8, 4, 7});
}

TEST_F(MotionTest, DefaultEaseIsOutQuad) {
    GameObject* g = object("box");
    Tweens::moveTo(g->transform(), {10, 0, 0}, 1);
    seconds(0.5f);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75 of the 10 units.
    EXPECT_NEAR(g->transform().position().x, 7.5f, 1e-3f);
}

// The guard eye's sweep: each half asks for a local yaw and names the other half as its
// completion; the shorter way swings through straight ahead, and pitch stays as placed.
class SweepingEye : public Component {
    GHOSTLINE_COMPONENT(SweepingEye, Component)
public:
    int32_t swings = 0;
    void Rotation() { swing(60, "newRotation"); }
    void newRotation() { swing(300, "Rotation"); }
    // Starts one half-second swing. From 60 to 300 the shorter turn is -120 degrees, so the eye is
    // at 0 halfway. The axis limit keeps the zero pitch in the target from overwriting the placed
    // pitch.
    void swing(float yaw, const char* next) {
        ++swings;
        Tweens::localRotateTo(transform(), {0, yaw, 0}, 0.5f)
            .setAxes(AxisSet::Y())
            .setEase(Ease::Linear)
            .setOnComplete(next);
    }
    void Start() override { Rotation(); }
};
// The completion names passed to swing are looked up among these operations, so the strings must
// match or the chain stops.
GHOSTLINE_REFLECT(SweepingEye, t) { t.op("Rotation", &SweepingEye::Rotation).op("newRotation", &SweepingEye::newRotation); }

TEST_F(MotionTest, RotateToTurnsTheShorterWayAndChainsByName) {
    GameObject* eye = object("eye");
    eye->transform().setLocalEulerAngles({10, 0, 0});
    auto* sweep = eye->addComponent<SweepingEye>();
    seconds(0.5f);
    EXPECT_NEAR(eye->transform().localEulerAngles().y, 60, 0.01f);
    // The next swing, made in the completion callback, first moves in the next frame.
    seconds(0.25f);
    // Straight ahead may read as 0 or as just under 360. Adding 1 before wrapping moves both
    // beside 1: 359.995 becomes 0.995.
    EXPECT_NEAR(math::wrap360(eye->transform().localEulerAngles().y + 1), 1, 0.01f) << "passes straight ahead";
    seconds(0.25f);
    EXPECT_NEAR(eye->transform().localEulerAngles().y, 300, 0.01f);
    EXPECT_NEAR(eye->transform().localEulerAngles().x, 10, 0.01f);
    EXPECT_NEAR(eye->transform().localEulerAngles().z, 0, 0.01f);
    seconds(2);
    // Three seconds have passed at half a second per swing. Asking for six leaves room for frames
    // lost at the hand-overs.
    EXPECT_GE(sweep->swings, 6);
}

TEST_F(MotionTest, RelativeWorldTurnAboutOneAxis) {
    GameObject* door = object("leaf");
    door->transform().setEulerAngles({0, 30, 0});
    Tweens::rotateTo(door->transform(), {0, -90, 0}, 5).setRelative().setAxes(AxisSet::Y());
    seconds(5);
    // 30 - 90 = -60, which reads as 300.
    EXPECT_NEAR(door->transform().eulerAngles().y, 300, 0.01f);
    // Relative turns go by their angle, even past half a turn.
    Tweens::rotateTo(door->transform(), {0, 270, 0}, 1).setRelative().setAxes(AxisSet::Y()).setEase(Ease::Linear);
    seconds(0.5f);
    // Half of 270 is 135, and 300 + 135 = 435 reads as 75. The end, 570, reads as 210.
    EXPECT_NEAR(door->transform().eulerAngles().y, 75, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(door->transform().eulerAngles().y, 210, 0.01f);
    // The full mode goes the long way round when asked: 210 up to 570, not down to 210 - 150.
    Tween tw = Tweens::rotateTo(door->transform(), {0, 570, 0}, 1).setRotateMode(RotateMode::Full).setEase(Ease::Linear);
    seconds(0.5f);
    // Halfway from 210 to 570 is 390, which reads as 30.
    EXPECT_NEAR(door->transform().eulerAngles().y, 30, 0.01f);
    EXPECT_TRUE(tw.isActive());
}

TEST_F(MotionTest, ScaleFloatColourAndCallbackTweens) {
    GameObject* g = object("thing");
    auto* rec = g->addComponent<MotionRecorder>();
    float level = 2;
    Color tint{1, 1, 1, 0};
    float seen = -1;
    Tweens::scaleTo(g->transform(), {3, 3, 3}, 1).setEase(Ease::Linear);
    // The tween writes level in place, so the variable must outlive the ticks. The recorder passed
    // first is the owner, and the tween ends when its object is destroyed.
    Tweens::floatTo(*rec, level, 4, 1).setEase(Ease::Linear);
    Tweens::colorTo(*rec, tint, Color{0, 0, 0, 1}, 1).setEase(Ease::Linear);
    Tweens::value(*rec, 10, 20, 1, [&](float v) { seen = v; }).setEase(Ease::Linear);
    seconds(0.5f);
    expectNear(g->transform().localScale(), {2, 2, 2});
    EXPECT_NEAR(level, 3, 1e-4f);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
    EXPECT_NEAR(seen, 15, 1e-4f);
}

TEST_F(MotionTest, CompletionCallsTheOperationWithItsArgumentOnce) {
    GameObject* g = object("box");
    GameObject* listener = object("listener");
    auto* own = g->addComponent<MotionRecorder>();
    auto* other = listener->addComponent<MotionRecorder>();
    Tweens::moveX(g->transform(), 1, 0.5f).setOnComplete("DoneWith", std::string("box"));
    // The completion target sends the call to another object; without it, as in the line above,
    // the call goes to the tweened object's own components.
    Tweens::moveY(g->transform(), 1, 0.25f).setOnComplete("Done").setOnCompleteTarget(listener);
    // Runs well past both ends, so a completion that fired twice would show up as a second entry.
    seconds(2);
    EXPECT_EQ(own->calls, std::vector<std::string>{"Done:box"});
    EXPECT_NEAR(own->times[0], 0.5, 1e-6);
    EXPECT_EQ(other->calls, std::vector<std::string>{"Done"});
}

TEST_F(MotionTest, TweenEndsSilentlyWithItsTarget) {
    GameObject* g = object("doomed");
    GameObject* listener = object("listener");
    auto* rec = listener->addComponent<MotionRecorder>();
    auto* doomedRec = g->addComponent<MotionRecorder>();
    float value = 0;
    // The listener outlives the tweened object. An empty record therefore means that the
    // completion was dropped, not that nobody was left to hear it.
    Tween move = Tweens::moveX(g->transform(), 10, 1).setOnComplete("Done").setOnCompleteTarget(listener);
    Tween field = Tweens::floatTo(*doomedRec, value, 1, 1).setOnComplete("Done").setOnCompleteTarget(listener);
    seconds(0.5f);
    Destroy(g);
    seconds(1);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(field.isActive());
    EXPECT_TRUE(rec->calls.empty()) << "no completion for a destroyed target";
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(MotionTest, KillPauseAndPlayByObject) {
    GameObject* a = object("a");
    GameObject* b = object("b");
    Tween ta1 = Tweens::moveX(a->transform(), 10, 1).setEase(Ease::Linear);
    Tween ta2 = Tweens::scaleTo(a->transform(), {2, 2, 2}, 1);
    Tween tb = Tweens::moveX(b->transform(), 10, 1).setEase(Ease::Linear);
    seconds(0.25f);
    EXPECT_EQ(Tweens::pause(*a), 2);
    // A paused tween still counts as tweening; only completion or a kill ends that.
    EXPECT_TRUE(Tweens::isTweening(*a));
    seconds(0.5f);
    // The pause froze x at 2.5 after a quarter second, while b went on to 7.5. Once played again,
    // a continues from 2.5 and reaches 5 a quarter second later.
    EXPECT_NEAR(a->transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(b->transform().position().x, 7.5f, 1e-3f);
    EXPECT_EQ(Tweens::play(*a), 2);
    seconds(0.25f);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-3f);
    EXPECT_EQ(Tweens::kill(*a), 2);
    EXPECT_FALSE(ta1.isActive());
    EXPECT_FALSE(ta2.isActive());
    EXPECT_FALSE(Tweens::isTweening(*a));
    seconds(0.5f);
    EXPECT_NEAR(a->transform().position().x, 5, 1e-3f) << "killed where it stood";
    EXPECT_FALSE(tb.isActive()) << "b completed on its own";
    // Kill with completion jumps to the end and runs the callback.
    auto* rec = a->addComponent<MotionRecorder>();
    Tweens::moveX(a->transform(), -4, 10).setOnComplete("Done");
    Tweens::kill(*a, true);
    EXPECT_NEAR(a->transform().position().x, -4, 1e-4f);
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
}

TEST_F(MotionTest, UnscaledTweenRunsWhileTheGameIsPaused) {
    GameObject* g = object("overlay");
    Tween scaled = Tweens::moveX(g->transform(), 10, 1);
    Tween real = Tweens::moveY(g->transform(), 10, 1).setEase(Ease::Linear).setUnscaled();
    // Scale 0 stops the scaled tween at its start without ending it, while the unscaled one keeps
    // to real time and is halfway after half a second.
    Time::setTimeScale(0);
    seconds(0.5f);
    EXPECT_NEAR(g->transform().position().y, 5, 1e-3f);
    EXPECT_NEAR(g->transform().position().x, 0, 1e-6f);
    EXPECT_TRUE(scaled.isActive());
    EXPECT_TRUE(real.isActive());
}

TEST_F(MotionTest, DelayRestartGoToAndSpeedBasedMoves) {
    GameObject* g = object("box");
    // Speed-based, the 4 is units per second, so 8 units take 2 s after the delay. Auto-kill is
    // off because the handle is restarted after it completes.
    Tween tw = Tweens::moveX(g->transform(), 8, 4).setSpeedBased().setEase(Ease::Linear).setDelay(0.5f).setAutoKill(false);
    seconds(0.5f);
    EXPECT_NEAR(g->transform().position().x, 0, 1e-6f) << "still waiting";
    seconds(1);
    EXPECT_NEAR(g->transform().position().x, 4, 1e-3f);
    EXPECT_FLOAT_EQ(tw.duration(), 2);
    seconds(1);
    EXPECT_TRUE(tw.isComplete());
    tw.restart();
    EXPECT_NEAR(g->transform().position().x, 0, 1e-6f);
    // The time given counts from the start of the motion, without the delay: 1.5 of 2 s is 6 of 8
    // units. The value is written at once, with no tick between, and the tween is left paused.
    tw.goTo(1.5f);
    EXPECT_NEAR(g->transform().position().x, 6, 1e-3f);
    EXPECT_FALSE(tw.isPlaying());
}

TEST_F(MotionTest, CallbackMayKillAndCreateTweensMidWalk) {
    // A completion that kills a tween later in the pool and starts new ones must not
    // disturb the walk (the new ones start in the next frame).
    GameObject* g = object("box");
    GameObject* other = object("other");
    Tweens::moveX(g->transform(), 1, kFrame).setOnComplete("Done");
    // Added after the tween has named its completion, so the name has to be resolved when the
    // tween ends.
    auto* rec = g->addComponent<MotionRecorder>();
    Tween later = Tweens::moveX(other->transform(), 1, 1);
    Tweens::value(*rec, 0, 1, kFrame, [&](float v) {
        // The callback runs for in-between values too; the guard acts on the end value alone.
        // Fifty new tweens give a pool that moves its storage as it grows every chance to upset
        // the walk.
        if (v >= 1) {
            Tweens::kill(*other);
            for (int i = 0; i < 50; ++i) Tweens::moveY(other->transform(), 1, 1);
        }
    });
    frames(1);
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(rec->calls, std::vector<std::string>{"Done"});
    EXPECT_NEAR(other->transform().position().y, 0, 1e-6f) << "made during the walk: waits a frame";
    frames(1);
    EXPECT_GT(other->transform().position().y, 0);
}

}  // namespace
}  // namespace motiontest
