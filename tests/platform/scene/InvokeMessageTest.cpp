// Invokes by operation name and object messages with each argument kind.
#include "SceneTestSupport.h"

#include <algorithm>

namespace scenetest {
namespace {

// Schedules calls by operation name and sends messages to objects, then checks which operations
// ran. The invoke tests step the engine by frames and count the pings in the trace, so their frame
// counts are chosen to fall clearly before or after a due time. The message tests act at once,
// without a frame, and look at the trace, at the values a probe stored and at the log.
class Invokes : public EngineTest {
protected:
    Invokes() { Trace::mute({"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable"}); }
    // Counts the exact line "A.Ping", so the recorder under test has to be named A.
    long pings() const { return std::count(Trace::lines().begin(), Trace::lines().end(), "A.Ping"); }
};

TEST_F(Invokes, InvokeCallsOnceAfterItsDelay) {
    Recorder* r = recorded("A");
    r->Invoke("Ping", 0.25f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    EXPECT_TRUE(r->IsInvoking());
    EXPECT_FALSE(r->IsInvoking("Other"));
    // With frames of 1/60 s, 14 of them make 0.233 s, just short of the delay, and 16 make 0.267
    // s, just past it.
    frames(14);
    EXPECT_EQ(pings(), 0);
    frames(2);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r->IsInvoking("Ping"));
    frames(30);
    EXPECT_EQ(pings(), 1);
}

TEST_F(Invokes, InvokeRepeatingKeepsItsPeriodUntilCancelled) {
    Recorder* r = recorded("A");
    r->InvokeRepeating("Ping", 0.1f, 0.2f);
    frames(60);  // calls at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(pings(), 5);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    r->CancelInvoke("Ping");
    EXPECT_FALSE(r->IsInvoking("Ping"));
    // A surviving invoke would be due again at 1.1 s, well within these frames.
    frames(60);
    EXPECT_EQ(pings(), 5);
}

TEST_F(Invokes, CancelInsideTheCallStopsARepeatingInvoke) {
    Recorder* r = recorded("A");
    // The next call is queued before the operation runs, so a cancel from inside has something to
    // remove. Without a name, CancelInvoke drops every invoke of the component.
    r->on("Ping", [](Recorder& self) {
        EXPECT_TRUE(self.IsInvoking("Ping"));  // the next call is already scheduled
        self.CancelInvoke();
    });
    r->InvokeRepeating("Ping", 0.0f, 0.05f);
    frames(30);
    EXPECT_EQ(pings(), 1);
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(Invokes, SurviveDeactivationAndFreezeAtTimeScaleZero) {
    Recorder* r = recorded("A");
    r->InvokeRepeating("Ping", 0.1f, 0.1f);
    // Switching the object off does not stop its invokes. With frames of 1/60 s, 13 frames make
    // 0.217 s, which covers the calls at 0.1 and 0.2.
    r->gameObject().SetActive(false);
    frames(13);
    EXPECT_EQ(pings(), 2);
    // Due times follow scaled time, so nothing comes due at scale zero, yet the invoke stays
    // pending.
    e.time().timeScale = 0;
    frames(60);
    EXPECT_EQ(pings(), 2);
    EXPECT_TRUE(r->IsInvoking("Ping"));
}

TEST_F(Invokes, DestroyedComponentIsNotCalled) {
    Recorder* r = recorded("A");
    r->Invoke("Ping", 0.1f);
    Destroy(r);
    frames(30);
    EXPECT_EQ(pings(), 0);
}

TEST_F(Invokes, UnknownOperationIsLoggedWhenDue) {
    Recorder* r = recorded("A");
    // A wrong name is reported through the log instead of failing the caller.
    r->Invoke("Nope", 0.0f);
    frames(1);
    EXPECT_TRUE(logged("no operation 'Nope' on Recorder"));
}

class Messages : public EngineTest {};

TEST_F(Messages, SendMessageReachesEveryComponentOfTheObjectThatHasTheOperation) {
    Trace::mute({"Awake", "OnEnable"});
    GameObject* g = e.createObject("G");
    Recorder* r = g->addComponent<Recorder>();
    Probe* p = g->addComponent<Probe>();
    g->addComponent<Marker>();  // no such operation: skipped quietly
    // This child also has a Ping operation; its absence from the trace shows that SendMessage does
    // not descend.
    Recorder* child = recorded("Child", g);
    g->SendMessage("Ping");
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"G.Ping"}));
    EXPECT_EQ(p->lastCall, "Ping");
    // A message that no component takes is no error and leaves the log empty, unlike an invoke
    // with an unknown name.
    g->SendMessage("NobodyHasThis");
    EXPECT_TRUE(e.log().lines().empty());
    (void)r;
    (void)child;
}

