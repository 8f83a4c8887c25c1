/*
 * Checks tweens that move an object along a list of points, mostly a right-angled corner whose
 * lengths make arrival times easy to work out. The tests step an engine by hand in frames of 1/64
 * s and compare position, heading, callbacks and completion with the expected values. Paths are
 * played whole or one segment at a time; for segments the tween is kept with auto-kill off, so
 * that the same handle can start the next one. The last tests drive it from a sequence that awaits
 * each segment, with the tween paused or killed while it waits.
 */
#include "MotionTestSupport.h"

#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sequence.h"

namespace motiontest {
namespace {
using namespace engine;

const std::vector<Vec3> kCorner = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};  // 20 units, 10 per leg

// The tolerance is far below one frame's travel in the timing cases (5 units/s is 0.078 a frame),
// so a mover that merely passes by a point does not match.
bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-3f; }

// The ways to stop a path for a while: through its own handle, through all tweens of its object,
// or by stopping the game clock.
enum class Hold { None, PauseTween, PauseByObject, GameTimeScaleZero };

struct TimingCase {
    const char* label;
    bool speedBased;
    float arg;          ///< units per second or seconds
    float tweenScale;   ///< the tween's own time scale
    float globalScale;  ///< the tween system's
    float gameScale;    ///< the game's time scale
    Hold hold;          ///< held for 1 s from 1 s in
    float midAt, endAt; ///< real seconds at which point 1 and the end are reached
};

// The speed of 5 and the duration of 4 s both mean 5 units/s on the 20 unit path, hence 2 s and 4
// s. A scale divides these times (0.5 gives 4 and 8), and a hold of 1 s before the middle point
// adds 1 to both.
const TimingCase kTiming[] = {
    {"speed", true, 5, 1, 1, 1, Hold::None, 2, 4},
    {"duration", false, 4, 1, 1, 1, Hold::None, 2, 4},
    {"speed, tween time scale 2", true, 5, 2, 1, 1, Hold::None, 1, 2},
    {"duration, tween time scale 0.5", false, 4, 0.5f, 1, 1, Hold::None, 4, 8},
    {"speed, global time scale 0.5", true, 5, 1, 0.5f, 1, Hold::None, 4, 8},
    {"duration, game time scale 2", false, 4, 1, 1, 2, Hold::None, 1, 2},
    {"speed, paused for 1 s", true, 5, 1, 1, 1, Hold::PauseTween, 3, 5},
    {"duration, object's tweens paused for 1 s", false, 4, 1, 1, 1, Hold::PauseByObject, 3, 5},
    {"speed, game time scale 0 for 1 s", true, 5, 1, 1, 1, Hold::GameTimeScaleZero, 3, 5},
};

