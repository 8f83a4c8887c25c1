// Counts heap allocations while Animators and Animations run: their steps must not allocate.
#include "AnimTestSupport.h"

#include "platform/scene/GameObject.h"

#include "AllocationCounter.h"

namespace animtest {
namespace {
using namespace engine;

/// Counts its hooks without keeping anything.
class HookCounter : public StateMachineBehaviour {
    GHOSTLINE_COMPONENT(HookCounter, engine::StateMachineBehaviour)
public:
    // The single count covers enter, update and exit hooks of each state, so the closing check
    // needs no breakdown.
    int32_t hooks = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++hooks; }
    // The comparison adds 1 for a time of zero or more and 0 for a negative or NaN time, so an
    // update with a bad state time goes uncounted.
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { hooks += s.normalizedTime >= 0; }
    void OnStateExit(Animator&, const AnimatorStateInfo&) override { ++hooks; }
};
GHOSTLINE_REFLECT(HookCounter, t) {}

TEST_F(AnimTest, SteppingAnimatorsAndClipsDoesNotAllocate) {
    if (!testsupport::AllocationCounter::available()) GTEST_SKIP() << "the address sanitizer owns operator new";
    const std::string animator = R"([{"type": "Animator", "fields": {"controllerData": {
        "parameters": [{"name": "walk", "type": "bool"}, {"name": "hit", "type": "trigger"}],
        "states": [{"name": "idle", "clip": "Idle"}, {"name": "walk", "clip": "Walk"}, {"name": "hurt", "length": 0.3, "loop": false}],
        "transitions": [
          {"from": "idle", "to": "walk", "conditions": [{"parameter": "walk", "mode": "if"}], "duration": 0.1},
          {"from": "walk", "to": "idle", "conditions": [{"parameter": "walk", "mode": "ifNot"}], "hasExitTime": true, "exitTime": 0.5},
          {"from": "*", "to": "hurt", "conditions": [{"parameter": "hit", "mode": "if"}]},
          {"from": "hurt", "to": "idle", "hasExitTime": true, "exitTime": 1, "duration": 0.05}],
        "clips": [
          {"name": "Idle", "length": 1, "wrapMode": "loop", "curves": [{"property": "localEulerAngles", "keys": [{"time": 0, "value": [0,0,0]}, {"time": 1, "value": [0,30,0]}]}]},
          {"name": "Walk", "length": 0.5, "wrapMode": "loop", "curves": [{"property": "localPosition", "interpolation": "smooth",
            "keys": [{"time": 0, "value": [0,0,0]}, {"time": 0.25, "value": [0,0.1,0]}, {"time": 0.5, "value": [0,0,0]}]}]}]}}},
        {"type": "HookCounter", "fields": {"states": ["idle", "walk", "hurt"]}}])";
    const std::string clips = R"([{"type": "KickAmounts"}, {"type": "Animation", "fields": {"clip": "A", "localClips": [
        {"name": "A", "length": 1, "wrapMode": "loop", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0,0,0]}, {"time": 1, "value": [1,0,0]}]}]},
        {"name": "B", "length": 0.6, "wrapMode": "pingPong", "fieldCurves": [{"component": "KickAmounts", "field": "pitch", "keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 1}]}]}]}}])";
    std::vector<Animator*> animators;
    std::vector<Animation*> animations;
    for (int i = 0; i < 40; ++i) {
        animators.push_back(load(animator, "Guard")->getComponent<Animator>());
        animations.push_back(load(clips, "Camera")->getComponent<Animation>());
    }
    // Warm-up: whatever the first frames allocate once is left outside the measured stretch.
    frames(5);
    testsupport::AllocationCounter::start();
    // Proves the counter works. A counter stuck at zero would let the real check pass whatever the
    // animators did, so the test stops here if nothing was seen.
    delete new std::vector<int>(16);  // the counter must see this one
    ASSERT_GT(testsupport::AllocationCounter::count(), 0);
    // Starts afresh, so the deliberate allocation above is not held against the animators.
    testsupport::AllocationCounter::start();
    for (int f = 0; f < 240; ++f) {
        // Adding the index to the frame number staggers the events over the objects. Animator 0
        // flips "walk" at frames 0, 37, 74 and so on, animator 1 at frames 36, 73 and so on, so
        // transitions, triggers and fades overlap in many combinations.
        for (size_t i = 0; i < animators.size(); ++i) {
            if ((f + static_cast<int>(i)) % 37 == 0) animators[i]->SetBool("walk", !animators[i]->GetBool("walk"));
            if ((f + static_cast<int>(i)) % 53 == 0) animators[i]->SetTrigger("hit");
            // Because 41 is odd, the parity of the frame flips from one fade of an object to its
            // next. Animation 0 fades to B at frame 0, to A at 41 and to B at 82, so each call
            // asks for the other clip.
            if ((f + static_cast<int>(i)) % 41 == 0) animations[i]->CrossFade(f % 2 ? "A" : "B", 0.2f);
        }
        frames(1);
    }
    EXPECT_EQ(testsupport::AllocationCounter::stop(), 0);
    // Guards against an empty success: animators that never stepped would allocate nothing either.
    // With 240 measured frames, more than 200 hooks means the states were updated nearly
    // throughout.
    EXPECT_GT(animators[0]->getComponent<HookCounter>()->hooks, 200);
}

}  // namespace
}  // namespace animtest
