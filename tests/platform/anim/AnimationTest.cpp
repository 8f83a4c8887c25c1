/*
 * Plays clips through the Animation component and checks event order and counts, sampled poses,
 * fades and stops. A test builds its clip from scene text or in code, steps the engine in frames
 * of 1/64 s and then reads the transform, the clip state or the recorder. Since that step is exact
 * in binary, events at times such as 0.25 s fall exactly on a frame. The curve test works alone,
 * calling the evaluator without an engine.
 */
#include "AnimTestSupport.h"

#include "platform/anim/KeyCurve.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/Time.h"

#include <cstdio>

namespace animtest {
namespace {
using namespace engine;

// A 1 s clip with events at 0, 0.25 and 1 (Ping 0, 1, 2).
std::string pingClip(const char* wrap) {
    // The filled-in text has to fit the buffer: snprintf cuts off what does not, and the scene
    // text would then end in the middle of its JSON.
    char buf[1024];
    std::snprintf(buf, sizeof buf, R"([{"type": "AnimEventRecorder"}, {"type": "Animation", "fields": {
        "playAutomatically": false,
        "localClips": [{"name": "pings", "length": 1, "wrapMode": "%s", "events": [
          {"time": 0, "function": "Ping", "parameter": "int", "intParameter": 0},
          {"time": 0.25, "function": "Ping", "parameter": "int", "intParameter": 1},
          {"time": 1, "function": "Ping", "parameter": "int", "intParameter": 2}]}]}}])",
                  wrap);
    return buf;
}

struct EventCase {
    const char* label;
    const char* wrap;
    float speed;
    float startNormalized;
    float speedLater;  ///< from 0.5 s on (0: no change)
    float runFor;      ///< seconds of game time
    int counts[3];     ///< how often Ping 0, 1, 2 fired
};

// The counts follow from the clip time covered. At double speed 2.95 s cover 5.9 s of clip: time 0
// is met at 0 to 5 (6 times), 0.25 at 0.25 to 5.25 (6) and the end at 1 to 5 (5). Sped up to 3
// after 0.5 s, the clip covers 0.5 + 1 * 3 = 3.5 s, giving 4, 4 and 3. Ping-pong meets 0.25 at
// 0.25, 1.75 and 2.25 s, but its end just once, at 1 s.
const EventCase kEventCases[] = {
    {"once", "once", 1, 0, 0, 1.5f, {1, 1, 1}},
    {"loop, three passes", "loop", 1, 0, 0, 2.95f, {3, 3, 2}},
    {"loop at double speed", "loop", 2, 0, 0, 2.95f, {6, 6, 5}},
    {"loop at half speed", "loop", 0.5f, 0, 0, 2.95f, {2, 2, 1}},
    {"loop sped up mid-pass", "loop", 1, 0, 3, 1.5f, {4, 4, 3}},
    {"loop slowed to a halt", "loop", 1, 0, 0.0001f, 3, {1, 1, 0}},
    {"ping-pong: an event at a turn fires once", "pingPong", 1, 0, 0, 2.95f, {2, 3, 1}},
    {"once backward from the end", "once", -1, 1, 0, 1.5f, {1, 1, 1}},
};

TEST(ClipEvents, FireOncePerPassAtTheirTimes) {
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.label);
        Engine e;
        std::vector<GameObject*> roots;
        std::string err;
        ASSERT_TRUE(SceneLoader::loadText(e, std::string(R"({"objects": [{"name": "Clip", "components": )") + pingClip(c.wrap) + "}]}",
                                          "clip.json", roots, err))
            << err;
        e.adoptRoots(roots);
        auto* anim = roots[0]->getComponent<Animation>();
        auto* rec = roots[0]->getComponent<AnimEventRecorder>();
        AnimationState* s = anim->state("pings");
        ASSERT_NE(s, nullptr);
        // Speed and start time are set before Play, which keeps them. The backward case depends on
        // this: at speed -1 from time 0 it would have nothing left to play.
        s->setSpeed(c.speed);
        s->setNormalizedTime(c.startNormalized);
        anim->Play("pings");
        float t = 0;
        // The small margin keeps rounding from adding a frame: 1.5 s takes exactly 96 steps, while
        // 2.95 s is rounded up to 189.
        while (t < c.runFor - 1e-6f) {
            // Half a frame of tolerance picks out a single step, the one that begins at 0.5 s
            // after 32 frames.
            if (c.speedLater > 0 && std::abs(t - 0.5f) < kFrame / 2) s->setSpeed(c.speedLater);
            e.tick(kFrame);
            t += kFrame;
        }
        int counts[3] = {0, 0, 0};
        // The recorded number is used as an index, so the clip may only send 0, 1 or 2.
        for (int32_t p : rec->pings) ++counts[p];
        EXPECT_EQ(counts[0], c.counts[0]);
        EXPECT_EQ(counts[1], c.counts[1]);
        EXPECT_EQ(counts[2], c.counts[2]);
        if (c.speed < 0) {
            EXPECT_EQ(rec->pings, (std::vector<int32_t>{2, 1, 0})) << "met in reverse";
        }
    }
}

