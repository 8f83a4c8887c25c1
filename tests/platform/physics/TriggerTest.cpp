// Trigger callbacks: order and counts across a walk-through, which pairs report, leaving
// by deactivation or destruction, and callbacks that change the world under the step.
#include "PhysicsTestSupport.h"
#include "platform/physics/Physics.h"

#include <cmath>
#include <stdexcept>

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> linesOf(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : ContactLog::lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
}

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, WalkThroughReportsEnterStaysExitInOrderToBothSides) {
    auto* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    logOn(zone->gameObject());
    auto* mover = capsule("Mover", {-3.1f, 0, 0}, 0.5f, 2);
    body(mover->gameObject(), true);
    logOn(mover->gameObject());
    // Half a unit a step: the capsule overlaps the box while |x| < 1.5, six steps.
    for (int k = 0; k <= 10; ++k) {
        mover->transform().setPosition({-3.1f + 0.5f * static_cast<float>(k), 0, 0});
        steps(1);
    }
    Lines zoneExpected = {"Zone.OnTriggerEnter(Mover)"};
    for (int i = 0; i < 5; ++i) zoneExpected.push_back("Zone.OnTriggerStay(Mover)");
    zoneExpected.push_back("Zone.OnTriggerExit(Mover)");
    EXPECT_EQ(linesOf("Zone."), zoneExpected);
    Lines moverExpected;
    for (auto& l : zoneExpected) moverExpected.push_back("Mover" + l.substr(4, l.size() - 4 - 7) + "(Zone)");
    EXPECT_EQ(linesOf("Mover."), moverExpected);
}

/// A trigger walking on a body past a solid: events follow the real shapes, step by step,
/// whatever the broadphase keeps around a moving trigger and whichever narrow phase a pair
/// of shapes takes (the exact tests, or Bullet's for a box against a box or a capsule).
struct WalkCase {
    const char* name;
    /// 's'phere of radius 0.5, 'c'apsule of radius 0.5 and height 2 upright ('z': lying
    /// along z, across the walk), 'b'ox of side 1
    char trigger, solid;
};

class WalkPastTest : public PhysicsTest, public ::testing::WithParamInterface<WalkCase> {
protected:
    Collider* make(char shape, const std::string& name, Vec3 at, bool trigger) {
        switch (shape) {
            case 's': return sphere(name, at, 0.5f, trigger);
            case 'c': return capsule(name, at, 0.5f, 2, trigger);
            case 'z': {
                CapsuleCollider* c = capsule(name, at, 0.5f, 2, trigger);
                c->direction = CapsuleDirection::Z;
                return c;
            }
            default: return box(name, at, {1, 1, 1}, trigger);
        }
    }
};

TEST_P(WalkPastTest, EventsFollowTheRealShapes) {
    const WalkCase& c = GetParam();
    make(c.solid, "Solid", {0, 0, 0}, false);
    Collider* zone = make(c.trigger, "Zone", {-2.05f, 0, 0}, true);
    body(zone->gameObject(), true, false);
    logOn(zone->gameObject());
    // Every pair here is one unit wide along x when centred on the same line: the shapes
    // overlap while |x| < 1. A tenth of a unit a step, never exactly on the boundary.
    auto inside = [](int k) { return k >= 0 && std::fabs(-2.05f + 0.1f * static_cast<float>(k)) < 1; };
    Lines expected, got;
    for (int k = 0; k <= 40; ++k) {
        zone->transform().setPosition({-2.05f + 0.1f * static_cast<float>(k), 0, 0});
        ContactLog::lines().clear();
        steps(1);
        for (auto& l : ContactLog::lines()) got.push_back(std::to_string(k) + " " + l);
        if (inside(k) && !inside(k - 1)) expected.push_back(std::to_string(k) + " Zone.OnTriggerEnter(Solid)");
        else if (inside(k)) expected.push_back(std::to_string(k) + " Zone.OnTriggerStay(Solid)");
        else if (inside(k - 1)) expected.push_back(std::to_string(k) + " Zone.OnTriggerExit(Solid)");
    }
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WalkPastTest,
                         ::testing::Values(WalkCase{"SphereBySphere", 's', 's'}, WalkCase{"SphereByBox", 's', 'b'},
                                           WalkCase{"SphereByCapsule", 's', 'c'}, WalkCase{"CapsuleBySphere", 'c', 's'},
                                           WalkCase{"CapsuleByCapsule", 'c', 'c'},
                                           WalkCase{"CapsuleByCrossingCapsule", 'c', 'z'}, WalkCase{"BoxBySphere", 'b', 's'},
                                           WalkCase{"BoxByBox", 'b', 'b'}, WalkCase{"BoxByCapsule", 'b', 'c'}),
                         [](const ::testing::TestParamInfo<WalkCase>& i) { return std::string(i.param.name); });

