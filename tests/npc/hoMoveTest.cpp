#include "NpcTestSupport.h"

#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <set>

namespace npctest {
namespace {
using namespace engine;
using game::hoMove;
using game::LoopType;
using game::MessageOptions;
using game::PathManager;
using game::TimeValue;

struct LoopCase {
    const char* label;
    LoopType loop;
    bool closed;
    std::vector<int> order;  ///< waypoints whose messages go out first, in order; empty: random
};

const LoopCase kLoops[] = {
    {"none", LoopType::none, false, {0, 1, 2, 3}},
    {"loop open", LoopType::loop, false, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
    {"loop closed", LoopType::loop, true, {0, 1, 2, 3, 0, 1, 2, 3, 0}},
    {"pingPong", LoopType::pingPong, false, {0, 1, 2, 3, 2, 1, 0, 1, 2}},
    {"random", LoopType::random, false, {}},
};

struct Outcome {
    std::vector<MessageRecorder::Call> calls;
    std::vector<int> order;
    Vec3 endPosition;
    bool tweenLeft;
};

class MoverTable : public NpcTest {
protected:
    /// Runs a mover on the square until `count` messages went out or 40 s passed.
    Outcome walk(const LoopCase& c, PathShape shape, TimeValue tv, std::vector<float> stops, size_t count) {
        PathManager* p = path("Path", kSquare);
        hoMove* m = mover("Mover", p);
        m->looptype = c.loop;
        m->closePath = c.closed;
        m->pathtype = shape;
        m->timeValue = tv;
        m->speed = tv == TimeValue::speed ? 10.0f : 3.0f;
        m->StopAtPoint = std::move(stops);
        m->onStart = true;
        reportEveryWaypoint(*m);
        const double start = now();
        engine.random().setSeed(1);  // both runs of a random case draw the same orders
        runUntil([&] { return recorder(*m).calls.size() >= count; }, 40);
        seconds(0.5);
        for (auto& c : recorder(*m).calls) c.time -= start;
        Outcome r{recorder(*m).calls, recorder(*m).reached(), m->transform().position(), static_cast<bool>(m->tween)};
        engine.Destroy(&m->gameObject());
        engine.Destroy(&p->gameObject());
        frames(1);
        return r;
    }
};

// Every loop type, straight and curved, speed- and time-based: the order in which
// waypoints send their messages, where the mover stands and what currentPoint says when
// they do, and that a stop delays everything after it by exactly its time.
TEST_F(MoverTable, OrderPositionsAndStops) {
    for (const LoopCase& c : kLoops)
        for (PathShape shape : {PathShape::Linear, PathShape::Curved})
            for (TimeValue tv : {TimeValue::speed, TimeValue::time}) {
                SCOPED_TRACE(std::string(c.label) + (shape == PathShape::Linear ? ", linear" : ", curved") +
                             (tv == TimeValue::speed ? ", speed-based" : ", time-based"));
                const size_t count = c.loop == LoopType::none ? 4 : 9;
                Outcome plain = walk(c, shape, tv, {}, count);
                Outcome stopped = walk(c, shape, tv, {0, 1, 0, 0}, count);

                ASSERT_EQ(plain.order.size(), count);
                if (!c.order.empty()) {
                    EXPECT_EQ(plain.order, c.order);
                } else {
                    // Each pass visits every waypoint once and starts where the last ended:
                    // n - 1 messages per pass, then the next pass's first is the last point.
                    EXPECT_EQ(plain.order[0], 0) << "the first pass starts where the mover stands";
                    for (size_t pass = 0; pass + 3 < plain.order.size(); pass += 3) {
                        std::set<int> seen(plain.order.begin() + static_cast<long>(pass),
                                           plain.order.begin() + static_cast<long>(pass + 4));
                        EXPECT_EQ(seen.size(), 4u) << "pass from message " << pass;
                    }
                }
                for (size_t k = 0; k < plain.calls.size(); ++k) {
                    const auto& call = plain.calls[k];
                    int w = plain.order[k];
                    EXPECT_EQ(call.currentPoint, w) << "message " << k;
                    // An open loop sends the first waypoint's messages again while it still
                    // stands on the last one; it jumps back when its first segment starts.
                    bool openRestart = c.loop == LoopType::loop && !c.closed && k >= 4 && w == 0;
                    expectNear(call.position, kSquare[static_cast<size_t>(openRestart ? 3 : w)]);
                }
                if (c.loop == LoopType::none) {
                    expectNear(plain.endPosition, kSquare[3]);
                    EXPECT_FALSE(plain.tweenLeft) << "a finished one-way path kills its tween";
                }

                ASSERT_EQ(stopped.order, plain.order) << "stops change the timing, not the order";
                int stopsBefore = 0;
                for (size_t k = 0; k < plain.calls.size(); ++k) {
                    EXPECT_NEAR(stopped.calls[k].time - plain.calls[k].time, stopsBefore * 1.0, kFrame / 2)
                        << "message " << k;
                    if (plain.order[k] == 1) ++stopsBefore;
                }
            }
}

// A patrol keeps its timetable over a long watch: at 7 units a second a segment ends part
// of the way through a frame, and what that frame had left goes on into the next segment
// (also across the closing part, the open loop's jump back and a new ping-pong or random
// pass, and after a stop). Each waypoint is reached within one frame of when the path's
// length and the stops say, for 100 laps.
TEST_F(NpcTest, LoopsStayOnTheirTimetable) {
    struct Case {
        const char* label;
        LoopType loop;
        bool closed;
    } cases[] = {{"loop closed", LoopType::loop, true},
                 {"loop open", LoopType::loop, false},
                 {"pingPong", LoopType::pingPong, false},
                 {"random", LoopType::random, false}};
    const float speed = 7;
    const float stopAt1 = 0.3f;
    for (const Case& c : cases) {
        for (bool withStop : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (withStop ? ", a stop at waypoint 1" : ""));
            PathManager* p = path("Path", kSquare);
            hoMove* m = mover("Mover", p);
            m->pathtype = PathShape::Linear;
            m->looptype = c.loop;
            m->closePath = c.closed;
            m->speed = speed;
            if (withStop) m->StopAtPoint = {0, stopAt1, 0, 0};
            reportEveryWaypoint(*m);
            m->onStart = true;
            const size_t arrivals = 100 * kSquare.size() + 1;
            runUntil([&] { return recorder(*m).calls.size() >= arrivals; }, 100 * 60.0 / speed + 10);
            const auto& calls = recorder(*m).calls;
            const std::vector<int> order = recorder(*m).reached();
            ASSERT_GE(order.size(), arrivals);
            double due = calls[0].time;
            double worst = 0;
            for (size_t k = 1; k < order.size(); ++k) {
                const bool jumpBack = c.loop == LoopType::loop && !c.closed && order[k] == 0;
                if (withStop && order[k - 1] == 1) due += stopAt1;
                if (!jumpBack) due += glm::length(kSquare[order[k]] - kSquare[order[k - 1]]) / speed;
                worst = std::max(worst, std::fabs(calls[k].time - due));
            }
            EXPECT_LE(worst, kFrame + 1e-4);
            engine.Destroy(&m->gameObject());
            engine.Destroy(&p->gameObject());
            frames(1);
        }
    }
}

// A segment of the square takes 1 s at 10 units a second, and a time-based mover spends
// its time over the whole path (3 s for three equal segments): going segment by segment
// loses no time at the waypoints.
TEST_F(NpcTest, SegmentTiming) {
    for (TimeValue tv : {TimeValue::speed, TimeValue::time}) {
        SCOPED_TRACE(tv == TimeValue::speed ? "speed-based" : "time-based");
        hoMove* m = mover("Mover", path("Path", kSquare));
        m->pathtype = PathShape::Linear;
        m->looptype = LoopType::none;
        m->timeValue = tv;
        m->speed = tv == TimeValue::speed ? 10.0f : 3.0f;
        reportEveryWaypoint(*m);
        m->onStart = true;
        runUntil([&] { return recorder(*m).calls.size() == 4; }, 10);
        const auto& calls = recorder(*m).calls;
        ASSERT_EQ(calls.size(), 4u);
        for (size_t k = 1; k < calls.size(); ++k) EXPECT_NEAR(calls[k].time - calls[k - 1].time, 1.0, 1e-6);
    }
}

// The argument of each slot goes by its type; empty names are skipped, unhandled names
// ignored, and the slots of one waypoint go out in order before its stop.
TEST_F(NpcTest, WaypointMessagesCarryEachArgumentType) {
    hoMove* m = mover("Mover", path("Path", kLine));
    m->looptype = LoopType::none;
    GameObject* target = engine.createObject("Target");
    MessageOptions at0;
    using VT = MessageOptions::ValueType;
    struct Slot {
        const char* name;
        VT type;
    };
    for (Slot s : {Slot{"Plain", VT::None}, Slot{"Obj", VT::Object}, Slot{"", VT::Text}, Slot{"Txt", VT::Text},
                   Slot{"NobodyHasThis", VT::None}, Slot{"Reached", VT::Numeric}, Slot{"Vec2Arg", VT::Vector2},
                   Slot{"Vec3Arg", VT::Vector3}, Slot{"Obj", VT::Object}}) {
        at0.AddMessageToOption();
        at0.message.back() = s.name;
        at0.type.back() = s.type;
    }
    at0.obj[1] = target;
    at0.text[2] = "skipped";
    at0.text[3] = "hello";
    at0.num[5] = 7;
    at0.vect2[6] = {1, 2};
    at0.vect3[7] = {3, 4, 5};
    // obj[8] stays empty: the receiver gets no object.
    m->_messages = {at0};  // fewer records than waypoints: StartMove pads them
    m->StartMove();
    EXPECT_EQ(m->_messages.size(), 2u);
    std::vector<std::string> got;
    for (auto& c : recorder(*m).calls) got.push_back(c.text);
    EXPECT_EQ(got, (std::vector<std::string>{"Plain", "Obj:Target", "Txt:hello", "Reached:7", "Vec2:1,2", "Vec3:3,4,5",
                                             "Obj:null"}));
    EXPECT_FALSE(Engine::current().log().contains("NobodyHasThis"));
}

// A record list that does not match the waypoints one to one sends nothing; a record
// whose lists disagree in length is refused when the scene file loads.
TEST_F(NpcTest, MismatchedMessageRecords) {
    hoMove* m = mover("Mover", path("Path", kLine));
    reportEveryWaypoint(*m);
    m->_messages.push_back(m->_messages[0]);  // three records, two waypoints: StartMove trims
    m->StartMove();
    EXPECT_EQ(m->_messages.size(), 2u);
    EXPECT_EQ(recorder(*m).reached(), std::vector<int>{0});

    std::string error;
    std::vector<GameObject*> roots;
    bool ok = SceneLoader::loadText(engine, R"({"objects": [{"name": "M", "components": [{"type": "hoMove",
        "fields": {"_messages": [{"message": ["Plain", "Txt"], "type": ["None"], "obj": [null, null],
        "text": ["", "x"], "num": [0, 0], "vect2": [[0, 0], [0, 0]], "vect3": [[0, 0, 0], [0, 0, 0]]}]}}]}]})",
                                    "mover.json", roots, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("_messages[0].type: 1 element for 2 messages"), std::string::npos) << error;
    EXPECT_NE(error.find("hoMove"), std::string::npos) << error;
    error.clear();
    ok = SceneLoader::loadText(engine, R"({"objects": [{"name": "M", "components": [{"type": "hoMove",
        "fields": {"speed": 0}}]}]})", "mover.json", roots, error);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("speed: must be above 0"), std::string::npos) << error;
}

