#include "NpcTestSupport.h"

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/motion/Tweens.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StaticFields.h"
#include "platform/scene/Time.h"

namespace npctest {
namespace {
using namespace engine;
using game::hoMove;
using game::LoopType;
using game::MessageOptions;
using game::PathManager;
using game::TimeValue;

/// Gives waypoint `w` of `m` one message slot.
void messageAt(hoMove& m, int32_t w, const char* name, MessageOptions::ValueType type = MessageOptions::ValueType::None) {
    MessageOptions* o = m.GetMessageOption(w, 0);
    ASSERT_NE(o, nullptr);
    o->message[0] = name;
    o->type[0] = type;
}

// moveToPath: from where the mover stands onto the first waypoint, on a curve shaped by
// at most the first three waypoints; then the path as usual, and the flag is cleared.
TEST_F(NpcTest, ApproachOntoThePath) {
    hoMove* m = mover("Mover", path("Path", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {-10, 0, 10}}));
    m->transform().setPosition({-20, 0, -20});
    m->moveToPath = true;
    m->speed = 10;
    reportEveryWaypoint(*m);
    m->StartMove();
    ASSERT_EQ(m->wpPos.size(), 4u) << "the mover's own position and three waypoints";
    expectNear(m->wpPos[0], {-20, 0, -20});
    expectNear(m->wpPos[3], {10, 0, 10});
    EXPECT_TRUE(recorder(*m).calls.empty()) << "no waypoint messages during the approach";
    seconds(0.5);
    EXPECT_GT(glm::length(m->transform().position() - Vec3(-20, 0, -20)), 3) << "under way";
    m->Pause();
    Vec3 held = m->transform().position();
    seconds(1);
    expectNear(m->transform().position(), held);
    m->Resume();
    ASSERT_TRUE(runUntil([&] { return !recorder(*m).calls.empty(); }, 10));
    EXPECT_FALSE(m->moveToPath);
    EXPECT_EQ(m->wpPos.size(), 5u);
    expectNear(recorder(*m).calls[0].position, {0, 0, 0});
    EXPECT_EQ(recorder(*m).reached()[0], 0);
}

// Stop during the approach freezes the mover and keeps the approach for the next start.
TEST_F(NpcTest, StopDuringTheApproach) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->transform().setPosition({-20, 0, 0});
    m->moveToPath = true;
    m->StartMove();
    seconds(1);
    m->Stop();
    Vec3 held = m->transform().position();
    seconds(2);
    expectNear(m->transform().position(), held);
    EXPECT_TRUE(m->moveToPath);
    m->StartMove();
    seconds(10);
    EXPECT_FALSE(m->moveToPath);
}

// A mover stopped, paused or given a new path by its own waypoint message acts on it at
// once: nothing of the old walk runs after the message.
TEST_F(NpcTest, ControlFromItsOwnWaypointMessages) {
    {
        SCOPED_TRACE("Stop");
        hoMove* m = mover("Stopper", path("P1", kSquare));
        m->StopAtPoint = {0, 2};
        messageAt(*m, 1, "Stop");
        m->StartMove();
        seconds(3);
        expectNear(m->transform().position(), kSquare[1]);
        EXPECT_FALSE(m->tween);
        seconds(3);
        expectNear(m->transform().position(), kSquare[1]);
    }
    {
        SCOPED_TRACE("Pause");
        hoMove* m = mover("Pauser", path("P2", kSquare));
        m->StopAtPoint = {0, 2};
        messageAt(*m, 1, "Pause");
        m->StartMove();
        seconds(6);
        expectNear(m->transform().position(), kSquare[1]);
        EXPECT_TRUE(m->waiting);
        m->Resume();
        seconds(1);
        EXPECT_GT(m->transform().position().z, 3) << "the stop was ended by the pause: walking at once";
    }
    {
        SCOPED_TRACE("SetPath");
        hoMove* m = mover("Switcher", path("P3", kSquare));
        PathManager* other = path("P4", {{50, 0, 0}, {60, 0, 0}});
        messageAt(*m, 1, "SetPath", MessageOptions::ValueType::Object);
        m->_messages[1].obj[0] = &other->gameObject();
        m->StartMove();
        seconds(2.5);
        EXPECT_EQ(m->pathContainer.get(), other);
        EXPECT_GT(m->transform().position().x, 50);
        EXPECT_NEAR(m->transform().position().z, 0, 1e-3);
    }
    {
        SCOPED_TRACE("SetPath to an object without a path");
        hoMove* m = mover("Confused", path("P5", kLine));
        messageAt(*m, 0, "SetPath", MessageOptions::ValueType::Object);
        m->_messages[0].obj[0] = engine.createObject("NotAPath");
        m->StartMove();
        EXPECT_TRUE(engine.log().contains("Confused: SetPath was given 'NotAPath', which carries no PathManager."));
        seconds(1);
        EXPECT_GT(m->transform().position().x, 1) << "the old path goes on";
    }
}

