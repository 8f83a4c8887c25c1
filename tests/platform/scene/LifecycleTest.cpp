// Order of the lifecycle hooks, including objects switched, created and destroyed from
// inside hooks.
#include "SceneTestSupport.h"

#include "platform/scene/SceneManager.h"

#include <stdexcept>

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

// Runs recorders through scene loads and frames, and compares the trace of their hooks with an
// exact expected order. A recorder writes its line before it runs the action a test attached to
// that hook, so whatever the action sets off appears right after that line. Tests clear the trace
// once the setup is done, and mute hooks that do not matter to them. Waking happens at once,
// inside the call that activates an object; Start waits for the top of the next frame, and
// destruction for the end of the current one.
class Lifecycle : public EngineTest {};

TEST_F(Lifecycle, SceneLoadAwakensEachActiveObjectInOrderAndStartsOnceBeforeTheFirstUpdate) {
    Trace::mute({"FixedUpdate"});
    load(R"({"objects": [
        {"name": "A", "components": [{"type": "Recorder"}],
         "children": [{"name": "A1", "components": [{"type": "Recorder"},
                                                    {"type": "Recorder", "fields": {"label": "A1b"}}]}]},
        {"name": "B", "active": false, "components": [{"type": "Recorder"}]},
        {"name": "C", "components": [{"type": "Recorder"}]}]})");
    // An object's components all get Awake before the first of them gets OnEnable, and the object
    // is finished before its children begin. B is inactive and leaves no line. The second recorder
    // on A1 traces under its label, "A1b".
    EXPECT_EQ(Trace::lines(), (Lines{"A.Awake", "A.OnEnable", "A1.Awake", "A1b.Awake", "A1.OnEnable", "A1b.OnEnable",
                                     "C.Awake", "C.OnEnable"}));
    Trace::lines().clear();
    frames(2);
    // Each phase passes over all components before the next phase begins, parents before children.
    // Start shows up in the first of the two frames only.
    EXPECT_EQ(Trace::lines(),
              (Lines{"A.Start", "A1.Start", "A1b.Start", "C.Start",                   //
                     "A.Update", "A1.Update", "A1b.Update", "C.Update",               //
                     "A.LateUpdate", "A1.LateUpdate", "A1b.LateUpdate", "C.LateUpdate",  //
                     "A.Update", "A1.Update", "A1b.Update", "C.Update",               //
                     "A.LateUpdate", "A1.LateUpdate", "A1b.LateUpdate", "C.LateUpdate"}));
}

/// Records its hooks into the trace, as "<name>.<hook>", from the slot `Slot`.
template <SubsystemOrder Slot>
class TraceSubsystem : public Subsystem {
public:
    explicit TraceSubsystem(Engine&) {}
    // The slot is a template argument, so each slot makes a type of its own and the engine can
    // hold several of these side by side.
    SubsystemOrder order() const override { return Slot; }
    void fixedStep(float) override { Trace::add(name() + ".fixedStep"); }
    void frameUpdate(float) override { Trace::add(name() + ".frameUpdate"); }
    void lateFrame() override { Trace::add(name() + ".lateFrame"); }
    void sceneUnloading() override { Trace::add(name() + ".sceneUnloading"); }

private:
    static std::string name() {
        switch (Slot) {
            case SubsystemOrder::Physics: return "physics";
            case SubsystemOrder::Animation: return "anim";
            case SubsystemOrder::Input: return "input";
            default: return "sub";
        }
    }
};

// Takes the line by value because the sequence outlives the call: the copy is kept in the
// coroutine's frame, where a reference to the caller's temporary would dangle after the first
// wait.
Sequence traceEveryFrame(std::string line) {
    for (;;) {
        // Waiting comes first, so starting the sequence adds no line by itself.
        co_await nextFrame();
        Trace::add(line);
    }
}

Sequence traceEveryFixedStep(std::string line) {
    for (;;) {
        co_await nextFixedStep();
        Trace::add(line);
    }
}