// StopAtPoint shorter than the path is padded with zeros; a longer one is kept as it is.
TEST_F(NpcTest, StopListSizedAtStart) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->StopAtPoint = {2};
    m->StartMove();
    EXPECT_EQ(m->StopAtPoint, (std::vector<float>{2, 0, 0, 0}));
    hoMove* n = mover("Other", path("Path2", kLine));
    n->StopAtPoint = {1, 2, 3};
    n->StartMove();
    EXPECT_EQ(n->StopAtPoint, (std::vector<float>{1, 2, 3}));
}

// ChangeSpeed in the middle of a segment changes the pace at once: twice the speed
// doubles a speed-based mover's pace and halves a time-based one's.
TEST_F(NpcTest, ChangeSpeedMidSegment) {
    struct Case {
        TimeValue tv;
        float speed, changeTo;
        double arrival;  ///< seconds after the change at which the mover reaches the end
    } cases[] = {
        {TimeValue::speed, 5, 10, 0.5},  // 5 of 10 units left at 10 units/s
        {TimeValue::time, 2, 4, 2.0},    // half the path left, the path now takes 4 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tv == TimeValue::speed ? "speed-based" : "time-based");
        hoMove* m = mover("Mover", path("Path", kLine));
        m->pathtype = PathShape::Linear;
        m->looptype = LoopType::none;
        m->timeValue = c.tv;
        m->speed = c.speed;
        m->StartMove();
        seconds(1);
        expectNear(m->transform().position(), {5, 0, 0}, 0.2f);
        m->ChangeSpeed(c.changeTo);
        EXPECT_EQ(m->speed, c.changeTo);
        EXPECT_EQ(m->originSpeed, c.speed) << "the tween keeps its build speed; its clock changes";
        double changedAt = now();
        ASSERT_TRUE(runUntil([&] { return glm::length(m->transform().position() - kLine[1]) < 1e-3f; }, 5));
        EXPECT_NEAR(now() - changedAt, c.arrival, 2 * kFrame);
    }
    // Zero or negative speeds are refused with a line.
    hoMove* m = mover("Refuser", path("Path", kLine));
    m->ChangeSpeed(0);
    EXPECT_EQ(m->speed, 5);
    EXPECT_TRUE(engine.log().contains("Refuser: ChangeSpeed needs a speed above 0, got 0.000000."));
}