// Time scale 0 holds the walk and the stops alike; time scale 1 lets them go on.
TEST_F(NpcTest, TimeScaleZeroHoldsWalkAndStops) {
    hoMove* a = mover("Walker", path("P1", kLine));
    a->speed = 10;
    hoMove* b = mover("Stopper", path("P2", kLine));
    b->StopAtPoint = {1};
    a->StartMove();
    b->StartMove();
    seconds(0.5);
    Time::setTimeScale(0);
    Vec3 held = a->transform().position();
    seconds(3);
    expectNear(a->transform().position(), held);
    expectNear(b->transform().position(), kLine[0]);
    Time::setTimeScale(1);
    seconds(0.25);
    EXPECT_GT(a->transform().position().x, held.x + 1);
    expectNear(b->transform().position(), kLine[0]);
    seconds(0.5);
    EXPECT_GT(b->transform().position().x, 0.5f) << "its one-second stop ran out after 1 s of game time";
}

// What cannot be walked writes one clear line and moves nothing.
TEST_F(NpcTest, PathsThatCannotBeWalked) {
    struct Case {
        const char* label;
        std::vector<Vec3> points;
        bool container;
        bool dropWaypoint;
        const char* line;
    } cases[] = {
        {"no container", {}, false, false, "Mover has no path! Please set Path Container."},
        {"no waypoints", {}, true, false, "Mover cannot move: its path needs at least two waypoints, it has 0."},
        {"one waypoint", {{5, 0, 5}}, true, false,
         "Mover cannot move: its path needs at least two waypoints, it has 1."},
        {"a destroyed waypoint", kSquare, true, true, "Mover cannot move: waypoint 1 of its path is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine e;
        engine::StaticFields::instance().resetAll();
        GameObject* pathObject = e.createObject("Path");
        auto* p = pathObject->addComponent<PathManager>();
        for (Vec3 v : c.points) {
            GameObject* w = e.createObject("WP");
            w->transform().setPosition(v);
            p->waypoints.emplace_back(&w->transform());
        }
        if (c.dropWaypoint) {
            e.Destroy(&p->waypoints[1]->gameObject());
            e.tick(kFrame);
        }
        GameObject* g = e.createObject("Mover");
        g->transform().setPosition({1, 2, 3});
        auto* m = g->addComponent<hoMove>();
        if (c.container) m->pathContainer = p;
        m->onStart = true;
        for (int i = 0; i < 60; ++i) e.tick(kFrame);
        EXPECT_EQ(e.log().count(c.line), 1u);
        expectNear(g->transform().position(), {1, 2, 3});
        EXPECT_FALSE(m->tween);
    }
}

// A currentPoint off the path is reported and the move starts at the first waypoint.
TEST_F(NpcTest, CurrentPointOffThePath) {
    hoMove* m = mover("Mover", path("Path", kLine));
    m->currentPoint = 7;
    m->StartMove();
    EXPECT_TRUE(engine.log().contains("Mover: currentPoint 7 is not on its path of 2 waypoints; starting at 0."));
    EXPECT_EQ(m->currentPoint, 0);
    expectNear(m->transform().position(), kLine[0]);
}

// A ping-pong mover stopped on its way back walks forward again when restarted (it does
// not count its waypoints down while walking up).
TEST_F(NpcTest, PingPongRestartedAfterAStopOnTheWayBack) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    m->pathtype = PathShape::Linear;
    m->looptype = LoopType::pingPong;
    m->speed = 10;
    reportEveryWaypoint(*m);
    m->StartMove();
    runUntil([&] { return recorder(*m).calls.size() == 5; }, 10);  // 0 1 2 3 2
    EXPECT_TRUE(m->repeat);
    m->Reset();
    m->StartMove();
    EXPECT_FALSE(m->repeat);
    runUntil([&] { return recorder(*m).calls.size() == 9; }, 10);
    EXPECT_EQ(recorder(*m).reached(), (std::vector<int>{0, 1, 2, 3, 2, 0, 1, 2, 3}));
}

