/*
 * Checks how an Animator moves between states, by conditions, exit times, triggers and direct
 * calls, and what it writes while it does. Most tests share one small controller and drive it by
 * setting parameters and then stepping frames, since a change of state happens in a step and not
 * in the call that asks for it. The first step only enters the start state without moving it, so
 * the expected times are often one frame short of the time that was run.
 */
#include "AnimTestSupport.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneLoader.h"

#include <cstdio>

namespace animtest {
namespace {
using namespace engine;

// idle <-> walk on the bool "walk"; any state -> hurt on the trigger "hit"; hurt -> idle
// once played through. Each state is an empty 1 s state (hurt: 0.5 s, held at its end).
std::string controller(bool walkExit, float exitTime, float blend, const char* extraComponents = "") {
    // The arguments must keep the order of the placeholders: blend, exit flag, exit time, extra
    // components. The extra text lands right behind the Animator inside the component array, so it
    // has to begin with a comma. All of it must fit the buffer, or snprintf cuts the JSON short.
    char buf[2048];
    std::snprintf(buf, sizeof buf, R"([{"type": "Animator", "fields": {"controllerData": {
        "parameters": [{"name": "walk", "type": "bool"}, {"name": "hit", "type": "trigger"},
                       {"name": "pace", "type": "float", "defaultFloat": 1}],
        "states": [{"name": "idle"}, {"name": "walk"}, {"name": "hurt", "length": 0.5, "loop": false}],
        "transitions": [
          {"from": "idle", "to": "walk", "conditions": [{"parameter": "walk", "mode": "if"}], "duration": %g},
          {"from": "walk", "to": "idle", "conditions": [{"parameter": "walk", "mode": "ifNot"}],
           "hasExitTime": %s, "exitTime": %g},
          {"from": "*", "to": "hurt", "conditions": [{"parameter": "hit", "mode": "if"}]},
          {"from": "hurt", "to": "idle", "hasExitTime": true, "exitTime": 1}]}}}%s])",
                  static_cast<double>(blend), walkExit ? "true" : "false", static_cast<double>(exitTime), extraComponents);
    return buf;
}

struct BoolCase {
    const char* label;
    bool hasExitTime;
    float exitTime;
    float animatorSpeed;
    float clearAt;   ///< seconds in "walk" when "walk" is set false
    float idleAt;    ///< seconds in "walk" when the Animator is back in "idle"
};

// Without an exit time, or once this pass is beyond it, the change comes in the step after
// clearing. An exit time below 1 counts in each pass: cleared at 1.2 s, the walk waits for 1.5. An
// exit time above 1 counts from the entry, so 1.5 cannot be met at 0.5. Animator speed 2 reaches
// the normalized time 0.5 after 0.25 s.
const BoolCase kBoolCases[] = {
    {"no exit time", false, 0, 1, 0.25f, 0.25f + kFrame},
    {"exit time 0.5, cleared before it", true, 0.5f, 1, 0.1f, 0.5f},
    {"exit time 0.5, cleared after it", true, 0.5f, 1, 0.7f, 0.7f + kFrame},
    {"exit time 0.5, cleared after it in the second pass", true, 0.5f, 1, 1.2f, 1.5f},
    {"exit time 1.5 waits one and a half passes", true, 1.5f, 1, 0.1f, 1.5f},
    {"exit time 0.5 at animator speed 2", true, 0.5f, 2, 0.1f, 0.25f},
};

