// Guard gunfire (bursts on two timers copied from the "fireTimer" template, the hit roll
// and its targets), the agent's strikes on the guards' hit volumes, and the rescued
// agent's health, death and exit.
#include "NpcTestSupport.h"

#include "core/GameConstants.h"
#include "core/GameOverScript.h"
#include "core/GamePlayScript.h"
#include "core/HitFlash.h"
#include "npc/PrisonAgent.h"
#include "npc/TpsHit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kits/StrikeVolume.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/StaticFields.h"
#include "platform/ui/Image.h"

namespace npctest {
namespace {
using namespace engine;
using game::GameConstants;
using Times = std::vector<double>;

const AudioClip* shotClip() {
    static const AudioClip* c = static_cast<const AudioClip*>(AssetRegistry::instance().add(
        *AudioClip::assetKind(), "test_gunshot", std::make_unique<AudioClip>(0.05f)));
    return c;
}

class GunfireTest : public NpcTest {
protected:
    struct Gunner {
        Guard g;
        game::EnemyFiring* firing;
        GameObject* effect;
    };

    /// The scene's timer template (tagged "fireTimer") and a guard with a muzzle effect
    /// and a shot sound; one frame run, so both timers exist.
    Gunner gunner(Transform* target = nullptr) {
        if (!GameObject::FindWithTag("fireTimer")) {
            GameObject* t = engine.createObject("FireTimer");
            t->setTag("fireTimer");
            t->addComponent<Timer>();
        }
        Guard g = guard("Guard", {0, 0, 0}, target);
        auto* f = g.object->getComponent<game::EnemyFiring>();
        f->enemyFireTime = nullptr;  // made from the template instead
        f->FiringTime = nullptr;
        GameObject* effect = engine.createObject("Muzzle");
        effect->transform().setParent(&g.object->transform(), false);
        effect->addComponent<ParticleSystem>();
        f->fireEffect = effect;
        GameObject* sound = engine.createObject("Shot");
        sound->transform().setParent(&g.object->transform(), false);
        sound->addComponent<AudioSource>()->clip = shotClip();
        f->fireAudio = sound;
        frames(1);
        return {g, f, effect};
    }

    /// Game times of the shots heard after `from`, relative to it.
    Times shotsSince(double from) {
        Times out;
        for (const AudioEvent& ev : engine.subsystem<AudioSystem>().recorder().events())
            if (ev.kind == AudioEventKind::Play && ev.clip == "test_gunshot" && ev.time >= from)
                out.push_back(std::round((ev.time - from) * 64) / 64);
        return out;
    }