// The segment a curve remembers between samples is only a guess: a play head that moves
// on, jumps back or leaves the keys gets the same value as a fresh search.
TEST(KeyCurves, TheRememberedSegmentNeverChangesTheValue) {
    // Two keys share time 0.1, which makes the curve jump there from x = 1 to x = 2 and leaves a
    // segment of no length that a search has to get past.
    const std::vector<Vec3Key> keys = {{0, Vec3(0)}, {0.1f, Vec3(1, 0, 0)}, {0.1f, Vec3(2, 0, 0)},
                                       {0.5f, Vec3(0, 3, 0)}, {0.6f, Vec3(1, 1, 1)}, {1.5f, Vec3(-2, 0, 4)}};
    // The order matters because the carried segment goes from one sample to the next: the times
    // move forward, fall back from 1.4 to 0.02, pass the last key at 2, precede the first at -1
    // and then return.
    const float times[] = {0.05f, 0.1f, 0.3f, 0.55f, 0.58f, 1.4f, 0.02f, 2, -1, 0.5f, 0.6f, 0.7f, 0.3f};
    for (CurveInterpolation mode : {CurveInterpolation::Linear, CurveInterpolation::Smooth, CurveInterpolation::Constant}) {
        uint32_t carried = 0;
        for (float t : times) {
            Vec3 fromCarried = keycurve::evaluate(keys, mode, t, carried);
            // Six keys make segments 0 to 4, so the guesses from 5 up, and UINT32_MAX above all,
            // are out of range and still have to give the same value. The comparison is exact,
            // without a tolerance.
            for (uint32_t guess : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, UINT32_MAX}) {
                // The evaluator gets a copy to work on, so the failure message still shows the
                // guess that was tried.
                uint32_t g = guess;
                EXPECT_EQ(keycurve::evaluate(keys, mode, t, g), fromCarried)
                    << "mode " << static_cast<int>(mode) << ", time " << t << ", guess " << guess;
            }
        }
        uint32_t s = 0;
        EXPECT_EQ(keycurve::evaluate(keys, mode, 0.5f, s), Vec3(0, 3, 0)) << "a key's own time gives its value";
        EXPECT_EQ(keycurve::evaluate(keys, mode, 0.1f, s), Vec3(2, 0, 0)) << "the later of two keys at one time";
    }
    uint32_t s = 0;
    // 0.55 lies half way between the keys at 0.5 (x = 0) and 0.6 (x = 1), hence 0.5.
    EXPECT_NEAR(keycurve::evaluate(keys, CurveInterpolation::Linear, 0.55f, s).x, 0.5f, 1e-5f);
}

TEST_F(AnimTest, EventFiresInTheFrameThePlayHeadPassesIt) {
    GameObject* g = load(pingClip("loop"));
    auto* anim = g->getComponent<Animation>();
    auto* rec = g->getComponent<AnimEventRecorder>();
    anim->Play("pings");
    // This runs 83 frames, about 1.297 s, enough to pass the second pass's event at 1.25 s but not
    // its end.
    seconds(1.3f);
    ASSERT_EQ(rec->pings, (std::vector<int32_t>{0, 1, 2, 0, 1}));
    EXPECT_NEAR(rec->times[1], 0.25, 1e-9);
    EXPECT_NEAR(rec->times[2], 1.0, 1e-9);
    EXPECT_NEAR(rec->times[4], 1.25, 1e-9);
}

TEST_F(AnimTest, OneLongStepMeetsEveryPass) {
    GameObject* g = load(pingClip("loop"));
    auto* anim = g->getComponent<Animation>();
    auto* rec = g->getComponent<AnimEventRecorder>();
    anim->Play("pings");
    anim->advance(2.5f);  // more than the frame cap allows, straight to the component
    // At each loop point the event at the end of the old pass comes before the one at the start of
    // the new: 2 then 0 at 1 s and again at 2 s. The last half pass adds 0 and 1.
    EXPECT_EQ(rec->pings, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0, 1}));
}