// A rebuilt pass keeps a changed speed: the tween is built with the start speed and then
// scaled to the current one.
TEST_F(NpcTest, ChangedSpeedSurvivesANewPass) {
    hoMove* m = mover("Mover", path("Path", kLine));
    m->pathtype = PathShape::Linear;
    m->looptype = LoopType::pingPong;
    m->speed = 10;
    reportEveryWaypoint(*m);
    m->StartMove();
    m->ChangeSpeed(20);
    runUntil([&] { return recorder(*m).calls.size() == 3; }, 5);
    const auto& calls = recorder(*m).calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[2].time - calls[1].time, 0.5, 1e-6) << "the backward pass also runs at 20";
}

// Pause holds a segment where it is; Resume goes on from there.
TEST_F(NpcTest, PauseAndResumeMidSegment) {
    hoMove* m = mover("Mover", path("Path", kLine));
    m->pathtype = PathShape::Linear;
    m->speed = 10;
    m->StartMove();
    seconds(0.5);
    m->Pause();
    Vec3 held = m->transform().position();
    EXPECT_TRUE(m->waiting);
    seconds(2);
    expectNear(m->transform().position(), held);
    m->Resume();
    EXPECT_FALSE(m->waiting);
    seconds(0.25);
    EXPECT_GT(m->transform().position().x, held.x + 1);
}