/// A trigger and a solid set down once, turned so that their world boxes overlap whether
/// or not the shapes do: only an exact test of the turned shapes tells the cases apart.
struct TurnedCase {
    const char* name;
    char solid;  ///< 'b'ox of side 1 or upright 'c'apsule of radius 0.5 and height 2
    /// Turns in degrees, first about z, then about y; the trigger is a unit box at the origin.
    float triggerY, triggerZ;
    Vec3 solidAt;
    float solidY, solidZ;
    bool overlaps;
};

Quat turned(float yDegrees, float zDegrees) {
    return glm::angleAxis(glm::radians(yDegrees), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(zDegrees), Vec3(0, 0, 1));
}

class TurnedTouchTest : public PhysicsTest, public ::testing::WithParamInterface<TurnedCase> {};

TEST_P(TurnedTouchTest, FirstStepSeesTheTurnedShapes) {
    const TurnedCase& c = GetParam();
    Collider* solid = c.solid == 'c' ? static_cast<Collider*>(capsule("Solid", c.solidAt, 0.5f, 2))
                                     : static_cast<Collider*>(box("Solid", c.solidAt, {1, 1, 1}));
    solid->transform().setRotation(turned(c.solidY, c.solidZ));
    auto* zone = box("Zone", {0, 0, 0}, {1, 1, 1}, true);
    zone->transform().setRotation(turned(c.triggerY, c.triggerZ));
    body(zone->gameObject(), true, false);
    logOn(zone->gameObject());
    steps(1);
    EXPECT_EQ(linesOf("Zone."), c.overlaps ? Lines{"Zone.OnTriggerEnter(Solid)"} : Lines{});
}

// The box turned a quarter about y has its faces 0.5 from the centre along the diagonals;
// the turned pairs of boxes are set along a diagonal turned 30 degrees about y, where
// only the cross of the two boxes' edges parts them.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TurnedTouchTest,
    ::testing::Values(TurnedCase{"CapsuleOffATurnedFace", 'c', 45, 0, {0.8f, 0, 0.8f}, 0, 0, false},
                      TurnedCase{"CapsuleOnATurnedFace", 'c', 45, 0, {0.6f, 0, 0.6f}, 0, 0, true},
                      TurnedCase{"CapsuleThroughTheBox", 'c', 45, 0, {0, 0.2f, 0}, 0, 90, true},
                      TurnedCase{"BoxOffATurnedFace", 'b', 45, 0, {0.9f, 0, 0.9f}, 0, 0, false},
                      TurnedCase{"BoxesApartByTheirEdges", 'b', 30, 45, {1.29904f, 0, -0.75f}, 75, 0, false},
                      TurnedCase{"BoxesCrossingEdges", 'b', 30, 45, {1.16913f, 0, -0.675f}, 75, 0, true}),
    [](const ::testing::TestParamInfo<TurnedCase>& i) { return std::string(i.param.name); });

enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    bool aTrigger;
    Kind aBody;
    bool bTrigger;
    Kind bBody;
    const char* expected;  ///< hook both sides get in the first step, or "" for none
    bool triggersMeetTriggers = false;
    bool bMeetsTriggers = false;  ///< B's own opt-in (a strike volume)
};

class PairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, FirstStepOfAnOverlap) {
    const PairCase& c = GetParam();
    Physics::setTriggersMeetTriggers(c.triggersMeetTriggers);
    auto make = [&](const char* name, Vec3 at, bool trigger, Kind kind, bool meets = false) {
        auto* s = sphere(name, at, 0.5f, trigger);
        s->meetsTriggers = meets;
        if (kind != Kind::Static) body(s->gameObject(), kind == Kind::Kinematic, false);
        logOn(s->gameObject());
    };
    make("A", {0, 0, 0}, c.aTrigger, c.aBody);
    make("B", {0.8f, 0, 0}, c.bTrigger, c.bBody, c.bMeetsTriggers);
    steps(1);
    Lines expected;
    if (*c.expected) expected = {std::string("A.") + c.expected + "(B)", std::string("B.") + c.expected + "(A)"};
    Lines got = ContactLog::lines();
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTest,
    ::testing::Values(PairCase{"StaticTriggerKinematicSolid", true, Kind::Static, false, Kind::Kinematic, "OnTriggerEnter"},
                      PairCase{"StaticTriggerKinematicTrigger", true, Kind::Static, true, Kind::Kinematic, ""},
                      PairCase{"StaticTriggerKinematicTriggerWhenTriggersMeet", true, Kind::Static, true, Kind::Kinematic,
                               "OnTriggerEnter", true},
                      PairCase{"StaticTriggerKinematicTriggerThatMeetsTriggers", true, Kind::Static, true,
                               Kind::Kinematic, "OnTriggerEnter", false, true},
                      PairCase{"KinematicTriggerStaticSolid", true, Kind::Kinematic, false, Kind::Static, "OnTriggerEnter"},
                      PairCase{"DynamicTriggerStaticSolid", true, Kind::Dynamic, false, Kind::Static, "OnTriggerEnter"},
                      PairCase{"StaticTriggerStaticSolid", true, Kind::Static, false, Kind::Static, ""},
                      PairCase{"StaticTriggerStaticTrigger", true, Kind::Static, true, Kind::Static, ""},
                      PairCase{"KinematicSolidStaticSolid", false, Kind::Kinematic, false, Kind::Static, ""},
                      PairCase{"KinematicSolidKinematicSolid", false, Kind::Kinematic, false, Kind::Kinematic, ""},
                      PairCase{"DynamicSolidStaticSolid", false, Kind::Dynamic, false, Kind::Static, "OnCollisionEnter"},
                      PairCase{"DynamicSolidKinematicSolid", false, Kind::Dynamic, false, Kind::Kinematic,
                               "OnCollisionEnter"}),
    [](const ::testing::TestParamInfo<PairCase>& i) { return std::string(i.param.name); });

class LeavingTest : public PhysicsTest {
protected:
    void SetUp() override {
        zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        logOn(zone->gameObject());
        mover = sphere("Mover", {0, 0, 0}, 0.5f);
        body(mover->gameObject(), true);
        logOn(mover->gameObject());
        steps(2);
        ContactLog::lines().clear();
    }
    BoxCollider* zone = nullptr;
    SphereCollider* mover = nullptr;
};

TEST_F(LeavingTest, DeactivationIsAnExitForThePartnerAndReactivationAnEnter) {
    mover->gameObject().SetActive(false);
    steps(2);
    EXPECT_EQ(ContactLog::lines(), Lines{"Zone.OnTriggerExit(Mover)"});
    ContactLog::lines().clear();
    mover->gameObject().SetActive(true);
    steps(1);
    EXPECT_EQ(countLines(ContactLog::lines()),
              (std::map<std::string, int>{{"Mover.OnTriggerEnter(Zone)", 1}, {"Zone.OnTriggerEnter(Mover)", 1}}));
}

TEST_F(LeavingTest, DisablingTheTriggerIsAnExitForTheOneInside) {
    zone->setEnabled(false);
    steps(1);
    // The zone's own components still hear of it: only its collider left.
    EXPECT_EQ(countLines(ContactLog::lines()),
              (std::map<std::string, int>{{"Mover.OnTriggerExit(Zone)", 1}, {"Zone.OnTriggerExit(Mover)", 1}}));
}

TEST_F(LeavingTest, SwitchingOffAndOnWithinOneFrameIsNoExit) {
    mover->gameObject().SetActive(false);
    mover->gameObject().SetActive(true);
    steps(1);
    EXPECT_EQ(countLines(ContactLog::lines()),
              (std::map<std::string, int>{{"Mover.OnTriggerStay(Zone)", 1}, {"Zone.OnTriggerStay(Mover)", 1}}));
}

TEST_F(LeavingTest, DestroyedColliderGivesNoExit) {
    Destroy(&mover->gameObject());
    steps(1);  // destruction takes effect at the end of this frame, after its step
    ContactLog::lines().clear();
    steps(2);
    EXPECT_TRUE(ContactLog::lines().empty()) << ContactLog::lines().front();
}

TEST_F(PhysicsTest, CallbacksMayDeactivateAndDestroyWhatTheyTouch) {
    auto* zone = box("Zone", {0, 0, 0}, {4, 2, 2}, true);
    auto* a = sphere("A", {-3, 0, 0}, 0.5f);
    auto* b = sphere("B", {3, 0, 0}, 0.5f);
    for (auto* s : {a, b}) {
        body(s->gameObject(), true);
        logOn(s->gameObject());
    }
    // The first arrival switches the other mover off and destroys itself; both enter in
    // the same step, so the rest of that step's callbacks run over changed objects.
    // Which one arrives first follows the colliders' ids, so the test notes who was switched off.
    std::string switchedOff;
    logOn(zone->gameObject())->on("OnTriggerEnter", [&](ContactLog&, Collider& other) {
        GameObject& self = other.gameObject();
        if (!self.activeInHierarchy()) return;
        GameObject& peer = &self == &a->gameObject() ? b->gameObject() : a->gameObject();
        switchedOff = peer.name();
        peer.SetActive(false);
        Destroy(&self);
    });
    a->transform().setPosition({-1, 0, 0});
    b->transform().setPosition({1, 0, 0});
    steps(1);
    auto counts = countLines(ContactLog::lines());
    EXPECT_EQ(counts["Zone.OnTriggerEnter(A)"] + counts["Zone.OnTriggerEnter(B)"], 2);
    ContactLog::lines().clear();
    steps(2);
    // The one switched off leaves with an exit; the destroyed one leaves silently.
    EXPECT_EQ(ContactLog::lines(), Lines{"Zone.OnTriggerExit(" + switchedOff + ")"});
}