// The level intro: a camera flight whose events stop the clip for a while, started by
// another component setting its speed.
class FlightHandler : public Component {
    GHOSTLINE_COMPONENT(FlightHandler, Component)
public:
    std::vector<int32_t> stops;
    // Speed 0 holds the clip at its first pose while it still counts as playing, so a later
    // setSpeed(1) is enough to start the flight.
    void Start() override { getComponent<Animation>()->state("cameraAnimation")->setSpeed(0); }
    void AnimationDelay(int32_t number) {
        stops.push_back(number);
        getComponent<Animation>()->state("cameraAnimation")->setSpeed(0);
        // The sequence runs on across later frames, so the event handler returns at once with the
        // clip already held.
        startSequence(Resume());
    }
    Sequence Resume() {
        co_await wait(2.5f);
        getComponent<Animation>()->state("cameraAnimation")->setSpeed(1);
    }
};
GHOSTLINE_REFLECT(FlightHandler, t) { t.op("AnimationDelay", &FlightHandler::AnimationDelay); }

// The camera covers 80 units in 8 s, or 10 a second, so the events at 2 and 4 s stop it at x = 20
// and x = 40. One frame moves it by about 0.16, which the tolerance of 0.2 allows for.
TEST_F(AnimTest, FlightHoldsAtItsEventsAndResumes) {
    GameObject* cam = load(R"([{"type": "Animation", "fields": {"localClips": [{"name": "cameraAnimation", "wrapMode": "once",
        "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 10, 0]}, {"time": 8, "value": [80, 10, 0]}]},
                   {"property": "localEulerAngles", "interpolation": "smooth",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 4, "value": [0, 90, 0]}, {"time": 8, "value": [0, 180, 0]}]}],
        "events": [{"time": 2, "function": "AnimationDelay", "parameter": "int", "intParameter": 0},
                   {"time": 4, "function": "AnimationDelay", "parameter": "int", "intParameter": 1}]}]}},
        {"type": "FlightHandler"}])", "IntroCamera");
    auto* anim = cam->getComponent<Animation>();
    auto* handler = cam->getComponent<FlightHandler>();
    seconds(1.5f);
    EXPECT_FLOAT_EQ(cam->transform().localPosition().x, 0) << "held at the start";
    anim->state("cameraAnimation")->setSpeed(1);
    seconds(2.5f);  // flies 2 s to the first event, then holds
    EXPECT_EQ(handler->stops, std::vector<int32_t>{0});
    EXPECT_NEAR(cam->transform().localPosition().x, 20, 0.2f);
    // By now the hold has lasted about 0.5 + 2 s, just up to its end, so the camera is still near
    // x = 20.
    seconds(2);
    EXPECT_NEAR(cam->transform().localPosition().x, 20, 0.2f);
    seconds(3);  // resumed after 2.5 s, reached the second event at clip time 4
    EXPECT_EQ(handler->stops, (std::vector<int32_t>{0, 1}));
    EXPECT_NEAR(cam->transform().localPosition().x, 40, 0.2f);
    EXPECT_NEAR(cam->transform().localEulerAngles().y, 90, 0.5f) << "smooth keys pass through their values";
    // About 1.5 s of the second hold and 4 s of flight remain, so 8 s leave room for the clip to
    // finish.
    seconds(8);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_NEAR(cam->transform().localPosition().x, 80, 1e-3f) << "a finished clip leaves its last pose";
    EXPECT_EQ(handler->stops.size(), 2u);
}

TEST_F(AnimTest, SprintClipPlaysBackwardFromItsEnd) {
    GameObject* weapon = load(R"([{"type": "Animation", "fields": {"playAutomatically": false, "localClips": [
        {"name": "RifleSprinting", "length": 0.5, "curves": [{"property": "localPosition",
         "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [1, 0, 0]}]}]}]}}])", "Rifle");
    auto* anim = weapon->getComponent<Animation>();
    AnimationState* s = anim->state("RifleSprinting");
    // Playing backward has to begin at the end. CrossFade keeps the time set here, and its fade is
    // far shorter than a frame, so the clip has full weight almost at once.
    s->setNormalizedTime(1);
    s->setSpeed(-1.5f);
    anim->CrossFade("RifleSprinting", 0.00025f);
    EXPECT_TRUE(anim->IsPlaying("RifleSprinting"));
    // At speed -1.5 the 0.5 s clip lasts a third of a second. Rounded to 11 frames, this step goes
    // back about 0.258 s and leaves x near 0.484, within the tolerance.
    seconds(1.0f / 6);  // half way back
    EXPECT_NEAR(weapon->transform().localPosition().x, 0.5f, 0.05f);
    seconds(0.25f);
    EXPECT_FALSE(anim->IsPlaying("RifleSprinting"));
    EXPECT_NEAR(weapon->transform().localPosition().x, 0, 1e-4f);
}

// Each clip holds one constant pose, x = 0 for A and x = 10 for B, so x divided by 10 reads
// directly as the weight of B.
const char* kTwoLoops = R"([{"type": "Animation", "fields": {"clip": "A", "localClips": [
    {"name": "A", "length": 1, "wrapMode": "loop", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
    {"name": "B", "length": 1, "wrapMode": "loop", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}]}}])";