TEST(AnimatorTransitions, ByBoolWithAndWithoutExitTime) {
    for (const BoolCase& c : kBoolCases) {
        SCOPED_TRACE(c.label);
        Engine e;
        std::vector<GameObject*> roots;
        std::string err;
        ASSERT_TRUE(SceneLoader::loadText(
            e, R"({"objects": [{"name": "Guard", "components": )" + controller(c.hasExitTime, c.exitTime, 0) + "}]}",
            "guard.json", roots, err))
            << err;
        e.adoptRoots(roots);
        auto* a = roots[0]->getComponent<Animator>();
        // The speed scales how fast the state's normalized time runs, while inWalk below goes on
        // counting unscaled engine time.
        a->speed = c.animatorSpeed;
        e.tick(kFrame);  // enters "idle"
        EXPECT_EQ(a->currentState, "idle");
        a->SetBool("walk", true);
        e.tick(kFrame);
        ASSERT_EQ(a->currentState, "walk");
        float inWalk = 0;
        // The limit of 5 s ends the loop if the transition does not come; the check of the state
        // after it then reports the failure.
        while (a->currentState == "walk" && inWalk < 5) {
            // The window of half a frame to either side hits one step even for times between
            // frames: 0.7 s is matched by frame 45, at about 0.703 s.
            if (std::abs(inWalk - c.clearAt) < kFrame / 2) a->SetBool("walk", false);
            e.tick(kFrame);
            inWalk += kFrame;
        }
        EXPECT_EQ(a->currentState, "idle");
        EXPECT_NEAR(inWalk, c.idleAt, kFrame / 2);
    }
}

TEST_F(AnimTest, TriggerFromAnyStateFiresOnceAndIsUsedUp) {
    GameObject* g = load(controller(false, 0, 0));
    auto* a = g->getComponent<Animator>();
    frames(1);
    a->SetBool("walk", true);
    frames(2);
    a->SetTrigger("hit");
    frames(1);
    EXPECT_EQ(a->currentState, "hurt");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("hurt"));
    // With "walk" still set, idle would pass straight on to walk when hurt ends, and the checks
    // below would not find it in idle.
    a->SetBool("walk", false);
    seconds(0.5f);  // hurt plays through, then idle
    EXPECT_EQ(a->currentState, "idle");
    seconds(1);
    EXPECT_EQ(a->currentState, "idle") << "the trigger was used up";
}

TEST_F(AnimTest, StateBehaviourHooksRunInOrder) {
    // Recorders write to one list shared by all tests, so lines left by an earlier test have to go
    // before this scene is loaded.
    HookRecorder::log().clear();
    GameObject* g = load(controller(false, 0, 0, R"(, {"type": "HookRecorder", "fields": {"states": ["idle", "walk", "hurt"]}})"));
    auto* a = g->getComponent<Animator>();
    frames(2);
    a->SetBool("walk", true);
    frames(2);
    a->SetTrigger("hit");
    frames(1);
    // One step gives either an update or a change: the five frames enter idle, update it, exit it
    // and enter walk, update walk, then exit walk and enter hurt. A state entered in a step gets
    // its first update in the next.
    EXPECT_EQ(HookRecorder::log(), (std::vector<std::string>{"enter:idle", "update:idle", "exit:idle", "enter:walk",
                                                             "update:walk", "exit:walk", "enter:hurt"}));
}

TEST_F(AnimTest, BlendedTransitionEntersAtItsStartAndExitsAtItsEnd) {
    HookRecorder::log().clear();
    // The blend lasts exactly four frames, so the step in which it ends can be named without any
    // rounding.
    GameObject* g = load(controller(false, 0, 4 * kFrame, R"(, {"type": "HookRecorder", "fields": {"states": ["idle", "walk"]}})"));
    auto* a = g->getComponent<Animator>();
    frames(1);
    a->SetBool("walk", true);
    frames(1);
    EXPECT_TRUE(a->IsInTransition());
    // While a blend runs, the state being left remains the current one and the target shows up
    // only as the next state.
    EXPECT_EQ(a->currentState, "idle");
    EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("walk"));
    frames(4);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_EQ(a->currentState, "walk");
    // The blend's first step enters walk without an update. Three steps then update both states,
    // idle first, and the fourth exits idle and updates walk alone. A state is therefore entered
    // before the old one exits, the reverse of a change without a blend.
    EXPECT_EQ(HookRecorder::log(),
              (std::vector<std::string>{"enter:idle", "enter:walk", "update:idle", "update:walk", "update:idle",
                                        "update:walk", "update:idle", "update:walk", "exit:idle", "update:walk"}));
    // Walk is 1 s long, so the four steps after its entry give 4/64 = 0.0625. It does not start
    // over when the blend ends.
    EXPECT_NEAR(a->currentNormalizedTime(), 4 * kFrame, 1e-6f) << "walk ran during the blend";
}