TEST_F(Lifecycle, OneFrameRunsItsPhasesInTheWrittenOrder) {
    FixtureAssets assets;
    // Made in the wrong order: within each phase they still run by their slots.
    e.subsystem<TraceSubsystem<SubsystemOrder::Input>>();
    e.subsystem<TraceSubsystem<SubsystemOrder::Animation>>();
    e.subsystem<TraceSubsystem<SubsystemOrder::Physics>>();
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    // Gets the Start hooks of A and B out of the way, so that the traced tick holds only C's.
    frames(1);
    Recorder* c = recorded("C");  // between frames: starts at the top of the next one
    a->startSequence(traceEveryFrame("seq.frame"));
    a->startSequence(traceEveryFixedStep("seq.fixed"));
    // Due at 0.01 s, so it falls inside the single 0.02 s tick below.
    a->Invoke("Ping", 0.01f);
    // Both requests are made in the middle of Update but take effect only after the late phase,
    // which is why B still gets its Update and LateUpdate.
    a->on("Update", [&](Recorder&) {
        Destroy(&b->gameObject());
        e.scenes().loadScene("Second");
    });
    Trace::lines().clear();
    e.tick(0.02f);  // exactly one fixed step
    (void)c;
    // Within the fixed step, hooks run first, then subsystems, then sequences; in the frame part,
    // invokes and sequences come between the Update hooks and the subsystems. At the end the
    // destroyed B goes before the scene is unloaded, subsystems hear of the unloading while A and
    // C still exist, and the new scene's object wakes last. Its Start is left for the next frame.
    EXPECT_EQ(Trace::lines(),
              (Lines{"C.Start",
                     "A.FixedUpdate", "B.FixedUpdate", "C.FixedUpdate",
                     "physics.fixedStep", "anim.fixedStep", "input.fixedStep", "seq.fixed",
                     "A.Update", "B.Update", "C.Update",
                     "A.Ping", "seq.frame", "physics.frameUpdate", "anim.frameUpdate", "input.frameUpdate",
                     "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
                     "physics.lateFrame", "anim.lateFrame", "input.lateFrame",
                     "B.OnDisable", "B.OnDestroy",
                     "physics.sceneUnloading", "anim.sceneUnloading", "input.sceneUnloading",
                     "A.OnDisable", "A.OnDestroy", "C.OnDisable", "C.OnDestroy",
                     "S.Awake", "S.OnEnable"}));
    EXPECT_EQ(e.scenes().activeSceneName(), "Second");
    // Both endless sequences belonged to A, so they must end with it.
    EXPECT_EQ(e.sequences().activeCount(), 0u);
}

TEST_F(Lifecycle, ReactivationCallsOnEnableAgainButNeverAwakeOrStart) {
    Trace::mute({"FixedUpdate", "LateUpdate"});
    Recorder* a = recorded("A");
    frames(1);
    a->gameObject().SetActive(false);
    frames(1);
    a->gameObject().SetActive(true);
    frames(1);
    // The frame spent inactive adds no Update, and the second OnEnable is followed directly by
    // Update because Start has already run.
    EXPECT_EQ(Trace::of("A"), (Lines{"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnEnable", "Update"}));
}