// Pause during a stop ends the stop; the next segment starts right after Resume.
TEST_F(NpcTest, PauseDuringAStopEndsIt) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->pathtype = PathShape::Linear;
    m->speed = 10;
    m->StopAtPoint = {10};  // ten seconds at the first waypoint
    m->StartMove();
    seconds(1);
    expectNear(m->transform().position(), kSquare[0]);
    m->Pause();
    seconds(1);
    expectNear(m->transform().position(), kSquare[0]);
    m->Resume();
    seconds(0.5);
    EXPECT_GT(m->transform().position().x, 3) << "walking again long before the ten seconds";
}

// Resume without a Pause during the first stop neither ends the stop nor sets the whole
// path running.
TEST_F(NpcTest, ResumeDuringTheFirstStop) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->pathtype = PathShape::Linear;
    m->StopAtPoint = {2};
    m->StartMove();
    seconds(0.5);
    m->Resume();
    seconds(1);
    expectNear(m->transform().position(), kSquare[0]);
    seconds(1);
    EXPECT_GT(m->transform().position().x, 0.5f);
}

// Stop during a stop ends the mover for good; currentPoint is kept, and a new StartMove
// begins again from there.
TEST_F(NpcTest, StopDuringAStop) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->pathtype = PathShape::Linear;
    m->speed = 10;
    m->StopAtPoint = {0, 3};
    reportEveryWaypoint(*m);
    m->StartMove();
    seconds(1.5);
    EXPECT_EQ(m->currentPoint, 1);
    m->Stop();
    EXPECT_FALSE(m->tween);
    seconds(5);
    expectNear(m->transform().position(), kSquare[1]);
    EXPECT_EQ(m->currentPoint, 1);
    EXPECT_EQ(recorder(*m).reached(), (std::vector<int>{0, 1}));
    m->StartMove();
    frames(1);
    expectNear(m->transform().position(), kSquare[1]);
    EXPECT_EQ(recorder(*m).reached(), (std::vector<int>{0, 1, 1})) << "the walk begins with its first segment";
}

