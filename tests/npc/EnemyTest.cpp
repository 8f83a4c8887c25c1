#include "NpcTestSupport.h"

#include "core/GameConstants.h"
#include "platform/audio/AudioSource.h"
#include "platform/kits/BoneHitBox.h"
#include "platform/kits/HumanoidBody.h"
#include "platform/kits/Ragdoll.h"
#include "platform/kits/RagdollSimulation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <set>

namespace npctest {
namespace {
using namespace engine;
using game::EnemyColliderDetection;
using game::EnemyType;
using game::GameConstants;
using game::PathManager;
using Strings = std::vector<std::string>;

// The forward axis points at `target` (pitch included).
void expectFacing(const Transform& t, Vec3 target) {
    Vec3 want = glm::normalize(target - t.position());
    EXPECT_GT(glm::dot(t.forward(), want), 0.9999f) << "forward " << t.forward().x << "," << t.forward().y << ","
                                                    << t.forward().z;
}

// The starting posture switches on exactly one parameter; a firing guard waits in "idle".
TEST_F(NpcTest, StartingPosture) {
    const std::pair<EnemyType, Strings> cases[] = {
        {EnemyType::walking, {"walk"}},
        {EnemyType::idle, {"idle"}},
        {EnemyType::running, {"run"}},
        {EnemyType::firing, {"idle"}},
    };
    for (auto& [type, on] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        Guard g = guard("Guard", {0, 0, 0});
        g.enemy->enemyType = type;
        g.enemy->maxHealth = 40;
        frames(1);
        EXPECT_EQ(boolsOn(*g.animator), on);
        EXPECT_EQ(g.enemy->currentHealth, 40);
        EXPECT_EQ(g.enemy->myHomove.get(), g.object->getComponent<game::hoMove>());
        EXPECT_EQ(g.enemy->policeAudioSource_Component.get(), g.object->getComponent<AudioSource>());
        EXPECT_FALSE(g.enemy->isFiringStart) << "a firing guard fires only when told";
        EXPECT_FALSE(g.fireDelay->isRunning());
        engine.Destroy(g.object);
        frames(1);
    }
}

// A guard without its audio source or path mover says so on its first frame; the steps
// that need them are skipped.
TEST_F(NpcTest, MissingAudioAndMover) {
    GameObject* g = engine.createObject("Bare");
    auto* e = g->addComponent<game::Enemy>();
    frames(1);
    EXPECT_TRUE(engine.log().contains("there is no AudioSource Component attached to: Bare"));
    EXPECT_TRUE(engine.log().contains("there is no homove Component attached to: Bare"));
    e->NowFiring();
    e->StayForSomeTime();
    GameConstants::isPlayerVisible = true;
    frames(1);
    e->Death();
    seconds(6);
    EXPECT_TRUE(e->isDead);
}

// Set_Health counts only before the first frame; DoDemage lowers the health.
TEST_F(NpcTest, HealthOperations) {
    Guard g = guard("Guard", {0, 0, 0});
    g.enemy->Set_Health(30);
    frames(1);
    EXPECT_EQ(g.enemy->Get_Health(), 30);
    g.enemy->Set_Health(80);
    g.enemy->DoDemage(12.5f);
    EXPECT_EQ(g.enemy->Get_Health(), 17.5f);
}

// Told to fire: "fire" on, playback at 0.7, the start-delay timer running, and the guard
// turns to face the agent every frame (pitch included); in level 9 it faces the rescued
// agent instead.
TEST_F(NpcTest, FiringGuardFacesItsTarget) {
    for (int level : {3, 9}) {
        SCOPED_TRACE(level);
        GameConstants::LevelNo = level;
        GameObject* agentObject = engine.createObject("Agent");
        agentObject->transform().setPosition({10, 5, 0});
        GameObject* prisoner = engine.createObject("Prisoner");
        prisoner->transform().setPosition({-10, 0, -10});
        Guard g = guard("Guard", {0, 0, 0}, &agentObject->transform());
        g.enemy->prisonAgent = &prisoner->transform();
        frames(1);
        g.enemy->NowFiring();
        EXPECT_TRUE(g.enemy->isFiringStart);
        EXPECT_TRUE(g.animator->GetBool("fire"));
        EXPECT_FLOAT_EQ(g.animator->speed, 0.7f);
        EXPECT_TRUE(g.fireDelay->isRunning());
        EXPECT_FALSE(g.shots->isRunning());
        frames(1);
        Vec3 target = level == 9 ? Vec3(-10, 0, -10) : Vec3(10, 5, 0);
        expectFacing(g.object->transform(), target);
        (level == 9 ? prisoner : agentObject)->transform().setPosition({0, 0, -20});
        frames(1);
        expectFacing(g.object->transform(), {0, 0, -20});
        engine.Destroy(g.object);
        frames(1);
    }
}

// The target marker faces the agent every frame, whatever the guard does; a guard out of
// play no longer turns, even when told to fire.
TEST_F(NpcTest, TargetMarkerAndOutOfPlayTurning) {
    GameObject* agentObject = engine.createObject("Agent");
    agentObject->transform().setPosition({5, 1.2f, 0.5f});
    Guard g = guard("Guard", {0, 0, 0}, &agentObject->transform());
    frames(1);
    expectFacing(g.target->transform(), {5, 1.2f, 0.5f});
    g.enemy->StopFiring();
    g.enemy->NowFiring();  // does not look at isDead
    EXPECT_TRUE(g.enemy->isFiringStart);
    Quat before = g.object->transform().rotation();
    agentObject->transform().setPosition({-5, 1.2f, 0.5f});
    frames(1);
    EXPECT_LT(math::angle(before, g.object->transform().rotation()), 1e-3f);
    expectFacing(g.target->transform(), {-5, 1.2f, 0.5f});
}

// The visibility flag makes every guard still in play stop its patrol and aim at the
// agent in its next frame, once; guards dead, aiming or stood down do nothing.
TEST_F(NpcTest, VisibilityFlagMakesEveryGuardInPlayAim) {
    GameObject* agentObject = engine.createObject("Agent");
    agentObject->transform().setPosition({0, 1, 30});
    PathManager* p = path("Path", {{0, 0, 0}, {10, 0, 0}});
    std::vector<Guard> inPlay;
    for (int i = 0; i < 3; ++i) {
        Guard g = guard("Walker" + std::to_string(i), {0, 0, 0}, &agentObject->transform());
        auto* m = g.object->getComponent<game::hoMove>();
        m->pathContainer = p;
        m->onStart = true;
        inPlay.push_back(g);
    }
    Guard dead = guard("Dead", {5, 0, 5}, &agentObject->transform());
    Guard stoodDown = guard("StoodDown", {-5, 0, 5}, &agentObject->transform());
    frames(1);
    dead.enemy->Death();
    stoodDown.enemy->StopFiring();
    seconds(0.5);
    inPlay[1].enemy->NowFiring();
    Strings stoodDownBools = boolsOn(*stoodDown.animator);
    GameConstants::isPlayerVisible = true;
    frames(1);
    EXPECT_EQ(engine.log().count("enemy is going to look at player"), 3u);
    for (Guard& g : inPlay) {
        SCOPED_TRACE(g.object->name());
        auto* m = g.object->getComponent<game::hoMove>();
        EXPECT_TRUE(g.enemy->isDead);
        EXPECT_FALSE(m->enabled());
        EXPECT_FALSE(m->tween);
        EXPECT_EQ(boolsOn(*g.animator), (Strings{"idle", "aim"}));
        expectFacing(g.object->transform(), {0, 1, 30});
        Vec3 at = g.object->transform().position();
        seconds(1);
        expectNear(g.object->transform().position(), at);
    }
    EXPECT_EQ(engine.log().count("enemy is going to look at player"), 3u) << "once per guard";
    EXPECT_EQ(boolsOn(*stoodDown.animator), stoodDownBools);
    EXPECT_EQ(boolsOn(*dead.animator), (Strings{"idle", "dead"}));
}

// Stood down: the gunfire's timers stop, the guard is out of play, idle on, fire off.
TEST_F(NpcTest, StopFiring) {
    Guard g = guard("Guard", {0, 0, 0});
    frames(1);
    g.enemy->NowFiring();
    g.shots->startTimer();
    g.enemy->StopFiring();
    EXPECT_FALSE(g.fireDelay->isRunning());
    EXPECT_FALSE(g.shots->isRunning());
    EXPECT_FALSE(g.enemy->isFiringStart);
    EXPECT_TRUE(g.enemy->isDead);
    EXPECT_EQ(boolsOn(*g.animator), (Strings{"walk", "idle"}));
    EXPECT_TRUE(engine.log().contains("yes"));
    EXPECT_TRUE(engine.log().contains("current animation name: False"));
}

// Death: detection volume off, body no longer takes hits, head volume gone, patrol and
// marker off, the dead posture, the death sound with linear roll-off, the body left to
// physics, one log line, and the guard removed 15 s later. A second death does nothing.
TEST_F(NpcTest, Death) {
    for (int level : {1, 9}) {
        SCOPED_TRACE(level);
        GameConstants::LevelNo = level;
        Guard g = guard("Guard", {0, 0, 0});
        auto* m = g.object->getComponent<game::hoMove>();
        m->pathContainer = path("Path", {{0, 0, 0}, {0, 0, 10}});
        m->onStart = true;
        frames(1);
        g.enemy->NowFiring();
        engine.log().clear();
        g.object->getComponent<EnemyColliderDetection>()->Call_Death();
        g.object->getComponent<EnemyColliderDetection>()->Call_Death();  // same frame: the volume is still there
        EXPECT_EQ(engine.log().count("Enemy is Dead: "), 1u);
        EXPECT_FALSE(g.detection->activeSelf());
        EXPECT_FALSE(g.target->activeSelf());
        EXPECT_TRUE(g.enemy->isDead);
        EXPECT_FALSE(m->enabled());
        EXPECT_FALSE(m->tween);
        EXPECT_EQ(boolsOn(*g.animator), (Strings{"idle", "dead"}));
        EXPECT_EQ(g.fireDelay->isRunning(), level != 9) << "only level 9 stops the gunfire at death";
        auto* audio = g.object->getComponent<AudioSource>();
        EXPECT_EQ(audio->rolloffMode, AudioRolloffMode::Linear);
        EXPECT_FALSE(g.object->getComponent<Rigidbody>()->isKinematic);
        ObjectId head = g.head->id();
        frames(1);
        EXPECT_EQ(g.object->getComponent<EnemyColliderDetection>(), nullptr);
        EXPECT_EQ(Object::resolve(head), nullptr);
        EXPECT_FALSE(g.object->getComponents<engine::Collider>().empty()) << "the body still collides";
        ObjectId body = g.object->id();
        seconds(14.5);
        EXPECT_NE(Object::resolve(body), nullptr);
        seconds(1);
        EXPECT_EQ(Object::resolve(body), nullptr);
    }
}

// Hits through the hit volumes: a body hit costs its damage, a head hit 1000 whatever
// the weapon; death is the caller's call.
TEST_F(NpcTest, HitVolumes) {
    Guard g = guard("Guard", {0, 0, 0});
    g.enemy->maxHealth = 7;
    frames(1);
    auto* bodyHits = g.object->getComponent<EnemyColliderDetection>();
    auto* headHits = g.head->getComponent<EnemyColliderDetection>();
    bodyHits->Call_Damage(5);
    EXPECT_EQ(bodyHits->GetEnemy_Health(), 2);
    EXPECT_EQ(headHits->GetEnemy_Health(), 2);
    bodyHits->Call_Damage(10);
    EXPECT_EQ(g.enemy->currentHealth, -8);
    EXPECT_FALSE(g.enemy->isDead) << "damage alone never kills";
    headHits->Call_Damage(1);
    EXPECT_EQ(g.enemy->currentHealth, -1008);
    headHits->Call_Death();
    EXPECT_TRUE(g.enemy->isDead);

    EnemyColliderDetection orphan;
    EXPECT_EQ(orphan.GetEnemy_Health(), 0) << "no owner: no health, no crash";
    orphan.Call_Damage(5);
    orphan.Call_Death();
}

// The stay sequence: the patrol pauses and a rest animation plays for 5 s, then the
// guard walks on; a guard that went out of play meanwhile stays as it is.
TEST_F(NpcTest, StayForSomeTime) {
    for (bool outOfPlayMeanwhile : {false, true}) {
        SCOPED_TRACE(outOfPlayMeanwhile ? "out of play during the rest" : "rests and walks on");
        Guard g = guard("Guard", {0, 0, 0});
        auto* m = g.object->getComponent<game::hoMove>();
        m->pathContainer = path("Path", {{0, 0, 0}, {0, 0, 20}});
        m->pathtype = PathShape::Linear;
        m->onStart = true;
        frames(1);
        seconds(0.5);
        g.enemy->StayForSomeTime();
        EXPECT_TRUE(m->waiting);
        Strings on = boolsOn(*g.animator);
        ASSERT_EQ(on.size(), 1u);
        EXPECT_TRUE(on[0] == "simpleIdle" || on[0] == "idle") << on[0];
        Vec3 held = g.object->transform().position();
        seconds(2);
        expectNear(g.object->transform().position(), held);
        if (outOfPlayMeanwhile) g.enemy->StopFiring();
        Strings before = boolsOn(*g.animator);
        seconds(3.1);
        if (outOfPlayMeanwhile) {
            EXPECT_TRUE(m->waiting);
            EXPECT_EQ(boolsOn(*g.animator), before);
            expectNear(g.object->transform().position(), held);
        } else {
            EXPECT_FALSE(m->waiting);
            EXPECT_EQ(boolsOn(*g.animator), Strings{"walk"});
            seconds(0.5);
            EXPECT_GT(g.object->transform().position().z, held.z + 1);
        }
        engine.Destroy(g.object);
        frames(1);
    }
}

// Both rest animations are used, chosen by the engine's generator.
TEST_F(NpcTest, StayPicksEitherRestAnimation) {
    std::set<std::string> seen;
    for (int i = 0; i < 16; ++i) {
        Guard g = guard("Guard", {0, 0, 0});
        frames(1);
        g.enemy->StayForSomeTime();
        for (const std::string& s : boolsOn(*g.animator)) seen.insert(s);
        engine.Destroy(g.object);
        frames(1);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"idle", "simpleIdle"}));
}