TEST_F(Lifecycle, ObjectActivatedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    Trace::mute({"FixedUpdate"});
    std::vector<GameObject*> roots = load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder"}]},
                         {"name": "B", "active": false, "components": [{"type": "Recorder"}]}]})");
    GameObject* b = roots[1];
    roots[0]->getComponent<Recorder>()->on("Update", [b](Recorder& self) {
        b->SetActive(true);
        // The action removes itself so that the second frame runs without it.
        self.actions.erase("Update");
    });
    Trace::lines().clear();
    frames(1);
    // B wakes inside A's Update, but it has not started, so it gets neither Update nor LateUpdate
    // in this frame.
    EXPECT_EQ(Trace::lines(), (Lines{"A.Start", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"}));
    Trace::lines().clear();
    frames(1);
    EXPECT_EQ(Trace::lines(), (Lines{"B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectDeactivatedDuringUpdateGetsNoFurtherHooksThatFrame) {
    Trace::mute({"FixedUpdate"});
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    Recorder* c = recorded("C");
    frames(1);
    // C comes later in the same Update pass, so this checks that the pass tests each component
    // just before calling it. C's OnDisable runs at once, inside A's Update.
    a->on("Update", [c](Recorder&) { c->gameObject().SetActive(false); });       // a later object
    b->on("Update", [](Recorder& self) { self.gameObject().SetActive(false); });  // itself
    Trace::lines().clear();
    frames(1);
    // B did get its Update, since it switched itself off from there, but then drops out of the
    // late phase.
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "C.OnDisable", "B.Update", "B.OnDisable", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateWakeAtOnceAndStartNextFrame) {
    Trace::mute({"FixedUpdate"});
    Recorder* a = recorded("A");
    Recorder* d = recorded("D");
    frames(1);
    a->on("Update", [&](Recorder& self) {
        // Both newcomers join while the Update pass is under way; the pass must go on to D without
        // picking them up.
        Instantiate(d->gameObject());
        e.createObject("N")->addComponent<Recorder>();
        self.actions.erase("Update");
    });
    Trace::lines().clear();
    frames(1);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "D(Clone).Awake", "D(Clone).OnEnable", "N.Awake", "N.OnEnable",
                                     "D.Update", "A.LateUpdate", "D.LateUpdate"}));
    Trace::lines().clear();
    frames(1);
    // The new objects start in the order they were made, and from then on run after the older
    // ones.
    EXPECT_EQ(Trace::lines(), (Lines{"D(Clone).Start", "N.Start", "A.Update", "D.Update", "D(Clone).Update", "N.Update",
                                     "A.LateUpdate", "D.LateUpdate", "D(Clone).LateUpdate", "N.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    Trace::mute({"FixedUpdate", "LateUpdate"});
    GameObject* g = e.createObject("G");
    g->SetActive(false);
    Recorder* r = g->addComponent<Recorder>();
    frames(1);
    // Adding a component to an inactive object must not even call Awake; all its hooks wait for
    // the activation below.
    EXPECT_TRUE(Trace::lines().empty());
    EXPECT_FALSE(r->isActiveAndEnabled());
    g->SetActive(true);
    frames(1);
    EXPECT_EQ(Trace::of("G"), (Lines{"Awake", "OnEnable", "Start", "Update"}));
}

TEST_F(Lifecycle, DestroyedObjectsGoAtTheEndOfTheFrameAndTheirHandlesThenReadEmpty) {
    Trace::mute({"FixedUpdate"});
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    Recorder* c = recorded("C");
    frames(1);
    // The handles are taken before the destruction, because afterwards the raw pointers may no
    // longer be used to ask whether the objects exist.
    Ref<GameObject> refA = &a->gameObject(), refC = &c->gameObject();
    Ref<Recorder> refCRecorder = c;
    bool cAliveInLateUpdate = false;
    b->on("Update", [&](Recorder& self) {
        // C is destroyed before A on purpose: teardown follows the order of the requests, not the
        // order of creation.
        Destroy(&c->gameObject());
        Destroy(&a->gameObject());
        self.actions.erase("Update");
    });
    b->on("LateUpdate", [&](Recorder& self) {
        // The handle must still lead to C in the late phase of the frame in which it was
        // destroyed.
        cAliveInLateUpdate = static_cast<bool>(refC);
        self.actions.erase("LateUpdate");
    });
    Trace::lines().clear();
    frames(1);
    EXPECT_EQ(Trace::lines(), (Lines{"A.Update", "B.Update", "C.Update", "A.LateUpdate", "B.LateUpdate", "C.LateUpdate",
                                     "C.OnDisable", "C.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(cAliveInLateUpdate);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refC);
    // Destroying the object also empties handles to its components.
    EXPECT_FALSE(refCRecorder);
    Trace::lines().clear();
    frames(1);
    EXPECT_EQ(Trace::lines(), (Lines{"B.Update", "B.LateUpdate"}));
}

TEST_F(Lifecycle, ComponentDestroyedInsideItsOwnUpdateLeavesItsObjectAndSiblingsRunning) {
    Trace::mute({"FixedUpdate"});
    GameObject* x = e.createObject("X");
    Recorder* x1 = x->addComponent<Recorder>();
    x1->label = "X1";
    Recorder* x2 = x->addComponent<Recorder>();
    x2->label = "X2";
    frames(1);
    // Only the component is destroyed, not its object, so X2 must carry on in both frames.
    x1->on("Update", [](Recorder& self) { Destroy(&self); });
    Trace::lines().clear();
    frames(2);
    // X1 still finishes its frame with LateUpdate before it goes, and the second frame adds
    // nothing.
    EXPECT_EQ(Trace::of("X1"), (Lines{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Trace::of("X2"), (Lines{"Update", "LateUpdate", "Update", "LateUpdate"}));
    EXPECT_EQ(x->getComponents<Recorder>(), std::vector<Recorder*>{x2});
}

TEST_F(Lifecycle, ObjectDeactivatedInsideItsOwnOnEnableStopsWakingItsComponentsAndChildren) {
    Trace::mute({"FixedUpdate", "LateUpdate"});
    std::vector<GameObject*> roots = load(R"({"objects": [{"name": "Y", "active": false,
        "components": [{"type": "Recorder", "fields": {"label": "Y1"}}, {"type": "Recorder", "fields": {"label": "Y2"}}],
        "children": [{"name": "Z", "components": [{"type": "Recorder"}]}]}]})");
    GameObject* y = roots[0];
    auto* y1 = y->getComponent<Recorder>();
    // Switches Y off while Y is still being switched on, before Y2 and the child Z have had their
    // turn.
    y1->on("OnEnable", [](Recorder& self) { self.gameObject().SetActive(false); });
    y->SetActive(true);
    frames(2);
    // Y2.Awake is there because all Awakes of an object come before its first OnEnable. After Y1
    // switches Y off, Y2 gets no OnEnable, and therefore no OnDisable either, and Z is not woken
    // at all.
    EXPECT_EQ(Trace::lines(), (Lines{"Y1.Awake", "Y2.Awake", "Y1.OnEnable", "Y1.OnDisable"}));
    EXPECT_FALSE(y->activeSelf());
    EXPECT_FALSE(y->transform().getChild(0)->gameObject().activeInHierarchy());

    // Without this, Y1 would switch the object off again on the next activation.
    y1->actions.clear();
    Trace::lines().clear();
    y->SetActive(true);
    frames(1);
    // Y1 and Y2 keep their earlier Awake and only get OnEnable, while Z wakes for the first time.
    // No Start ran in the broken-off attempt, so all three start now.
    EXPECT_EQ(Trace::lines(), (Lines{"Y1.OnEnable", "Y2.OnEnable", "Z.Awake", "Z.OnEnable", "Y1.Start", "Y2.Start",
                                     "Z.Start", "Y1.Update", "Y2.Update", "Z.Update"}));
}

TEST_F(Lifecycle, ChildActivityFollowsItsParent) {
    Trace::mute({"FixedUpdate", "LateUpdate", "Update", "Start"});
    std::vector<GameObject*> roots = load(R"({"objects": [{"name": "P", "active": false,
        "components": [{"type": "Recorder"}],
        "children": [{"name": "Q", "components": [{"type": "Recorder"}],
                      "children": [{"name": "R", "active": false, "components": [{"type": "Recorder"}]}]}]}]})");
    GameObject* p = roots[0];
    GameObject* q = &p->transform().getChild(0)->gameObject();
    GameObject* r = &q->transform().getChild(0)->gameObject();
    EXPECT_TRUE(q->activeSelf());
    EXPECT_FALSE(q->activeInHierarchy());
    EXPECT_TRUE(Trace::lines().empty());

    p->SetActive(true);
    // R's own flag is off, so waking stops above it even though its parents are now active.
    EXPECT_EQ(Trace::lines(), (Lines{"P.Awake", "P.OnEnable", "Q.Awake", "Q.OnEnable"}));
    EXPECT_TRUE(q->activeInHierarchy());
    EXPECT_FALSE(r->activeInHierarchy());

    Trace::lines().clear();
    p->SetActive(false);
    r->SetActive(true);  // under an inactive parent: only the flag changes
    EXPECT_EQ(Trace::lines(), (Lines{"P.OnDisable", "Q.OnDisable"}));
    EXPECT_TRUE(r->activeSelf());
    EXPECT_FALSE(r->activeInHierarchy());

    Trace::lines().clear();
    p->SetActive(true);
    // Here R's flag, set while P was off, takes effect. It has never woken, so it gets Awake
    // first, while P and Q only get OnEnable.
    EXPECT_EQ(Trace::lines(), (Lines{"P.OnEnable", "Q.OnEnable", "R.Awake", "R.OnEnable"}));
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabledOrStartedUntilSwitchedOn) {
    Trace::mute({"FixedUpdate", "LateUpdate"});
    std::vector<GameObject*> roots =
        load(R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "enabled": false}]}]})");
    auto* a = roots[0]->getComponent<Recorder>();
    frames(2);
    // Awake depends on the object being active, not on the component being enabled, so it is the
    // only hook here.
    EXPECT_EQ(Trace::of("A"), (Lines{"Awake"}));
    a->setEnabled(true);
    frames(1);
    a->setEnabled(false);
    frames(1);
    // Switching the component on brings OnEnable at once and Start with the next frame; switching
    // it off gives OnDisable without any change to the object.
    EXPECT_EQ(Trace::of("A"), (Lines{"Awake", "OnEnable", "Start", "Update", "OnDisable"}));
}