TEST_F(Messages, EachArgumentKindReachesItsOperation) {
    GameObject* g = e.createObject("G");
    GameObject* other = e.createObject("Other");
    Probe* p = g->addComponent<Probe>();
    g->SendMessage("SetFlag", true);
    EXPECT_TRUE(p->flag);
    g->SendMessage("SetCount", int32_t{42});
    EXPECT_EQ(p->count, 42);
    g->SendMessage("SetSpeed", 2.5f);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    g->SendMessage("SetSpeed", int32_t{3});  // an int fits a float parameter
    EXPECT_FLOAT_EQ(p->speed, 3.0f);
    g->SendMessage("SetLabel", std::string("hello"));
    EXPECT_EQ(p->label, "hello");
    g->SendMessage("SetV2", Vec2(1, 2));
    EXPECT_EQ(p->v2, Vec2(1, 2));
    g->SendMessage("SetV3", Vec3(1, 2, 3));
    EXPECT_EQ(p->v3, Vec3(1, 2, 3));
    g->SendMessage("SetTarget", ObjectArg{other->id()});
    EXPECT_EQ(p->lastObject, other);
    // The call before stored `other`, so a null here proves that the operation ran again with an
    // empty argument.
    g->SendMessage("SetTarget");  // no object: the parameter reads null
    EXPECT_EQ(p->lastObject, nullptr);
    EXPECT_EQ(p->lastCall, "SetTarget");
    EXPECT_TRUE(e.log().lines().empty());
}

TEST_F(Messages, WrongArgumentKindIsLoggedAndNotCalled) {
    GameObject* g = e.createObject("G");
    Probe* p = g->addComponent<Probe>();
    g->SendMessage("SetCount", std::string("seven"));
    // An int passes for a float but not for a bool, and only the object parameter accepts a
    // missing argument.
    g->SendMessage("SetFlag", int32_t{1});
    g->SendMessage("SetLabel");
    EXPECT_EQ(p->lastCall, "");
    EXPECT_TRUE(logged("operation Probe.SetCount takes int, not string"));
    EXPECT_TRUE(logged("operation Probe.SetFlag takes bool, not int"));
    EXPECT_TRUE(logged("operation Probe.SetLabel takes string, not nothing"));
}

TEST_F(Messages, BroadcastReachesActiveDescendantsAndSendMessageOnlyTheObject) {
    // OnDisable is muted because switching "Asleep" off below would otherwise add a line before
    // the first comparison.
    Trace::mute({"Awake", "OnEnable", "OnDisable"});
    Recorder* root = recorded("Root");
    Recorder* kid = recorded("Kid", &root->gameObject());
    Recorder* grandkid = recorded("Grandkid", &kid->gameObject());
    Recorder* asleep = recorded("Asleep", &root->gameObject());
    asleep->gameObject().SetActive(false);
    // This object's own flag is on, but its parent is off, so the broadcast must skip the whole
    // branch.
    recorded("Asleep child", &asleep->gameObject());
    root->SendMessage("Ping");
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"Root.Ping"}));
    Trace::lines().clear();
    root->BroadcastMessage("Ping");
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"Root.Ping", "Kid.Ping", "Grandkid.Ping"}));
    Trace::lines().clear();
    // Going upwards starts with the object itself and ends at the root, the reverse of the
    // broadcast.
    grandkid->gameObject().SendMessageUpwards("Ping");
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"Grandkid.Ping", "Kid.Ping", "Root.Ping"}));
}

}  // namespace
}  // namespace scenetest