// A guard at the end of a one-way path is told to fire, and its mover ends with the stop
// clip request.
TEST_F(NpcTest, OneWayPathEndsInFire) {
    Guard g = guard("Guard", {0, 0, 0});
    auto* m = g.object->getComponent<game::hoMove>();
    m->pathContainer = path("Path", {{0, 0, 0}, {0, 0, 5}});
    m->looptype = game::LoopType::none;
    m->StopAtPoint = {0, 1};
    m->onStart = true;
    frames(1);
    seconds(1.5);
    EXPECT_FALSE(g.enemy->isFiringStart) << "the last waypoint's stop comes first";
    seconds(1);
    EXPECT_TRUE(g.enemy->isFiringStart);
    EXPECT_TRUE(g.animator->GetBool("fire"));
    EXPECT_TRUE(g.fireDelay->isRunning());
    EXPECT_FALSE(m->tween);
}

}  // namespace
}  // namespace npctest

namespace npctest {
namespace {
using namespace engine;
using game::EnemyColliderDetection;
using game::GameConstants;

/// Guards as the level places them: the prefab, on a floor.
class GuardBodyTest : public NpcTest {
protected:
    GameObject* prefabGuard(Vec3 at, float yaw = 0) {
        std::string error;
        const Prefab* p = AssetRegistry::instance().find<Prefab>("Guard", &error);
        EXPECT_NE(p, nullptr) << error;
        if (!p) return nullptr;
        GameObject* g = engine.Instantiate(*p, at, math::euler({0, yaw, 0}));
        if (auto* m = g->getComponent<game::hoMove>()) m->onStart = false;  // no path: he stands
        return g;
    }
    void floor() {
        GameObject* f = engine.createObject("Floor");
        f->transform().setPosition({0, -0.5f, 0});
        f->addComponent<BoxCollider>()->size = Vec3(40, 1, 40);
    }
    static Transform* bone(GameObject* g, HumanBodyBones b) {
        return g->getComponentInChildren<HumanoidBody>()->GetBoneTransform(b);
    }
};

// A shot finds the bone it strikes, not the guard's capsule: the head bone is his head
// volume (kills), the chest and the legs are body volumes, each with its zone.
TEST_F(GuardBodyTest, AShotFindsTheBoneItStrikes) {
    floor();
    GameObject* g = prefabGuard({0, 0, 0}, 180);  // facing the shooter, who stands at -z
    frames(2);
    struct Case {
        float height;
        HumanBodyBones bone;
        HitBoxArea zone;
        game::EnemyColliderPart part;
    };
    const Case cases[] = {
        {1.75f, HumanBodyBones::Head, HitBoxArea::top, game::EnemyColliderPart::head},
        {1.35f, HumanBodyBones::Chest, HitBoxArea::top, game::EnemyColliderPart::body},
        {1.0f, HumanBodyBones::Hips, HitBoxArea::center, game::EnemyColliderPart::body},
        {0.3f, HumanBodyBones::LeftLowerLeg, HitBoxArea::bottom, game::EnemyColliderPart::body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Straight at him from 10 m in front, a little to his left for the leg.
        float x = c.bone == HumanBodyBones::LeftLowerLeg ? 0.1f : 0;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vec3(x, c.height, -10), Vec3(0, 0, 1), hit));
        const GameObject& struck = hit.collider->gameObject();
        const auto* box = struck.getComponent<BoneHitBox>();
        ASSERT_NE(box, nullptr) << struck.name();
        EXPECT_EQ(&struck.transform(), bone(g, c.bone)) << struck.name();
        EXPECT_EQ(box->zone, c.zone);
        const auto* volume = struck.getComponent<EnemyColliderDetection>();
        ASSERT_NE(volume, nullptr);
        EXPECT_EQ(volume->enemyColliderPart, c.part);
        EXPECT_EQ(volume->enemyScript.get(), g->getComponent<game::Enemy>());
    }
}

// A dead guard: no bone takes hits any more, the head stays on the body, the body falls
// as a ragdoll and stays down where it fell, and another guard who comes by finds him.
TEST_F(GuardBodyTest, ADeadGuardFallsAndLiesWhereTheOthersFindHim) {
    floor();
    gameOverScript();
    GameObject* g = prefabGuard({0, 0, 0});
    frames(2);
    g->getComponent<game::Enemy>()->Death();
    frames(1);
    EXPECT_TRUE(g->getComponentsInChildren<EnemyColliderDetection>(true).empty());
    ASSERT_NE(bone(g, HumanBodyBones::Head), nullptr) << "the head stays on";
    auto* ragdoll = g->getComponent<Ragdoll>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_TRUE(ragdoll->isLimp);
    seconds(6);
    ASSERT_NE(ragdoll->simulation(), nullptr) << "never gets up";
    EXPECT_TRUE(ragdoll->simulation()->asleep());
    Transform* hips = bone(g, HumanBodyBones::Hips);
    EXPECT_LT(hips->position().y, 0.4f) << "lying on the floor";
    EXPECT_NEAR(g->transform().position().z, hips->position().z, 1e-3f) << "his object lies with him";
    EXPECT_FALSE(GameConstants::isEnemyAlerted);
    // A guard walking up to him (his detection volume reaches 5 m ahead) raises the alarm.
    GameObject* other = prefabGuard({0, 0, -12});
    frames(2);
    other->transform().setPosition({hips->position().x, 0, hips->position().z - 3});
    frames(2);
    EXPECT_TRUE(GameConstants::isEnemyAlerted);
}

}  // namespace
}  // namespace npctest