    size_t hits() { return engine.log().count("Enemy Bullet is going to hit"); }
};

Times range(double from, double to) {
    Times t;
    for (double s = from; s <= to; s += 1) t.push_back(s);
    return t;
}

Times concat(Times a, const Times& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// With the defaults: two timers copied from the template, the effect shown at 2 s, shots
// at 3..13 s, the roll at 13 s, the next burst at 24..34 s.
TEST_F(GunfireTest, BurstTimelineWithDefaults) {
    Gunner s = gunner();
    ASSERT_NE(s.firing->enemyFireTime.get(), nullptr);
    ASSERT_NE(s.firing->FiringTime.get(), nullptr);
    EXPECT_NE(&s.firing->enemyFireTime->gameObject(), GameObject::FindWithTag("fireTimer")) << "a copy, not the template";
    EXPECT_EQ(s.firing->enemyFireTime->gameObject().transform().position(), Vec3(0));
    EXPECT_FALSE(s.effect->activeSelf());
    const double t0 = now();
    s.g.enemy->NowFiring();
    seconds(1.9);
    EXPECT_FALSE(s.effect->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(s.effect->activeSelf());
    seconds(t0 + 12.95 - now());  // just before 13 s
    EXPECT_EQ(s.firing->selectedBullet, 0);
    EXPECT_EQ(s.firing->toggleCount, 10);
    seconds(0.1);
    EXPECT_GE(s.firing->selectedBullet, 3);
    EXPECT_LE(s.firing->selectedBullet, 6);
    EXPECT_EQ(s.firing->toggleCount, 0);
    seconds(22);
    EXPECT_EQ(shotsSince(t0), concat(range(3, 13), range(24, 34)));
}

// totalBulletToFire 0: bursts of one shot, each followed at once by the roll.
TEST_F(GunfireTest, SingleShotBursts) {
    Gunner s = gunner();
    s.firing->totalBulletToFire = 0;
    const double t0 = now();
    s.g.enemy->NowFiring();
    seconds(37);
    EXPECT_EQ(shotsSince(t0), (Times{3, 14, 25, 36}));
}

// Stood down before the start delay is over, the guard never shows its effect or fires;
// stood down mid-burst, the effect goes and the shots stop.
TEST_F(GunfireTest, StoodDownGuardStopsFiring) {
    for (double standDown : {1.5, 6.0}) {
        SCOPED_TRACE(standDown);
        Gunner s = gunner();
        const double t0 = now();
        s.g.enemy->NowFiring();
        seconds(standDown);
        const bool wasShown = s.effect->activeSelf();
        s.g.enemy->StopFiring();
        bool shownAfter = false;
        for (int i = 0; i < 64 * 30; ++i) {
            frames(1);
            shownAfter = shownAfter || s.effect->activeSelf();
        }
        EXPECT_EQ(wasShown, standDown > 2);
        EXPECT_FALSE(shownAfter);
        EXPECT_EQ(shotsSince(t0), standDown > 2 ? range(3, 6) : Times{});
        EXPECT_FALSE(s.firing->enemyFireTime->isRunning());
        EXPECT_FALSE(s.firing->FiringTime->isRunning());
        engine.Destroy(s.g.object);
        frames(1);
    }
}

// A paused game (time scale 0) holds the bursts where they are.
TEST_F(GunfireTest, PauseFreezesBursts) {
    Gunner s = gunner();
    const double t0 = now();
    s.g.enemy->NowFiring();
    seconds(4.5);  // shots at 3 and 4
    engine.time().timeScale = 0;
    for (int i = 0; i < 64 * 5; ++i) engine.tick(kFrame);
    EXPECT_EQ(shotsSince(t0), (Times{3, 4}));
    engine.time().timeScale = 1;
    seconds(9);
    EXPECT_EQ(shotsSince(t0), range(3, 13));
}

// Without a template (and no timers wired) a guard cannot fire: one log line, no crash.
TEST_F(GunfireTest, MissingTemplateMeansNoFire) {
    Guard g = guard("Guard", {0, 0, 0});
    auto* f = g.object->getComponent<game::EnemyFiring>();
    f->enemyFireTime = nullptr;
    f->FiringTime = nullptr;
    frames(1);
    EXPECT_TRUE(engine.log().contains("EnemyFiring: no object tagged \"fireTimer\" with a Timer; Guard cannot fire"));
    g.enemy->NowFiring();
    seconds(20);
    EXPECT_EQ(hits(), 0u);
}

// The burst's target by level: the rescued agent on 9, the agent (through the mission
// controller) on 10, nobody elsewhere, though the roll is still logged. Every hitting
// roll costs 10 and flashes the screen.
TEST_F(GunfireTest, HitsReachTheLevelsTarget) {
    for (int level : {7, 9, 10}) {
        SCOPED_TRACE(level);
        engine::StaticFields::instance().resetAll();
        GameConstants::LevelNo = level;
        GameObject* prisoner = engine.createObject("Prisoner");
        auto* rescued = prisoner->addComponent<game::PrisonAgent>();
        GameObject* mission = engine.createObject("GamePlayScript");
        auto* gps = mission->addComponent<game::GamePlayScript>();
        GameObject* flash = engine.createObject("HitFlash");
        flash->addComponent<Image>();
        auto* flasher = flash->addComponent<game::HitFlash>();
        Gunner s = gunner(&prisoner->transform());
        s.g.enemy->prisonAgent = &prisoner->transform();
        s.firing->prisonAgent = rescued;
        const size_t before = hits();
        s.g.enemy->NowFiring();
        seconds(2 + 21 * 4);
        const auto landed = static_cast<float>(hits() - before);
        EXPECT_GT(landed, 0) << "four rolls with the default seed";
        EXPECT_EQ(rescued->currentHealth, 100 - (level == 9 ? 10 * landed : 0));
        EXPECT_EQ(gps->currentHealth, 100 - (level == 10 ? 10 * landed : 0));
        EXPECT_EQ(flasher->flashes, level == 7 ? 0 : static_cast<int>(landed));
        for (GameObject* o : {prisoner, mission, flash, s.g.object}) engine.Destroy(o);
        frames(1);
    }
}

// The muzzle turns to the level's target at each shot: the rescued agent on 9, the agent
// on 10; elsewhere it stays as placed.
TEST_F(GunfireTest, MuzzleFacesTheTarget) {
    for (int level : {7, 9, 10}) {
        SCOPED_TRACE(level);
        GameConstants::LevelNo = level;
        GameObject* agentObj = engine.createObject("AgentMark");
        agentObj->transform().setPosition({10, 0, 0});
        GameObject* prisoner = engine.createObject("PrisonerMark");
        prisoner->transform().setPosition({-10, 0, 0});
        Gunner s = gunner(&agentObj->transform());
        s.g.enemy->prisonAgent = &prisoner->transform();
        s.g.enemy->isFiringStart = false;
        s.g.enemy->NowFiring();
        s.g.enemy->isFiringStart = false;  // keep the guard's body still: only the muzzle turns
        seconds(3.1);
        const Vec3 f = s.effect->transform().forward();
        const float wantX = level == 9 ? -1 : level == 10 ? 1 : 0;
        EXPECT_NEAR(f.x, wantX, 0.05f);
        for (GameObject* o : {agentObj, prisoner, s.g.object}) engine.Destroy(o);
        frames(1);
    }
}

// The agent's strikes by the hand/leg table: a body volume subtracts the strike's damage,
// a head volume 1000; a strike that finds the health spent kills.
TEST_F(GunfireTest, StrikeTable) {
    struct Case {
        const char* name;
        float health;
        std::vector<std::pair<game::HitTpe, bool>> strikes;  // type, on the head
        float after;
        bool dead;
    };
    using game::HitTpe;
    const Case cases[] = {
        {"hand on 7", 7, {{HitTpe::hand, false}}, 2, false},
        {"hand, hand", 7, {{HitTpe::hand, false}, {HitTpe::hand, false}}, -3, false},
        {"hand, leg", 7, {{HitTpe::hand, false}, {HitTpe::leg, false}}, -8, false},
        {"third strike kills", 7, {{HitTpe::hand, false}, {HitTpe::leg, false}, {HitTpe::hand, false}}, -8, true},
        {"head, then any", 100, {{HitTpe::hand, true}, {HitTpe::leg, false}}, -900, true},
        {"head alone", 100, {{HitTpe::leg, true}}, -900, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Guard g = guard("Guard", {0, 0, 0});
        g.enemy->maxHealth = c.health;
        GameObject* fist = engine.createObject("Fist");
        auto* hit = fist->addComponent<game::TpsHit>();
        frames(1);
        const size_t logged = engine.log().count("Hit Damage called");
        for (auto [type, head] : c.strikes) {
            hit->hitType = type;
            hit->OnTriggerEnter(*(head ? g.head : g.object)->getComponent<Collider>());
        }
        EXPECT_EQ(g.enemy->currentHealth, c.after);
        EXPECT_EQ(g.enemy->isDead, c.dead);
        EXPECT_EQ(engine.log().count("Hit Damage called") - logged, c.strikes.size());
        // Anything but a hit volume is no strike.
        GameObject* wall = engine.createObject("Wall");
        hit->OnTriggerEnter(*wall->addComponent<BoxCollider>());
        EXPECT_EQ(engine.log().count("Hit Damage called") - logged, c.strikes.size());
        for (GameObject* o : {g.object, fist, wall}) engine.Destroy(o);
        frames(1);
    }
}

// A blow that touches several of a guard's hit volumes (his bones) hurts him once; if it
// reaches his head as well, that still counts as the head. The next blow is a new one.
TEST_F(GunfireTest, OneBlowHurtsAGuardOnce) {
    Guard g = guard("Guard", {0, 0, 0});
    Guard other = guard("Other", {3, 0, 0});
    g.enemy->maxHealth = 100;
    GameObject* fist = engine.createObject("Fist");
    fist->addComponent<SphereCollider>()->isTrigger = true;
    auto* blow = fist->addComponent<engine::StrikeVolume>();
    auto* hit = fist->addComponent<game::TpsHit>();
    frames(1);
    Collider& body = *g.object->getComponent<Collider>();
    Collider& head = *g.head->getComponent<Collider>();
    blow->Open();
    hit->OnTriggerEnter(body);
    hit->OnTriggerEnter(body);
    hit->OnTriggerEnter(*other.object->getComponent<Collider>());  // another guard: his own hit
    EXPECT_EQ(g.enemy->currentHealth, 95);
    EXPECT_EQ(other.enemy->currentHealth, 95);
    hit->OnTriggerEnter(head);
    hit->OnTriggerEnter(head);
    EXPECT_EQ(g.enemy->currentHealth, -905) << "the head once, in the same blow";
    EXPECT_FALSE(g.enemy->isDead);
    blow->Close();
    blow->Open();
    hit->OnTriggerEnter(body);
    EXPECT_TRUE(g.enemy->isDead) << "the next blow finds him spent";
}

class PrisonerTest : public NpcTest {
protected:
    struct Rescue {
        game::PrisonAgent* agent;
        game::hoMove* mover;
        Image* bar;
        Image* frame;
        std::vector<Guard> guards;
        GameObject* dialog;
    };
    /// The rescued agent on a two-point path (0,0,0) -> (10,0,0), with a bar, two guards
    /// and the mission-end controller; one frame run.
    Rescue rescue(int level) {
        GameConstants::LevelNo = level;
        GameObject* end = gameOverScript();
        Rescue r{};
        r.dialog = end->getComponent<game::GameOverScript>()->gameOver_Dialog.get();
        game::PathManager* p = path("PrisonPath", kLine);
        r.mover = mover("Prisoner", p);
        r.mover->onStart = true;
        r.mover->looptype = game::LoopType::none;
        GameObject* me = &r.mover->gameObject();
        r.agent = me->addComponent<game::PrisonAgent>();
        auto* frameObj = engine.createObject("AgentHealthBar");
        r.frame = frameObj->addComponent<Image>();
        r.bar = engine.createObject("Green")->addComponent<Image>();
        r.agent->agentHealthBar = r.frame;
        r.agent->greenHealthBar = r.bar;
        for (int i = 0; i < 2; ++i) {
            r.guards.push_back(guard("Guard" + std::to_string(i), {20.0f + 5 * i, 0, 0}));
            r.agent->Enemies.emplace_back(r.guards.back().object);
        }
        frames(1);
        return r;
    }
};

// He holds his place until StartRunning; his bar shows on level 9 only.
TEST_F(PrisonerTest, WaitsThenRuns) {
    for (int level : {9, 4}) {
        SCOPED_TRACE(level);
        Rescue r = rescue(level);
        EXPECT_EQ(r.frame->gameObject().activeSelf(), level == 9);
        EXPECT_EQ(r.agent->currentHealth, 100);
        const Vec3 start = r.mover->transform().position();
        seconds(2);
        expectNear(r.mover->transform().position(), start);
        r.agent->StartRunning();
        seconds(1);
        EXPECT_GT(r.mover->transform().position().x, start.x + 0.5f);
        engine.unloadScene();
    }
}

// Ten hitting bursts empty his bar: he dies once, the listed guards stand down, the
// mission fails with the agent-killed flags and the dialog follows 0.5 s later.
TEST_F(PrisonerTest, TenHitsKillHimOnce) {
    Rescue r = rescue(9);
    r.agent->Enemies.emplace_back();  // a guard that is gone
    for (int i = 0; i < 9; ++i) r.agent->Damage();
    frames(1);
    EXPECT_FALSE(r.agent->isDead);
    EXPECT_NEAR(r.bar->fillAmount(), 0.1f, 1e-5f);
    EXPECT_TRUE(engine.log().contains("current health: 10"));
    EXPECT_TRUE(engine.log().contains("sprite health: 0.1"));
    r.agent->Damage();
    frames(1);
    EXPECT_TRUE(r.agent->isDead);
    EXPECT_TRUE(GameConstants::isAgentKilled);
    EXPECT_TRUE(GameConstants::isGameOver);
    for (const Guard& g : r.guards) EXPECT_TRUE(g.enemy->isDead && !g.enemy->isFiringStart);
    EXPECT_FALSE(r.dialog->activeSelf());
    seconds(0.5);
    EXPECT_TRUE(r.dialog->activeSelf());
    r.agent->Damage();
    frames(2);
    EXPECT_EQ(engine.log().count("Agen is dead"), 1u);
}

// Zones: "enemystartfiring" sets every listed guard still present firing, in order;
// "level9" stops him, stands the guards down, wins and switches the zone off; other tags
// do nothing.
TEST_F(PrisonerTest, Zones) {
    Rescue r = rescue(9);
    engine.Destroy(r.guards[1].object);
    frames(1);
    auto zoneOf = [&](const char* tag) {
        GameObject* z = engine.createObject(std::string(tag) + "Zone");
        z->setTag(tag);
        return z->addComponent<BoxCollider>();
    };
    r.agent->OnTriggerEnter(*zoneOf("Untagged"));
    EXPECT_FALSE(r.guards[0].enemy->isFiringStart);
    r.agent->OnTriggerEnter(*zoneOf("enemystartfiring"));
    EXPECT_TRUE(engine.log().contains("got to fire"));
    EXPECT_TRUE(r.guards[0].enemy->isFiringStart);
    BoxCollider* exit = zoneOf("level9");
    r.agent->StartRunning();
    r.agent->OnTriggerEnter(*exit);
    EXPECT_FALSE(exit->gameObject().activeSelf());
    EXPECT_TRUE(r.guards[0].enemy->isDead) << "out of the exit, the guards stand down";
    EXPECT_TRUE(engine.log().contains("Mission Completed"));
    EXPECT_TRUE(r.dialog->activeSelf());
}

}  // namespace
}  // namespace npctest