TEST_F(Lifecycle, ObjectThatNeverWokeIsDestroyedWithoutHooks) {
    std::vector<GameObject*> roots =
        load(R"({"objects": [{"name": "B", "active": false, "components": [{"type": "Recorder"}]}]})");
    Ref<GameObject> b = roots[0];
    Destroy(roots[0]);
    frames(1);
    // Nothing is muted here, so an empty trace also rules out OnDisable and OnDestroy: an object
    // that never woke gets no closing hooks.
    EXPECT_TRUE(Trace::lines().empty());
    EXPECT_FALSE(b);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForScaledTime) {
    Recorder* a = recorded("A");
    Ref<Recorder> ref = a;
    Destroy(&a->gameObject(), 0.5f);
    // With the scale at zero the 0.5 s delay must not run down, however many frames pass.
    e.time().timeScale = 0;
    frames(60);
    EXPECT_TRUE(ref);
    e.time().timeScale = 1;
    // With frames of 1/60 s, 29 frames make 0.483 s, still inside the delay, and the two after
    // them bring it to 0.517 s.
    frames(29);
    EXPECT_TRUE(ref);
    frames(2);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Trace::of("A").back(), "OnDestroy");
}

/// Throws from Awake, which runs inside addComponent on an active object.
class ThrowsInAwake : public Component {
    GHOSTLINE_COMPONENT(ThrowsInAwake, Component)
public:
    void Awake() override { throw std::runtime_error("no awake"); }
    // Leaves a line to show that a failed Awake does not keep the component from being enabled.
    void OnEnable() override { Trace::add("ThrowsInAwake.OnEnable"); }
};
GHOSTLINE_REFLECT(ThrowsInAwake, t) {}

TEST_F(Lifecycle, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    Trace::mute({"FixedUpdate", "LateUpdate"});
    Recorder* a = recorded("A");
    Recorder* b = recorded("B");
    a->on("Update", [](Recorder&) { throw std::runtime_error("boom"); });
    // Throws an int, which carries no message, so the log can only say "unknown exception".
    b->on("Start", [](Recorder&) { throw 42; });
    frames(2);
    // The action stays attached, so it throws in both frames and each throw is logged.
    EXPECT_EQ(e.log().count("exception in Recorder.Update: boom"), 2u);
    EXPECT_TRUE(logged("exception in Recorder.Start: unknown exception"));
    // A Start that threw counts as done: it is not tried again, and Update follows as usual.
    EXPECT_EQ(Trace::of("B"), (Lines{"Awake", "OnEnable", "Start", "Update", "Update"}));

    // The exception must be caught inside addComponent; if it escaped, it would end this test
    // here.
    e.createObject("C")->addComponent<ThrowsInAwake>();
    EXPECT_TRUE(logged("exception in ThrowsInAwake.Awake: no awake"));
    EXPECT_EQ(Trace::lines().back(), "ThrowsInAwake.OnEnable");
}

}  // namespace
}  // namespace scenetest