// A path tween played whole and played one segment after the other reaches its middle
// point and its end at the same times, under every clock and hold.
TEST(PathTween, TimingWholeAndBySegments) {
    for (const TimingCase& c : kTiming) {
        for (bool bySegments : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (bySegments ? ", by segments" : ", whole"));
            Engine e;
            GameObject* g = e.createObject("mover");
            PathOptions o;
            o.shape = PathShape::Linear;
            Tween tw = e.subsystem<TweenSystem>().path(g->transform(), kCorner, c.arg, o);
            tw.setSpeedBased(c.speedBased).setEase(Ease::Linear).setTimeScale(c.tweenScale).setAutoKill(false);
            e.subsystem<TweenSystem>().setTimeScale(c.globalScale);
            e.time().timeScale = c.gameScale;
            // The whole run starts by itself; here it is stopped first and only the first leg is
            // started.
            if (bySegments) tw.pause().playSegment(0, 1);
            double t = 0, midAt = -1, endAt = -1;
            bool secondStarted = false;
            // The limit of 20 s ends the loop if the end is never reached; endAt then stays -1 and
            // fails its check. The slowest case needs 8 s.
            while (t < 20 && endAt < 0) {
                // Holds the 64 frames that begin at t = 1 up to just before 2. Here t counts real
                // time, so it runs on while the tween or the game stands still.
                bool holding = c.hold != Hold::None && t >= 1 - 1e-9 && t < 2 - 1e-9;
                switch (c.hold) {
                    case Hold::None: break;
                    case Hold::PauseTween: holding ? (void)tw.pause() : (void)tw.play(); break;
                    case Hold::PauseByObject: holding ? (void)Tweens::pause(*g) : (void)Tweens::play(*g); break;
                    case Hold::GameTimeScaleZero: e.time().timeScale = holding ? 0 : c.gameScale; break;
                }
                e.tick(kFrame);
                t += kFrame;
                Vec3 p = g->transform().position();
                if (midAt < 0 && near(p, kCorner[1])) midAt = t;
                // The second leg starts in the very iteration that saw the first one end, so no
                // frame is lost between them. The flag keeps it from being restarted in each later
                // frame.
                if (bySegments && midAt >= 0 && !secondStarted) {
                    EXPECT_TRUE(tw.isComplete());
                    EXPECT_FALSE(tw.isPlaying()) << "a finished segment pauses the tween";
                    tw.playSegment(1, 2);
                    secondStarted = true;
                }
                if (near(p, kCorner[2])) endAt = t;
            }
            // Half a frame of tolerance means the point must be reached in exactly the expected
            // frame.
            EXPECT_NEAR(midAt, c.midAt, kFrame * 0.5);
            EXPECT_NEAR(endAt, c.endAt, kFrame * 0.5);
            EXPECT_TRUE(tw.isComplete());
            EXPECT_TRUE(tw.isActive()) << "auto-kill off keeps the tween";
        }
    }
}

// The object begins far off the path, and the first check comes before any frame has run, so the
// jump must be made by playSegment itself.
TEST_F(MotionTest, SegmentStartPutsTheObjectOnItsFirstPointAtOnce) {
    GameObject* g = object("mover", {50, 50, 50});
    PathOptions o;
    o.shape = PathShape::Linear;
    Tween tw = Tweens::path(g->transform(), kCorner, 5, o).setSpeedBased().setAutoKill(false).pause();
    tw.playSegment(1, 2);
    expectNear(g->transform().position(), kCorner[1]);
    seconds(1);
    expectNear(g->transform().position(), {10, 0, 5});
    // -1 as the start is the path's very first point.
    tw.playSegment(-1, 1);
    expectNear(g->transform().position(), kCorner[0]);
    seconds(2);
    expectNear(g->transform().position(), kCorner[1]);
    EXPECT_TRUE(tw.isComplete());
    seconds(1);
    expectNear(g->transform().position(), kCorner[1]);  // holds at the segment's end
    tw.play();  // does not run past a finished segment
    seconds(1);
    expectNear(g->transform().position(), kCorner[1]);
}

// A part ends part-way through a frame: the tween keeps what that frame had left over,
// and the next part can start that far in.
TEST_F(MotionTest, APartsOvershootLeadsIntoTheNext) {
    GameObject* g = object("mover");
    PathOptions o;
    o.shape = PathShape::Linear;
    Tween tw = Tweens::path(g->transform(), kCorner, 3, o).setSpeedBased().setAutoKill(false).pause();
    EXPECT_EQ(tw.overshoot(), 0.0f);
    tw.playSegment(0, 1);  // 10 units at 3 u/s: 213.3 frames
    const float legTime = 10.0f / 3;
    // 10/3 s is 213.33 frames, so the part ends in frame 214, at 3.34375 s, with about 0.0104 s
    // left over.
    const int framesToEnd = static_cast<int>(std::ceil(legTime / kFrame));
    frames(framesToEnd - 1);
    EXPECT_FALSE(tw.isComplete());
    frames(1);
    ASSERT_TRUE(tw.isComplete());
    const float left = framesToEnd * kFrame - legTime;
    EXPECT_NEAR(tw.overshoot(), left, 1e-4f);
    // The third argument is the time to start in: 0.0104 s at 3 units/s puts the object 0.031
    // units past the corner at once.
    tw.playSegment(1, 2, tw.overshoot());
    expectNear(g->transform().position(), kCorner[1] + (kCorner[2] - kCorner[1]) * (left * 3 / 10));
    tw.playSegment(1, 2);  // a new part resets what was left over
    EXPECT_EQ(tw.overshoot(), 0.0f);
    expectNear(g->transform().position(), kCorner[1]);
}