TEST_F(AnimTest, CrossFadeBlendsAndStopsTheFadedClip) {
    GameObject* g = load(kTwoLoops);
    auto* anim = g->getComponent<Animation>();
    frames(1);
    EXPECT_TRUE(anim->IsPlaying("A")) << "played automatically";
    anim->CrossFade("B", 0.5f);
    seconds(0.25f);
    // Half of the 0.5 s fade has passed, so both clips weigh the same: 0.5 * 0 + 0.5 * 10 = 5.
    EXPECT_NEAR(g->transform().localPosition().x, 5, 1e-3f);
    EXPECT_TRUE(anim->IsPlaying("A"));
    seconds(0.25f);
    EXPECT_FALSE(anim->IsPlaying("A"));
    EXPECT_TRUE(anim->IsPlaying("B"));
    EXPECT_NEAR(g->transform().localPosition().x, 10, 1e-3f);
}

TEST_F(AnimTest, PlayStopAndRewind) {
    GameObject* g = load(kTwoLoops);
    auto* anim = g->getComponent<Animation>();
    seconds(0.5f);
    AnimationState* a = anim->state("A");
    EXPECT_NEAR(a->time(), 0.5f, 1e-6f);
    anim->Play("A");
    EXPECT_NEAR(a->time(), 0.5f, 1e-6f) << "playing again keeps its time";
    seconds(1);
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-5f) << "a looping clip counts on past 1";
    // Rewind moves only the play head: the clip goes on playing from time 0.
    anim->Rewind("A");
    EXPECT_FLOAT_EQ(a->time(), 0);
    EXPECT_TRUE(anim->isPlaying());
    anim->Play("B");
    EXPECT_FALSE(anim->IsPlaying("A")) << "Play stops the other clips of the layer";
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->state("B")->time(), 0);
    // An unknown name is no hard error: Play returns false and leaves a message in the engine log.
    EXPECT_FALSE(anim->Play("C"));
    EXPECT_TRUE(engine.log().contains("Animation on 'Thing' has no clip 'C'"));
}

TEST_F(AnimTest, ClipKeysAFloatFieldOfAComponent) {
    GameObject* cam = load(R"([{"type": "KickAmounts"}, {"type": "Animation", "fields": {"localClips": [
        {"name": "Kick", "fieldCurves": [{"component": "KickAmounts", "field": "pitch",
         "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": -1}]}]}]}}])");
    auto* kick = cam->getComponent<KickAmounts>();
    seconds(0.125f);
    // Half way to the key at 0.25 s the value is -0.5. The wide tolerance leaves room for a few
    // frames of offset, at 0.0625 a frame.
    EXPECT_NEAR(kick->pitch, -0.5f + 2 * kFrame, 0.1f);
    seconds(0.5f);
    // The clip states neither a length nor a wrap mode; it ends by itself and leaves the last
    // keyed value in the field.
    EXPECT_FLOAT_EQ(kick->pitch, -1);
    EXPECT_FALSE(cam->getComponent<Animation>()->isPlaying());
}

TEST_F(AnimTest, ClipsKeyDescendantsAndMissingOnesAreLogged) {
    GameObject* g = load(R"([{"type": "Animation", "fields": {"localClips": [{"name": "Swing", "length": 1,
        "curves": [{"path": "Arm", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]}}])", "Door");
    // The message is expected before a frame has run, so the missing path is found while loading,
    // not when the curve is first sampled. The clip still plays afterwards.
    EXPECT_TRUE(engine.log().contains("clip 'Swing' on 'Door' keys a missing object 'Arm'"));
    frames(2);
    EXPECT_TRUE(g->getComponent<Animation>()->isPlaying());
}

TEST_F(AnimTest, ClipAddedInCodePlays) {
    GameObject* g = engine.createObject("Box");
    auto* anim = g->addComponent<Animation>();
    AnimationClipData clip;
    clip.name = "Lift";
    // The empty path keys the object that carries the Animation itself. No length is set, yet the
    // clip has to run far enough to reach y = 1 after half a second.
    clip.curves.push_back({"", TransformProperty::LocalPosition, CurveInterpolation::Linear, {{0, Vec3(0)}, {1, Vec3(0, 2, 0)}}});
    ASSERT_NE(anim->AddClip(clip), nullptr);
    anim->Play("Lift");
    seconds(0.5f);
    EXPECT_NEAR(g->transform().localPosition().y, 1, 1e-3f);
}

}  // namespace
}  // namespace animtest