// The random order draws from the engine's generator: the same seed walks the same way.
TEST_F(NpcTest, RandomOrderFollowsTheSeed) {
    auto walk = [](uint64_t seed) {
        EngineConfig cfg;
        cfg.seed = seed;
        Engine e(cfg);
        GameObject* pathObject = e.createObject("Path");
        auto* p = pathObject->addComponent<PathManager>();
        for (int i = 0; i < 6; ++i) {
            GameObject* w = e.createObject("WP");
            w->transform().setPosition({static_cast<float>(i * 3), 0, static_cast<float>((i % 2) * 4)});
            p->waypoints.emplace_back(&w->transform());
        }
        GameObject* g = e.createObject("Mover");
        auto* m = g->addComponent<hoMove>();
        auto* rec = g->addComponent<MessageRecorder>();
        m->pathContainer = p;
        m->looptype = LoopType::random;
        m->speed = 40;
        for (size_t i = 0; i < 6; ++i) {
            m->GetMessageOption(static_cast<int32_t>(i), 0)->message[0] = "Reached";
            m->_messages[i].type[0] = MessageOptions::ValueType::Numeric;
            m->_messages[i].num[0] = static_cast<float>(i);
        }
        m->StartMove();
        for (int i = 0; i < 64 * 20 && rec->calls.size() < 16; ++i) e.tick(kFrame);
        return rec->reached();
    };
    std::vector<int> a = walk(7), b = walk(7), c = walk(8);
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// A local mover walks its waypoints in its parent's space: a moved parent carries the
// whole patrol along.
TEST_F(NpcTest, LocalMoverFollowsItsParent) {
    GameObject* vehicle = engine.createObject("Vehicle");
    vehicle->transform().setPosition({100, 0, 0});
    hoMove* m = mover("Rider", path("Path", {{100, 0, 0}, {110, 0, 0}}));
    m->transform().setParent(&vehicle->transform());
    m->local = true;
    m->pathtype = PathShape::Linear;
    m->looptype = LoopType::none;
    m->speed = 10;
    m->StartMove();
    expectNear(m->transform().localPosition(), {0, 0, 0});
    seconds(0.5);
    vehicle->transform().setPosition({100, 0, 50});
    seconds(1);
    expectNear(m->transform().localPosition(), {10, 0, 0});
    expectNear(m->transform().position(), {110, 0, 50});
}

// ---- clips ------------------------------------------------------------------------------

class MoverClips : public NpcTest {
protected:
    static const AnimationClip* clip(const char* name) {
        AnimationClipData d;
        d.name = name;
        d.length = 1;
        d.wrapMode = WrapMode::Loop;
        std::string error;
        auto c = AnimationClip::fromData(d, &error);
        EXPECT_TRUE(c) << error;
        return static_cast<const AnimationClip*>(
            AssetRegistry::instance().add(*AnimationClip::assetKind(), name, std::move(c)));
    }

    hoMove* clipMover(std::vector<Vec3> points) {
        hoMove* m = mover("Mover", path("Path", points));
        // The Animation sits on a child (the model): the mover finds it on its first frame.
        GameObject* model = engine.createObject("Model");
        model->transform().setParent(&m->transform());
        auto* a = model->addComponent<Animation>();
        a->playAutomatically = false;
        for (const char* n : {"GuardWalk", "GuardIdle", "GuardFire", "HandsUp"}) a->AddClip(*clip(n));
        m->walkAnim = clip("GuardWalk");
        m->idleAnim = clip("GuardIdle");
        m->FiringAnim = clip("GuardFire");
        return m;
    }
    static std::string playing(hoMove& m) {
        for (const char* n : {"GuardWalk", "GuardIdle", "GuardFire", "HandsUp"})
            if (m.anim && m.anim->IsPlaying(n)) return n;
        return "";
    }
};

// Walk while moving; the stop clip alternates idle, fire, idle... at each stop; clips that
// are not set play nothing (the alternation still turns).
TEST_F(MoverClips, WalkAndAlternatingStopClips) {
    hoMove* m = clipMover(kSquare);
    m->pathtype = PathShape::Linear;
    m->speed = 10;
    m->StopAtPoint = {0.5f, 0.5f, 0.5f, 0.5f};
    m->onStart = true;
    frames(1);
    ASSERT_TRUE(m->anim) << "taken from the children on the first frame";
    std::vector<std::string> stopClips;
    std::string last;
    for (int i = 0; i < 64 * 5; ++i) {
        std::string now = playing(*m);
        if (now != last && now != "GuardWalk" && !now.empty()) stopClips.push_back(now);
        last = now;
        frames(1);
    }
    ASSERT_GE(stopClips.size(), 4u);
    for (size_t k = 0; k < stopClips.size(); ++k)
        EXPECT_EQ(stopClips[k], k % 2 == 0 ? "GuardIdle" : "GuardFire") << "stop " << k;

    m->FiringAnim = {};
    m->randm = true;  // the next request is a fire request
    m->Pause();
    EXPECT_FALSE(m->randm);
    m->Resume();
    EXPECT_EQ(playing(*m), "GuardWalk");
}

// With crossfade the clips blend over 0.2 s instead of switching at once; HandsUp plays
// only when a stop clip is set, and the tweens of the object are gone either way.
TEST_F(MoverClips, CrossFadeAndHandsUp) {
    for (bool fade : {false, true}) {
        SCOPED_TRACE(fade ? "cross-fade" : "switch");
        hoMove* m = clipMover(kLine);
        m->crossfade = fade;
        frames(1);  // the mover finds its Animation on its first frame
        m->StartMove();
        frames(8);
        ASSERT_EQ(playing(*m), "GuardWalk");
        m->Pause();
        frames(6);  // about 0.1 s
        AnimationState* idle = m->anim->state("GuardIdle");
        AnimationState* walk = m->anim->state("GuardWalk");
        if (fade) {
            EXPECT_GT(idle->weight(), 0.2f);
            EXPECT_LT(idle->weight(), 0.8f);
            EXPECT_TRUE(walk->enabled()) << "still fading out";
        } else {
            EXPECT_FLOAT_EQ(idle->weight(), 1);
            EXPECT_FALSE(walk->enabled());
        }
        frames(16);
        EXPECT_FLOAT_EQ(idle->weight(), 1);

        GameObject* model = &m->anim->gameObject();
        Tween spin = Tweens::localRotateTo(model->transform(), {0, 90, 0}, 5);
        m->StopAllAnimationAndHandsUp(model);
        EXPECT_FALSE(spin);
        EXPECT_FALSE(m->tween);
        frames(16);
        EXPECT_EQ(playing(*m), "HandsUp");
        engine.Destroy(&m->gameObject());
        frames(1);
    }
    hoMove* m = clipMover(kLine);
    m->idleAnim = {};
    frames(1);
    GameObject* model = &m->anim->gameObject();
    m->StopAllAnimationAndHandsUp(model);
    frames(4);
    EXPECT_EQ(playing(*m), "") << "no stop clip set: no HandsUp";
}

// GetMessageOption sizes the list to the path and grows a record to the slot asked for.
TEST_F(NpcTest, GetMessageOption) {
    hoMove* m = mover("Mover", path("Path", kSquare));
    MessageOptions* o = m->GetMessageOption(2, 3);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(m->_messages.size(), 4u);
    EXPECT_EQ(o, &m->_messages[2]);
    EXPECT_EQ(o->slotCount(), 4u);
    EXPECT_TRUE(o->consistent());
    EXPECT_EQ(m->_messages[0].slotCount(), 1u) << "new records hold one empty slot";
    EXPECT_EQ(m->GetMessageOption(9, 0), nullptr);
    EXPECT_TRUE(engine.log().contains("Mover: no message 0 at waypoint 9 (the path has 4 waypoints)."));
}

}  // namespace
}  // namespace npctest