TEST_F(PhysicsTest, EveryEnabledComponentHearsItAndAThrowingOneDoesNotStopTheRest) {
    auto* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    ContactLog* first = logOn(zone->gameObject());
    ContactLog* off = logOn(zone->gameObject());
    logOn(zone->gameObject());
    off->setEnabled(false);
    first->on("OnTriggerEnter", [](ContactLog&, Collider&) { throw std::runtime_error("boom"); });
    auto* mover = sphere("Mover", {0, 0, 0}, 0.5f);
    body(mover->gameObject(), true);
    steps(1);
    // The first and the third hear it; the disabled second does not.
    EXPECT_EQ(countLines(ContactLog::lines())["Zone.OnTriggerEnter(Mover)"], 2);
    EXPECT_TRUE(engine.log().contains("exception in ContactLog.OnTriggerEnter: boom"));
}

// Pairs that nobody hears are left out of the step; a listener added later hears the
// overlap from the next step on, and a controller's collisions start once one listens.
TEST_F(TriggerTest, ListenerAddedToAnOverlapHearsItFromTheNextStep) {
    box("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto* guard = capsule("Guard", {0, 1, 0}, 0.4f, 1.8f);
    body(guard->gameObject(), true, false);
    steps(5);
    EXPECT_TRUE(ContactLog::lines().empty());
    logOn(guard->gameObject());
    steps(2);
    EXPECT_EQ(linesOf("Guard."), (Lines{"Guard.OnTriggerEnter(Zone)", "Guard.OnTriggerStay(Zone)"}));
}

/// A trigger listener whose type asks to meet other triggers.
class TriggerSeeker : public Component {
    GHOSTLINE_COMPONENT(TriggerSeeker, Component)
public:
    std::vector<std::string> met;
    void OnTriggerEnter(Collider& other) override { met.push_back(other.gameObject().name()); }
};

GHOSTLINE_REFLECT(TriggerSeeker, t) { t.meetsTriggers(); }

TEST_F(TriggerTest, TwoTriggersMeetWhenAListenersTypeAsks) {
    auto* head = sphere("Head", {0, 0, 0}, 0.5f, true);
    logOn(head->gameObject());
    auto* fist = sphere("Fist", {3, 0, 0}, 0.25f, true);
    body(fist->gameObject(), true, false);
    auto* seeker = fist->gameObject().addComponent<TriggerSeeker>();
    auto* plain = sphere("Elbow", {-3, 0, 0}, 0.25f, true);
    body(plain->gameObject(), true, false);
    logOn(plain->gameObject());
    steps(1);
    fist->transform().setPosition({0.5f, 0, 0});
    plain->transform().setPosition({-0.5f, 0, 0});
    steps(1);
    EXPECT_EQ(seeker->met, std::vector<std::string>{"Head"});
    // The pair exists for both sides; the elbow's listener did not ask, so it meets no one.
    EXPECT_EQ(ContactLog::lines(), Lines{"Head.OnTriggerEnter(Fist)"});
}

TEST_F(PhysicsTest, TriggerOnABodysChildAlsoReportsToTheBodysObject) {
    Physics::setTriggersMeetTriggers(true);  // the hand and the zone are both triggers
    auto* zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true);
    logOn(zone->gameObject());
    GameObject* root = object("Root", {5, 0, 0});
    body(*root, true);
    logOn(*root);
    auto* hand = sphere("Hand", {5, 0, 0}, 0.25f, true);
    hand->transform().setParent(&root->transform());
    logOn(hand->gameObject());
    steps(1);
    root->transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(countLines(ContactLog::lines()), (std::map<std::string, int>{{"Hand.OnTriggerEnter(Zone)", 1},
                                                                           {"Root.OnTriggerEnter(Zone)", 1},
                                                                           {"Zone.OnTriggerEnter(Hand)", 1}}));
}

}  // namespace
}  // namespace physicstest