TEST_F(MotionTest, ClosedPathRunsBackToItsFirstPoint) {
    GameObject* g = object("mover");
    PathOptions o;
    o.shape = PathShape::Linear;
    o.closed = true;
    // 10 + 10 + sqrt(200) units at 5 u/s.
    Tween tw = Tweens::path(g->transform(), kCorner, 5, o).setSpeedBased().setAutoKill(false).pause();
    // As an end, -1 means the first point again, reached over the closing leg from point 2.
    tw.playSegment(2, -1);
    expectNear(g->transform().position(), kCorner[2]);
    // The leg takes about 2.83 s, and seconds() rounds to whole frames; the two extra frames make
    // sure the end is passed.
    seconds(std::sqrt(200.0f) / 5 + 2 * kFrame);
    EXPECT_TRUE(tw.isComplete());
    expectNear(g->transform().position(), kCorner[0]);
}

TEST_F(MotionTest, CurvedPathPassesThroughItsPointsAtAnEvenSpeed) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 2, 10}};
    GameObject* g = object("mover");
    Tween tw = Tweens::path(g->transform(), pts, 4, {}).setSpeedBased().setAutoKill(false);
    Vec3 last = g->transform().position();
    float minStep = 1e9f, maxStep = 0;
    // Runs until the tween finishes; with auto-kill off the handle can still play the segments
    // further down.
    while (tw.isPlaying()) {
        frames(1);
        Vec3 p = g->transform().position();
        if (tw.isPlaying()) {  // the last frame stops short at the end
            float step = glm::length(p - last);
            minStep = std::min(minStep, step);
            maxStep = std::max(maxStep, step);
        }
        last = p;
    }
    // At 4 units/s each frame should cover 0.0625 units; the slowest and the fastest step may both
    // be off by 3%, in bends as well.
    EXPECT_NEAR(minStep, 4 * kFrame, 4 * kFrame * 0.03f);
    EXPECT_NEAR(maxStep, 4 * kFrame, 4 * kFrame * 0.03f);
    expectNear(g->transform().position(), pts.back());
    for (int32_t i = 1; i < 4; ++i) {
        // complete() jumps to the end of the segment without a frame being run, so each inner
        // point is checked directly.
        tw.playSegment(0, i).complete();
        expectNear(g->transform().position(), pts[static_cast<size_t>(i)]);
    }
}

TEST_F(MotionTest, EasedPathSegmentsEndExactlyOnTheirPoints) {
    GameObject* g = object("mover");
    PathOptions o;
    o.shape = PathShape::Linear;
    Tween tw = Tweens::path(g->transform(), kCorner, 4, o).setEase(Ease::InOutQuad).setAutoKill(false).pause();
    tw.playSegment(0, 1);
    seconds(1);
    // The ease spans the whole 4 s path and does not start afresh for a segment: 1 s is a quarter
    // of the time, which gives 2.5 units. An ease over the first leg alone would give 5.
    EXPECT_NEAR(g->transform().position().x, 20 * 0.125f, 1e-3f);  // InOutQuad(1/4) of the 20 units
    seconds(1.5f);
    EXPECT_TRUE(tw.isComplete());
    expectNear(g->transform().position(), kCorner[1]);
}