// Reset at the last waypoint of a finished one-way path puts the mover back on the first
// waypoint (height offset included) without starting it.
TEST_F(NpcTest, ResetAtTheLastWaypoint) {
    hoMove* m = mover("Mover", path("Path", kLine));
    m->looptype = LoopType::none;
    m->sizeToAdd = 0.5f;
    m->speed = 20;
    m->StartMove();
    seconds(1);
    expectNear(m->transform().position(), kLine[1] + Vec3(0, 0.5f, 0));
    EXPECT_EQ(m->currentPoint, 1);
    m->Reset();
    EXPECT_EQ(m->currentPoint, 0);
    expectNear(m->transform().position(), kLine[0] + Vec3(0, 0.5f, 0));
    seconds(1);
    expectNear(m->transform().position(), kLine[0] + Vec3(0, 0.5f, 0));
}

// SetPath during a stop drops the old path and follows the new one from its start.
TEST_F(NpcTest, SetPathDuringAStop) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->pathtype = PathShape::Linear;
    m->looptype = LoopType::none;
    m->speed = 10;
    m->StopAtPoint = {0, 5};
    m->StartMove();
    seconds(1.5);
    expectNear(m->transform().position(), kSquare[1]);
    PathManager* other = path("Other", {{0, 0, 50}, {10, 0, 50}});
    m->SetPath(other);
    EXPECT_EQ(m->pathContainer.get(), other);
    EXPECT_EQ(m->waypoints.size(), 2u);
    EXPECT_EQ(m->currentPoint, 0);
    expectNear(m->transform().position(), {0, 0, 50});
    seconds(0.5);
    expectNear(m->transform().position(), {5, 0, 50}, 0.2f);
    seconds(1);
    expectNear(m->transform().position(), {10, 0, 50});
}

}  // namespace
}  // namespace npctest