TEST_F(AnimTest, BlendMixesTheKeyedPoses) {
    GameObject* g = load(R"([{"type": "Animator", "fields": {"controllerData": {
        "parameters": [{"name": "open", "type": "bool"}],
        "states": [{"name": "shut", "clip": "Shut"}, {"name": "open", "clip": "Open"}],
        "transitions": [{"from": "shut", "to": "open", "conditions": [{"parameter": "open", "mode": "if"}], "duration": 0.5}],
        "clips": [
          {"name": "Shut", "length": 1, "wrapMode": "loop", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
          {"name": "Open", "length": 1, "wrapMode": "loop", "curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [10, 0, 0]}]}]}]}}}])");
    auto* a = g->getComponent<Animator>();
    frames(1);
    a->SetBool("open", true);
    frames(1);  // the blend starts
    seconds(0.25f);
    // The blend is 0.25 s into its 0.5 s, so the poses x = 0 and x = 10 weigh the same and give 5.
    EXPECT_NEAR(g->transform().localPosition().x, 5, 1e-3f);
    seconds(0.5f);
    EXPECT_NEAR(g->transform().localPosition().x, 10, 1e-3f);
}

// A walk keys every bone, most of them with one pose throughout: a bone is written once a
// frame however many of its channels are keyed, and not at all while its pose stays.
TEST_F(AnimTest, BonesAreWrittenOnceAFrameAndOnlyWhenTheirPoseChanges) {
    GameObject* body = engine.createObject("Body");
    GameObject* arm = engine.createObject("Arm");
    GameObject* leg = engine.createObject("Leg");
    // The curves below find their bones by the paths "Arm" and "Leg", which start from the object
    // with the Animator, so both must be its children.
    arm->transform().setParent(&body->transform());
    leg->transform().setParent(&body->transform());
    AnimatorControllerData d;
    AnimationClipData clip;
    clip.name = "Walk";
    clip.length = 1;
    // Makes a linear curve with keys at 0 and 1 s. Passing the same vector twice gives a channel
    // that is keyed but constant, which is the case the test needs.
    auto curve = [](const char* path, TransformProperty p, Vec3 a, Vec3 b) {
        return TransformCurve{path, p, CurveInterpolation::Linear, {{0, a}, {1, b}}};
    };
    clip.curves = {curve("", TransformProperty::LocalPosition, {0, 1, 0}, {0, 1, 0}),
                   curve("Arm", TransformProperty::LocalPosition, {0, 0, 0}, {1, 0, 0}),
                   curve("Arm", TransformProperty::LocalEulerAngles, {0, 0, 0}, {0, 90, 0}),
                   curve("Arm", TransformProperty::LocalScale, {1, 1, 1}, {1, 1, 1}),
                   curve("Leg", TransformProperty::LocalEulerAngles, {30, 0, 0}, {30, 0, 0})};
    d.clips.push_back(clip);
    d.states.push_back({"walk", "", "Walk", 1, 1, true});
    std::string error;
    auto controller = AnimatorController::fromData(std::move(d), &error);
    ASSERT_TRUE(controller) << error;
    // The Animator is given a plain pointer. The controller is local to this test while the engine
    // belongs to the fixture and outlives it, so the body has to be destroyed before the test
    // returns.
    body->addComponent<Animator>()->setController(controller.get());
    frames(2);
    // The versions are taken after two frames because the constant poses have to be written once
    // first. From then on only the arm should change.
    const uint32_t bodyV = body->transform().version(), legV = leg->transform().version();
    const uint32_t armV = arm->transform().version();
    frames(8);
    EXPECT_EQ(body->transform().version(), bodyV) << "a constant pose is not written again";
    EXPECT_EQ(leg->transform().version(), legV);
    EXPECT_EQ(arm->transform().version(), armV + 8) << "three channels, one change a frame";
    // Ten frames have run, nine of which moved the clip: t = 9/64 = 0.140625, so the arm stands at
    // x = 0.140625 and is turned by about 12.66 degrees.
    const float t = 9 * kFrame;  // the first step enters the state without moving it
    EXPECT_NEAR(arm->transform().localPosition().x, t, 1e-5f);
    EXPECT_NEAR(arm->transform().localEulerAngles().y, 90 * t, 1e-3f);
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 30, 1e-3f);
    EXPECT_NEAR(body->transform().localPosition().y, 1, 1e-6f);
    // Turned or moved by someone else, a bone takes the clip's pose again in the next frame.
    leg->transform().setLocalEulerAngles({0, 45, 0});
    body->transform().setLocalPosition({5, 5, 5});
    frames(1);
    EXPECT_NEAR(leg->transform().localEulerAngles().x, 30, 1e-3f);
    EXPECT_NEAR(leg->transform().localEulerAngles().y, 0, 1e-3f);
    // The clip's pose for the body has not changed since the last frame, so skipping a write must
    // depend on what the transform holds now, not only on the last value written.
    EXPECT_EQ(body->transform().localPosition(), Vec3(0, 1, 0));
    Destroy(body);  // before the controller it plays goes
    frames(1);
}

TEST_F(AnimTest, BoltSlideRestartsEachTimeTheAnimatorIsSwitchedOn) {
    GameObject* bolt = load(R"([{"type": "Animator", "enabled": false, "fields": {"controllerData": {
        "states": [{"name": "slide", "clip": "Slide"}],
        "clips": [{"name": "Slide", "curves": [{"property": "localPosition",
                   "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0.5, 0, 0]}]}]}]}}}])", "Bolt");
    auto* a = bolt->getComponent<Animator>();
    seconds(1);
    EXPECT_FLOAT_EQ(bolt->transform().localPosition().x, 0) << "off: nothing moves";
    a->setEnabled(true);
    seconds(0.25f);
    // The first step after switching on only enters the state, so 16 frames move the clip by
    // 15/64, about 0.234. The tolerance covers this one frame.
    EXPECT_NEAR(bolt->transform().localPosition().x, 0.25f, 0.02f);
    seconds(1);
    EXPECT_NEAR(bolt->transform().localPosition().x, 0.5f, 1e-4f) << "held at the end";
    a->setEnabled(false);
    // Moving the bolt back by hand makes the next checks tell something: it stays at 0 while the
    // Animator is off, and a clip that merely continued would put it at 0.5 again.
    bolt->transform().setLocalPosition({0, 0, 0});
    seconds(0.5f);
    EXPECT_FLOAT_EQ(bolt->transform().localPosition().x, 0);
    a->setEnabled(true);
    seconds(0.25f);
    EXPECT_NEAR(bolt->transform().localPosition().x, 0.25f, 0.02f) << "slides again from its start";
}

TEST_F(AnimTest, SwitchingOffResetsStateAndParametersUnlessKept) {
    for (bool keep : {false, true}) {
        // Each round gets its own engine, so nothing from the first setting can carry over to the
        // second.
        Engine e;
        std::vector<GameObject*> roots;
        std::string err;
        ASSERT_TRUE(SceneLoader::loadText(e, R"({"objects": [{"name": "Guard", "components": )" + controller(false, 0, 0) + "}]}",
                                          "guard.json", roots, err));
        e.adoptRoots(roots);
        auto* a = roots[0]->getComponent<Animator>();
        a->keepStateOnDisable = keep;
        e.tick(kFrame);
        a->SetBool("walk", true);
        a->SetFloat("pace", 3);
        e.tick(kFrame);
        roots[0]->SetActive(false);
        roots[0]->SetActive(true);
        // No frame runs between the switch and these checks, so a reset Animator must already name
        // its start state and hold its default values, here 1 for "pace".
        EXPECT_EQ(a->currentState, keep ? "walk" : "idle");
        EXPECT_EQ(a->GetBool("walk"), keep);
        EXPECT_FLOAT_EQ(a->GetFloat("pace"), keep ? 3 : 1);
    }
}

TEST_F(AnimTest, PlayAndCrossFadeSwitchInTheNextStep) {
    GameObject* g = load(controller(false, 0, 0));
    auto* a = g->getComponent<Animator>();
    // This comes before the first frame, so the Animator starts in walk and does not pass through
    // idle. The second argument is a normalized time: 0.5 is the middle of the state.
    a->Play("walk", 0.5f);
    frames(1);
    EXPECT_EQ(a->currentState, "walk");
    EXPECT_NEAR(a->currentNormalizedTime(), 0.5f, 1e-6f) << "entered where asked, not moved in its first step";
    a->CrossFade("hurt", 0.25f);
    EXPECT_EQ(a->currentState, "walk");
    frames(1);
    EXPECT_TRUE(a->IsInTransition());
    a->Play("nowhere");
    // A wrong state name is logged by the call itself, without waiting for the step that would
    // make the switch.
    EXPECT_TRUE(engine.log().contains("Animator on 'Thing' has no state 'nowhere'"));
}

TEST_F(AnimTest, BadParameterUseIsLoggedAndIgnored) {
    GameObject* g = load(controller(false, 0, 0), "Guard");
    auto* a = g->getComponent<Animator>();
    a->SetBool("walkk", true);
    EXPECT_TRUE(engine.log().contains("Animator on 'Guard' has no parameter 'walkk'"));
    a->SetFloat("walk", 1);
    EXPECT_TRUE(engine.log().contains("Animator on 'Guard': parameter 'walk' is a bool, not a float"));
    // The call with the wrong type must leave the value alone: the 1 is not turned into true.
    EXPECT_FALSE(a->GetBool("walk"));
    int32_t i = a->parameterIndex("walk");
    // The index has to be valid before it is passed on, so a failed lookup ends the test here.
    ASSERT_GE(i, 0);
    a->SetBool(i, true);
    EXPECT_TRUE(a->GetBool("walk"));
}

TEST_F(AnimTest, ControllerSetInCodeAfterWakingIsPickedUp) {
    GameObject* g = engine.createObject("Menu");
    auto* a = g->addComponent<Animator>();  // wakes at once, without a controller
    a->controllerData.parameters.push_back({"idle", AnimatorParameterType::Bool, false, 0, 0});
    a->controllerData.states.push_back({"simpleidle", "", "", 1, 1, true});
    // No frame has run since the data was filled in, yet the parameter must already be found.
    // Parameters and states are therefore in place before this first call that needs them.
    a->SetBool("idle", true);
    EXPECT_TRUE(a->GetBool("idle"));
    frames(1);
    EXPECT_EQ(a->currentState, "simpleidle");
}

TEST_F(AnimTest, PhysicsAnimatorStepsWithTheFixedClock) {
    GameObject* g = load(controller(false, 0, 0));
    GameObject* h = load(controller(false, 0, 0));
    auto* physics = g->getComponent<Animator>();
    auto* normal = h->getComponent<Animator>();
    // Set before the first frame, so this Animator does not take even its entering step with the
    // frame clock.
    physics->updateMode = AnimationUpdateMode::AnimatePhysics;
    frames(2);  // 2/64 s: one fixed step of 0.02 s; the first steps only enter "idle"
    EXPECT_FLOAT_EQ(physics->currentNormalizedTime(), 0);
    EXPECT_FLOAT_EQ(normal->currentNormalizedTime(), kFrame);
    frames(1);
    // Three frames make about 0.047 s and so reach the second fixed step at 0.04 s. The first
    // entered idle and the second moved it by 0.02 s, which is also its normalized time in a 1 s
    // state.
    EXPECT_FLOAT_EQ(physics->currentNormalizedTime(), 0.02f);
}

}  // namespace
}  // namespace animtest