// Locking the height also flattens the heading, as the object then faces along the way it really
// moves.
TEST_F(MotionTest, OrientsAlongThePathWithLockedAxes) {
    const std::vector<Vec3> rising = {{0, 0, 0}, {10, 10, 0}, {10, 10, 10}};
    struct Case {
        const char* label;
        AxisSet lockRotation, lockPosition;
        Vec3 forwardOnFirstLeg;
        float height;  ///< y halfway along the first leg
    } cases[] = {
        {"free", AxisSet::none(), AxisSet::none(), glm::normalize(Vec3(1, 1, 0)), 5},
        {"pitch locked", AxisSet::X(), AxisSet::none(), Vec3(1, 0, 0), 5},
        {"height locked", AxisSet::none(), AxisSet::Y(), Vec3(1, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine e;
        GameObject* g = e.createObject("guard");
        PathOptions o;
        o.shape = PathShape::Linear;
        o.orientToPath = true;
        o.lockRotation = c.lockRotation;
        o.lockPosition = c.lockPosition;
        float firstLeg = std::sqrt(200.0f);
        Tween tw = Tweens::path(g->transform(), rising, 1, o).setSpeedBased().setEase(Ease::Linear);
        // Half of the 14.14 unit leg at 1 unit/s, cut to whole frames: 452 frames leave y at 4.99,
        // within the tolerance below.
        for (int i = 0; i < static_cast<int>(firstLeg / 2 / kFrame); ++i) e.tick(kFrame);
        expectNear(g->transform().forward(), c.forwardOnFirstLeg);
        EXPECT_NEAR(g->transform().position().y, c.height, 0.05f);
        // Goes on to about 5 units into the second leg, still short of the end, so the tween must
        // be active.
        for (int i = 0; i < static_cast<int>((firstLeg / 2 + 5) / kFrame); ++i) e.tick(kFrame);
        expectNear(g->transform().forward(), {0, 0, 1});  // second leg runs along +z
        EXPECT_TRUE(tw.isActive());
    }
}

TEST_F(MotionTest, LookAheadAimsAtAPointFurtherAlong) {
    GameObject* g = object("mover");
    PathOptions o;
    o.shape = PathShape::Linear;
    o.orientToPath = true;
    o.lookAhead = 0.5f;  // from the start: 10 units on, the corner
    Tween tw = Tweens::path(g->transform(), kCorner, 20, o).setSpeedBased().pause();
    // The path takes 1 s at this speed. The object is at (5, 0, 0) and the aim point 15 units
    // along, which gives the direction (5, 0, 5).
    tw.goTo(0.25f);  // 5 units in: looking at (10, 0, 5)
    expectNear(g->transform().forward(), glm::normalize(Vec3(5, 0, 5)));
}

TEST_F(MotionTest, LocalPathMovesRelativeToTheParent) {
    GameObject* parent = object("car", {100, 0, 0});
    GameObject* g = object("seat");
    g->transform().setParent(&parent->transform(), false);
    PathOptions o;
    o.shape = PathShape::Linear;
    o.local = true;
    Tweens::path(g->transform(), kCorner, 10, o).setSpeedBased();
    seconds(1);
    // The points count from the parent: the corner is 10 in local space and 110 in the world.
    expectNear(g->transform().localPosition(), {10, 0, 0});
    expectNear(g->transform().position(), {110, 0, 0});
}

TEST_F(MotionTest, WaypointCallbacksNameEachPointReached) {
    for (bool closed : {false, true}) {
        Engine e;
        GameObject* g = e.createObject("mover");
        auto* rec = g->addComponent<MotionRecorder>();
        PathOptions o;
        o.shape = PathShape::Linear;
        o.closed = closed;
        // The callbacks are given by operation name and land on the recorder, which sits on the
        // moving object.
        Tweens::path(g->transform(), kCorner, 10, o).setSpeedBased().setOnWaypoint("Reached").setOnComplete("Done");
        // 6 s is ample for the closed path too, which is 34.14 units long and takes about 3.4 s.
        for (int i = 0; i < 6 * 64; ++i) e.tick(kFrame);
        // The starting point is not reported when the path begins; only a closed path names point
        // 0, on its return. The last point is reported before completion.
        std::vector<std::string> expected = {"Reached:1", "Reached:2"};
        if (closed) expected.push_back("Reached:0");
        expected.push_back("Done");
        EXPECT_EQ(rec->calls, expected) << (closed ? "closed" : "open");
        EXPECT_NEAR(rec->times[0], 1.0, kFrame);
        EXPECT_NEAR(rec->times[1], 2.0, kFrame);
    }
}

TEST_F(MotionTest, IncrementalLoopsCarryThePathOn) {
    GameObject* g = object("mover");
    PathOptions o;
    o.shape = PathShape::Linear;
    // Each loop starts where the one before ended: 1.5 loops give 15 and all three give 30. The
    // tween is then killed, as auto-kill was left on.
    Tween tw = Tweens::path(g->transform(), {{0, 0, 0}, {10, 0, 0}}, 1, o).setEase(Ease::Linear)
                   .setLoops(3, TweenLoop::Incremental);
    seconds(1.5f);
    expectNear(g->transform().position(), {15, 0, 0});
    seconds(2);
    expectNear(g->transform().position(), {30, 0, 0});
    EXPECT_FALSE(tw.isActive());
}

TEST_F(MotionTest, PathNeedsTwoPoints) {
    GameObject* g = object("lonely");
    // A path that is too short gives a logged message and an inactive handle, not a failure.
    Tween tw = Tweens::path(g->transform(), {{1, 2, 3}}, 1);
    EXPECT_FALSE(tw.isActive());
    EXPECT_TRUE(engine.log().contains("path tween on 'lonely' needs at least two points, got 1"));
    tw.playSegment(0, 1).play();  // harmless on an inactive handle
}

// The way a waypoint walker drives a path: one segment at a time from a sequence, each
// awaited; pausing all the object's tweens holds the walk mid-segment.
class SegmentWalker : public Component {
    GHOSTLINE_COMPONENT(SegmentWalker, Component)
public:
    Tween tween;
    std::vector<double> arrivals;
    // Plays both legs of the corner on the one tween and notes the game time after each wait. A
    // wait ends on completion and also when the tween is killed, so an arrival does not prove that
    // the point was reached.
    Sequence Walk() {
        for (int32_t i = 0; i + 1 < 3; ++i) {
            tween.play();
            tween.playSegment(i, i + 1);
            co_await tween.waitForCompletion();
            arrivals.push_back(Time::time());
        }
    }
    void Start() override {
        PathOptions o;
        o.shape = PathShape::Linear;
        // Created paused so that nothing moves until Walk starts the first segment, and kept after
        // it ends because the second segment uses the same tween.
        tween = Tweens::path(transform(), kCorner, 10, o).setSpeedBased().setAutoKill(false).pause();
        startSequence(Walk(), "walk");
    }
};
GHOSTLINE_REFLECT(SegmentWalker, t) {}

TEST_F(MotionTest, SequenceAwaitsEachSegment) {
    GameObject* g = object("walker");
    auto* w = g->addComponent<SegmentWalker>();
    seconds(0.5f);
    Tweens::pause(*g);
    seconds(1);  // held: the first segment would have ended meanwhile
    EXPECT_TRUE(w->arrivals.empty());
    // Half of the first leg was done before the hold. The wider tolerance allows for a frame of
    // delay at the start, which is 0.16 units at this speed.
    expectNear(g->transform().position(), {5, 0, 0}, 0.2f);
    Tweens::play(*g);
    seconds(3);
    ASSERT_EQ(w->arrivals.size(), 2u);
    // The awaiting sequence resumes in the frame after a segment ends.
    EXPECT_NEAR(w->arrivals[0], 2.0, 2 * kFrame);
    // 1 s a leg plus the 1 s hold gives 2 and 3. One more frame is allowed here because the delay
    // of each wait adds up.
    EXPECT_NEAR(w->arrivals[1], 3.0, 3 * kFrame);
    expectNear(g->transform().position(), kCorner[2]);
}

TEST_F(MotionTest, KilledTweenReleasesItsWaiter) {
    GameObject* g = object("walker");
    auto* w = g->addComponent<SegmentWalker>();
    seconds(0.25f);
    // Killed a quarter of the way along the first leg. The first wait is released, and the second
    // segment is then asked of a dead tween, whose wait must end as well.
    Tweens::kill(*g);
    frames(3);
    // Both remaining waits end at once: a killed tween never keeps its waiter.
    EXPECT_EQ(w->arrivals.size(), 2u);
}

}  // namespace
}  // namespace motiontest
