#include "NpcTestSupport.h"

#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "npc/DeadEnemyFinder.h"
#include "npc/EnemyEnteranceDetection.h"
#include "npc/EnemyRayCast.h"
#include "npc/GuardAlertMarker.h"
#include "npc/GuardViewCone.h"
#include "platform/render/Renderer.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/StaticFields.h"

#include <functional>

namespace npctest {
namespace {
using namespace engine;
using game::GameConstants;
using Strings = std::vector<std::string>;

const char* const kSeen = "Player is Detected by Enemy: Guard";

GameObject* wall(Engine& e, Vec3 at, bool trigger, int32_t layer) {
    GameObject* g = e.createObject("Wall");
    g->setLayer(layer);
    g->transform().setPosition(at);
    auto* b = g->addComponent<BoxCollider>();
    b->size = {4, 4, 0.2f};
    b->isTrigger = trigger;
    return g;
}

// A guard at the origin of an engine of its own, its eye 1.6 units up looking along +z,
// and the mission-end object it reports to. Built by hand: the fixture's builders use the
// fixture's engine.
void guardLookingNorth(Engine& e) {
    StaticFields::instance().resetAll();
    e.createObject("GameOverScript")->addComponent<game::GameOverScript>();
    GameObject* guardObject = e.createObject("Guard");
    guardObject->addComponent<game::Enemy>();
    GameObject* eye = e.createObject("Eye");
    eye->transform().setParent(&guardObject->transform(), false);
    eye->transform().setLocalPosition({0, 1.6f, 0});
    eye->addComponent<game::EnemyRayCast>();
}

// The eye sees along its forward axis for 20 units: an agent whose near face is 19.9
// units ahead is seen in the first frame, one at 20.1 is not; any collider in between
// hides it, except volumes on the Ignore Raycast layer.
TEST_F(NpcTest, EyeRange) {
    struct Case {
        const char* label;
        float face;  ///< distance from the eye to the agent's near face
        int wall;    ///< 0 none, 1 solid wall, 2 trigger on the default layer, 3 trigger on Ignore Raycast
        bool seen;
    } cases[] = {
        {"19.9 units", 19.9f, 0, true},   {"20.1 units", 20.1f, 0, false},
        {"behind a wall", 10, 1, false},  {"behind a trigger volume", 10, 2, false},
        {"behind an Ignore Raycast zone", 10, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine e;
        guardLookingNorth(e);
        GameObject* agentObject = e.createObject("Agent");
        agentObject->setTag("Player");
        agentObject->transform().setPosition({0, 1.6f, c.face + 0.5f});
        agentObject->addComponent<BoxCollider>()->size = {1, 2, 1};
        if (c.wall == 1) wall(e, {0, 1.6f, 5}, false, Layers::kDefault);
        if (c.wall == 2) wall(e, {0, 1.6f, 5}, true, Layers::kDefault);
        if (c.wall == 3) wall(e, {0, 1.6f, 5}, true, Layers::kIgnoreRaycast);
        e.tick(kFrame);
        EXPECT_EQ(e.log().contains(kSeen), c.seen);
        EXPECT_EQ(GameConstants::isPlayerVisible, c.seen);
    }
}

// Whatever carries the "Player" tag is seen as soon as it is in reach, however it came
// there: a long collider whose middle is out of reach, a rig switched on, a tag, a copy or
// a collider made after the first look, a tagged child of an untagged vehicle. The first
// frame (agent out of sight or untagged) must not report; the frame after the change must.
TEST_F(NpcTest, EyeSeesWhatBecomesThePlayer) {
    struct Case {
        const char* label;
        std::function<GameObject*(Engine&)> build;  ///< the object the eye should come to see
        std::function<void(GameObject&)> change;    ///< after the first frame
    } cases[] = {
        {"a long body, its middle 25.5 units off",
         [](Engine& e) {
             GameObject* g = e.createObject("Agent");
             g->setTag("Player");
             g->transform().setPosition({0, 1.6f, 40});
             g->addComponent<BoxCollider>()->size = {4, 2, 12};
             return g;
         },
         [](GameObject& g) { g.transform().setPosition({0, 1.6f, 25.5f}); }},
        {"a rig switched on",
         [](Engine& e) {
             GameObject* g = e.createObject("Rig");
             g->setTag("Player");
             g->transform().setPosition({0, 1.6f, 10});
             g->addComponent<CapsuleCollider>();
             g->SetActive(false);
             return g;
         },
         [](GameObject& g) { g.SetActive(true); }},
        {"tagged later",
         [](Engine& e) {
             GameObject* g = e.createObject("Agent");
             g->transform().setPosition({0, 1.6f, 10});
             g->addComponent<BoxCollider>();
             return g;
         },
         [](GameObject& g) { g.setTag("Player"); }},
        {"a tagged copy made later",
         [](Engine& e) {
             GameObject* g = e.createObject("Template");
             g->setTag("Player");
             g->transform().setPosition({0, 1.6f, 10});
             g->addComponent<BoxCollider>();
             g->SetActive(false);
             return g;
         },
         [](GameObject& g) { g.engine().Instantiate(g)->SetActive(true); }},
        {"given a collider later",
         [](Engine& e) {
             GameObject* g = e.createObject("Agent");
             g->setTag("Player");
             g->transform().setPosition({0, 1.6f, 10});
             return g;
         },
         [](GameObject& g) { g.addComponent<BoxCollider>(); }},
        {"the tagged body of an untagged car",
         [](Engine& e) {
             GameObject* car = e.createObject("Car");
             car->transform().setPosition({0, 0, 40});
             GameObject* body = e.createObject("Body");
             body->setTag("Player");
             body->transform().setParent(&car->transform(), false);
             body->transform().setLocalPosition({0, 1.6f, 0});
             body->addComponent<BoxCollider>()->size = {2, 1.5f, 4};
             return body;
         },
         [](GameObject& body) { body.transform().parent()->setPosition({0, 0, 10}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine e;
        guardLookingNorth(e);
        GameObject* target = c.build(e);
        e.tick(kFrame);
        ASSERT_FALSE(e.log().contains(kSeen)) << "seen before the change";
        c.change(*target);
        e.tick(kFrame);
        EXPECT_TRUE(e.log().contains(kSeen));
        EXPECT_TRUE(GameConstants::isPlayerVisible);
    }
}

// When the eye sees the agent: one log line naming the guard, the visibility flag, and
// the failure dialog 0.5 s later. The next frame the guard aims, out of play, and its eye
// stops reporting.
TEST_F(NpcTest, SightingFailsTheMission) {
    GameObject* over = gameOverScript();
    GameObject* agentObject = agent({0, 0, 8});
    Guard g = guard("Guard", {0, 0, 0}, &agentObject->transform());
    frames(1);
    EXPECT_EQ(engine.log().count(kSeen), 1u);
    EXPECT_TRUE(GameConstants::isPlayerVisible);
    EXPECT_TRUE(engine.log().contains("yes alrm")) << "the mission-end controller heard of it";
    GameObject* dialog = over->getComponent<game::GameOverScript>()->gameOver_Dialog.get();
    EXPECT_FALSE(dialog->activeSelf());
    frames(1);
    EXPECT_TRUE(g.enemy->isDead);
    EXPECT_EQ(boolsOn(*g.animator), (Strings{"idle", "aim"}));
    seconds(1);
    EXPECT_LE(engine.log().count(kSeen), 2u) << "at most one more report before the guard is out of play";
    EXPECT_TRUE(dialog->activeSelf());
}

// A guard outside the main camera's view warns before it gives the agent away: its first
// sighting only plays the warning; the sighting a second after that counts. Seen from the
// camera, the same guard counts at once.
TEST_F(NpcTest, AGuardOffScreenWarnsFirst) {
    gameOverScript();
    GameObject* agentObject = agent({0, 0, 8});
    Guard g = guard("Guard", {0, 0, 0}, &agentObject->transform());
    GameObject* view = engine.createObject("Camera");
    view->setTag("MainCamera");
    view->addComponent<engine::Camera>();
    // Behind the agent, looking away from the guard.
    view->transform().setPositionAndRotation({0, 1.7f, 12}, engine::math::euler({0, 0, 0}));
    // The sign over his head: "?" while he warns, "!" once he has seen.
    GameObject* sign = engine.createObject("Alert");
    sign->transform().setParent(&g.enemy->transform());
    GameObject* warn = engine.createObject("Warn");
    GameObject* seen = engine.createObject("Seen");
    auto* marker = sign->addComponent<game::GuardAlertMarker>();
    marker->warnMarker = warn;
    marker->seenMarker = seen;
    frames(1);
    EXPECT_TRUE(engine.log().contains("Enemy behind the player warns: Guard"));
    frames(1);
    EXPECT_TRUE(warn->activeSelf());
    EXPECT_FALSE(seen->activeSelf());
    EXPECT_FALSE(engine.log().contains(kSeen));
    EXPECT_FALSE(GameConstants::isPlayerVisible);
    seconds(0.9f);
    EXPECT_FALSE(engine.log().contains(kSeen)) << "still within the warning's grace";
    // The sweep passes over him twice a second: the next pass after the grace counts.
    seconds(0.7f);
    EXPECT_EQ(engine.log().count("Enemy behind the player warns: Guard"), 1u);
    EXPECT_TRUE(engine.log().contains(kSeen));
    EXPECT_TRUE(GameConstants::isPlayerVisible);
    frames(1);
    EXPECT_FALSE(warn->activeSelf());
    EXPECT_TRUE(seen->activeSelf());
}

TEST_F(NpcTest, AGuardOnScreenCountsAtOnce) {
    gameOverScript();
    GameObject* agentObject = agent({0, 0, 8});
    guard("Guard", {0, 0, 0}, &agentObject->transform());
    GameObject* view = engine.createObject("Camera");
    view->setTag("MainCamera");
    view->addComponent<engine::Camera>();
    // Behind the agent, looking back at the guard over his shoulder.
    view->transform().setPositionAndRotation({0, 2.5f, 14}, engine::math::euler({5, 180, 0}));
    frames(1);
    EXPECT_TRUE(engine.log().contains(kSeen));
    EXPECT_FALSE(engine.log().contains("Enemy behind the player warns: Guard"));
}

// The guard prefab's view fan turns with him and greys out once he is out of play.
TEST_F(NpcTest, ViewConeDimsOnceTheGuardIsOutOfPlay) {
    std::string error;
    const engine::Prefab* p = engine::AssetRegistry::instance().find<engine::Prefab>("Guard", &error);
    ASSERT_NE(p, nullptr) << error;
    GameObject* g = engine.Instantiate(*p);
    ASSERT_NE(g, nullptr);
    auto* cone = g->getComponentInChildren<game::GuardViewCone>();
    ASSERT_NE(cone, nullptr);
    auto* fan = cone->getComponent<engine::Renderer>();
    ASSERT_NE(fan, nullptr);
    frames(1);
    ASSERT_NE(fan->material(), nullptr);
    EXPECT_EQ(fan->material()->name(), "GuardViewCone");
    g->getComponent<game::Enemy>()->Death();
    frames(1);
    EXPECT_EQ(fan->material()->name(), "GuardViewConeDim");
    EXPECT_TRUE(fan->enabled());
}

// Eyes report nothing once the level is complete, nor for a guard out of play.
TEST_F(NpcTest, EyeSilentAfterSuccessOrOutOfPlay) {
    gameOverScript();
    GameObject* agentObject = agent({0, 0, 8});
    GameConstants::isLevelComplete = true;
    Guard a = guard("Guard", {0, 0, 0}, &agentObject->transform());
    seconds(2);
    EXPECT_FALSE(engine.log().contains(kSeen));
    GameConstants::isLevelComplete = false;
    a.enemy->StopFiring();
    Guard b = guard("Guard", {3, 0, 0}, &agentObject->transform());
    b.enemy->Death();
    seconds(2);
    EXPECT_FALSE(engine.log().contains(kSeen));
    EXPECT_FALSE(GameConstants::isPlayerVisible);
}

// The sweep: from the placed yaw to +60 degrees in 0.5 s, then to -60 and back, 0.5 s a
// swing, through straight ahead; the placed pitch and roll stay.
TEST_F(NpcTest, EyeSweep) {
    Guard g = guard("Guard", {0, 0, 0});
    g.eye->transform().setLocalEulerAngles({10, 0, 0});
    auto yaw = [&] {
        float y = g.eye->transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    };
    struct Sample {
        double at;
        float yaw;
    } samples[] = {{0.25, 30}, {0.5, 60}, {0.75, 0}, {1.0, -60}, {1.25, 0}, {1.5, 60}, {2.0, -60}};
    double t = 0;
    for (const Sample& s : samples) {
        seconds(s.at - t);
        t = s.at;
        EXPECT_NEAR(yaw(), s.yaw, 0.5f) << "at " << s.at;
        EXPECT_NEAR(g.eye->transform().localEulerAngles().x, 10, 1e-3f);
        EXPECT_NEAR(g.eye->transform().localEulerAngles().z, 0, 1e-3f);
    }
}

// The sweep finds an agent standing off to the side, where the eye did not look at first.
TEST_F(NpcTest, SweepFindsAnAgentToTheSide) {
    gameOverScript();
    GameObject* agentObject = agent({8, 0, 8});  // 45 degrees to the right
    guard("Guard", {0, 0, 0}, &agentObject->transform());
    frames(1);
    EXPECT_FALSE(GameConstants::isPlayerVisible);
    ASSERT_TRUE(runUntil([] { return GameConstants::isPlayerVisible; }, 0.5));
    EXPECT_TRUE(engine.log().contains(kSeen));
}

// An agent standing still between two of the bearings the eye passes frame by frame (7
// degrees off straight ahead, 19 units away, narrower than one frame's turn) is still
// seen: the sweep passed over him.
TEST_F(NpcTest, SweepDoesNotStepOverAThinAgent) {
    gameOverScript();
    const float bearing = 7 * math::kDeg2Rad;
    GameObject* agentObject = engine.createObject("Agent");
    agentObject->setTag("Player");
    agentObject->transform().setPosition({19 * std::sin(bearing), 0, 19 * std::cos(bearing)});
    auto* body = agentObject->addComponent<CapsuleCollider>();
    body->radius = 0.3f;  // 0.28 units wide at the eye's height: under a degree either side
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
    guard("Guard", {0, 0, 0}, &agentObject->transform());
    // In frames of 1/60 s (the simulator's) the eye faces every even bearing in its first
    // swing and every fourth one after that: never one within his width.
    for (int i = 0; i < 90 && !GameConstants::isPlayerVisible; ++i) engine.tick(1.0f / 60);
    EXPECT_TRUE(GameConstants::isPlayerVisible);
}

// An eye that is not on a direct child of a guard says so and never reports.
TEST_F(NpcTest, EyeWithoutAGuard) {
    gameOverScript();
    agent({0, 0, 8});
    GameObject* eye = engine.createObject("LooseEye");
    eye->transform().setPosition({0, 1.6f, 0});
    eye->addComponent<game::EnemyRayCast>();
    frames(2);
    EXPECT_TRUE(engine.log().contains(
        "EnemyRayCast on 'LooseEye' is not on a direct child of a guard (an object with Enemy): it never reports."));
    EXPECT_FALSE(GameConstants::isPlayerVisible);
}

// ---- the dead-guard finder --------------------------------------------------------------

// A finder volume: a guard's body entering it raises the alarm only when that guard is
// out of play; anything else, or a body that was already inside, is ignored.
TEST_F(NpcTest, DeadGuardFinder) {
    GameObject* over = gameOverScript();
    GameObject* finder = engine.createObject("Finder");
    finder->setLayer(Layers::kIgnoreRaycast);
    finder->transform().setPosition({0, 1, 20});
    auto* zone = finder->addComponent<BoxCollider>();
    zone->size = {4, 2, 4};
    zone->isTrigger = true;
    finder->addComponent<game::DeadEnemyFinder>();

    Guard alive = guard("Alive", {30, 0, 0});
    Guard inside = guard("Inside", {0, 0, 20});
    Guard carried = guard("Carried", {-30, 0, 0});
    GameObject* crate = engine.createObject("Crate");
    crate->transform().setPosition({30, 0, 30});
    crate->addComponent<BoxCollider>();
    crate->addComponent<Rigidbody>()->isKinematic = true;
    frames(2);
    inside.enemy->Death();  // dies inside the volume: no alarm
    alive.object->transform().setPosition({0, 0, 20});
    crate->transform().setPosition({0, 1, 20});
    frames(4);
    EXPECT_FALSE(GameConstants::isEnemyAlerted);
    EXPECT_FALSE(engine.log().contains("dead Enemy is Detected by Other Enemy"));

    carried.enemy->Death();
    carried.object->getComponent<Rigidbody>()->useGravity = false;
    carried.object->transform().setPosition({0, 0, 20});
    frames(4);
    EXPECT_TRUE(GameConstants::isEnemyAlerted);
    EXPECT_EQ(engine.log().count("dead Enemy is Detected by Other Enemy"), 1u);
    seconds(0.6);
    EXPECT_TRUE(over->getComponent<game::GameOverScript>()->gameOver_Dialog->activeSelf());
}

// ---- vehicle boarding -------------------------------------------------------------------

// A guard's hit volume entering a vehicle's entrance: the guard vanishes, the vehicle's
// box collider comes on and its paused mover drives on. Other colliders do nothing.
TEST_F(NpcTest, BoardingAVehicle) {
    GameObject* car = engine.createObject("Car");
    car->transform().setPosition({0, 0, 10});
    auto* carBox = car->addComponent<BoxCollider>();
    carBox->size = {2, 1.5f, 4};
    carBox->center = {0, 0.75f, 0};
    carBox->setEnabled(false);
    car->addComponent<Rigidbody>()->isKinematic = true;
    auto* carMover = car->addComponent<game::hoMove>();
    carMover->pathContainer = path("Road", {{0, 0, 10}, {0, 0, 40}});
    carMover->looptype = game::LoopType::none;
    carMover->onStart = true;
    GameObject* entrance = engine.createObject("Entrance");
    entrance->transform().setParent(&car->transform(), false);
    entrance->transform().setLocalPosition({-2, 1, 0});
    entrance->setLayer(Layers::kIgnoreRaycast);
    auto* door = entrance->addComponent<BoxCollider>();
    door->size = {1, 2, 2};
    door->isTrigger = true;
    entrance->addComponent<game::EnemyEnteranceDetection>()->parentCar = car;
    frames(1);
    carMover->Pause();  // waiting for its passenger

    GameObject* bystander = agent({-10, 0, 10});
    bystander->addComponent<Rigidbody>()->isKinematic = true;
    Guard g = guard("Guard", {-10, 0, 10});
    frames(2);
    bystander->transform().setPosition({-2, 0, 10});
    frames(3);
    EXPECT_FALSE(carBox->enabled());
    EXPECT_TRUE(carMover->waiting);

    g.object->transform().setPosition({-2, 0, 10});
    frames(3);
    EXPECT_FALSE(g.object->activeSelf());
    EXPECT_TRUE(carBox->enabled());
    EXPECT_FALSE(carMover->waiting);
    seconds(1);
    EXPECT_GT(car->transform().position().z, 13);
}

}  // namespace
}  // namespace npctest
