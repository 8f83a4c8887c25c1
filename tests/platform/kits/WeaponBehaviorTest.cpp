// The first-person kit's weapon: trigger discipline (one shot a pull, or the fire rate for
// an automatic), empty clicks, reloads from the reserve, shots reaching a ShotTarget (the
// kill reported once) and a ShotReaction, and the walker's look limits and recoil.
#include "KitsTestSupport.h"

#include "platform/kits/FirstPersonInputSource.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/kits/FirstPersonSights.h"
#include "platform/kits/FirstPersonWalker.h"
#include "platform/kits/ShotReaction.h"
#include "platform/kits/ShotTarget.h"
#include "platform/kits/WeaponBehavior.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace kitstest {
namespace {

class ScriptedInput : public Component, public FirstPersonInputSource {
    GHOSTLINE_COMPONENT(ScriptedInput, Component)
public:
    FirstPersonCommands now;
    bool reload = false;
    int reloadAsks = 0;
    FirstPersonCommands firstPersonCommands() const override { return now; }
    bool takeReloadRequest() override {
        ++reloadAsks;
        bool r = reload;
        reload = false;
        return r;
    }
};
GHOSTLINE_REFLECT(ScriptedInput, t) {}

class Target : public Component, public ShotTarget {
    GHOSTLINE_COMPONENT(Target, Component)
public:
    float health = 40;
    int deaths = 0, kills = 0;
    void Call_Damage(float d) override { health -= d; }
    float GetEnemy_Health() const override { return health; }
    void Call_Death() override { ++deaths; }
    void Killed() { ++kills; }
};
GHOSTLINE_REFLECT(Target, t) { t.op("Killed", &Target::Killed); }

/// Something a shot breaks (a lamp): it hears the message its ShotReaction names.
class Breakable : public Component {
    GHOSTLINE_COMPONENT(Breakable, Component)
public:
    int breaks = 0;
    void Break() { ++breaks; }
};
GHOSTLINE_REFLECT(Breakable, t) { t.op("Break", &Breakable::Break); }

const char* kRange = R"({"objects": [
  {"name": "Player", "components": [{"type": "FirstPersonPlayer"}, {"type": "ScriptedInput"},
     {"type": "FirstPersonSights", "fields": {"camera": "Player/Camera"}},
     {"type": "FirstPersonWalker", "fields": {"cameraRig": "Player/Camera"}}],
   "children": [{"name": "Camera", "position": [0, 1.6, 0], "components": [{"type": "Camera"}],
     "children": [{"name": "Gun", "components": [{"type": "WeaponBehavior", "fields": {
       "damage": 20, "bulletsPerClip": 3, "bulletsToReload": 3, "bulletsLeft": 3, "ammo": 4, "fireRate": 0.1,
       "reloadTime": 1, "recoil": 0, "semiAuto": %SEMI%,
       "onKill": [{"target": "Target", "component": "Target", "operation": "Killed"}]}}]}]}]},
  {"name": "Target", "position": [0, 1.6, 10], "components": [{"type": "BoxCollider"}, {"type": "Target"}]}]})";

class WeaponTest : public KitTest {
protected:
    void range(bool semiAuto) {
        std::string text = kRange;
        text.replace(text.find("%SEMI%"), 6, semiAuto ? "true" : "false");
        load(text);
        in = at("Player").getComponent<ScriptedInput>();
        gun = at("Player/Camera/Gun").getComponent<WeaponBehavior>();
        target = at("Target").getComponent<Target>();
        at("Player").getComponent<FirstPersonPlayer>()->currentWeapon = gun;
        frames(1);
    }
    void hold(double s) {
        in->now.fire = true;
        seconds(s);
        in->now.fire = false;
        frames(1);
    }
    ScriptedInput* in = nullptr;
    WeaponBehavior* gun = nullptr;
    Target* target = nullptr;
};

TEST_F(WeaponTest, TriggerDisciplineByFireMode) {
    struct Case {
        bool semiAuto;
        int shotsInQuarterSecond;
    };
    for (Case c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.semiAuto);
        range(c.semiAuto);
        hold(0.25);
        EXPECT_EQ(gun->shotsFired, c.shotsInQuarterSecond);
        EXPECT_EQ(gun->bulletsLeft, 3 - c.shotsInQuarterSecond);
        e.unloadScene();
    }
}

TEST_F(WeaponTest, ShotsDamageTheTargetAndReportTheKillOnce) {
    range(true);
    hold(0.2);
    EXPECT_FLOAT_EQ(target->health, 20);
    EXPECT_EQ(target->deaths, 0);
    hold(0.2);
    hold(0.2);
    EXPECT_FLOAT_EQ(target->health, -20);
    EXPECT_EQ(target->deaths, 2);  // asked at every hit that leaves it at 0 or below
    EXPECT_EQ(target->kills, 1);   // but only the one that took it from alive to dead counts
    EXPECT_EQ(gun->hits, 3);
}

// A shot at an object with a ShotReaction sends it the reaction's message, once a shot,
// whether or not the object is also a target; without a message nothing is sent.
TEST_F(WeaponTest, AShotReachesTheReactionOfWhatItStrikes) {
    for (const char* message : {"Break", ""}) {
        SCOPED_TRACE(message);
        range(true);
        GameObject& lamp = at("Target");
        auto* reaction = lamp.addComponent<ShotReaction>();
        reaction->message = message;
        auto* breakable = lamp.addComponent<Breakable>();
        hold(0.2);
        hold(0.2);
        EXPECT_EQ(reaction->shots, 2);
        EXPECT_EQ(breakable->breaks, *message ? 2 : 0);
        EXPECT_FLOAT_EQ(target->health, 0) << "the target still takes its damage";
        e.unloadScene();
    }
}

TEST_F(WeaponTest, EmptyClipClicksAndReloadsFromTheReserve) {
    range(true);
    for (int i = 0; i < 3; ++i) hold(0.2);
    EXPECT_EQ(gun->bulletsLeft, 0);
    hold(0.1);  // the click starts the reload
    auto* sights = at("Player").getComponent<FirstPersonSights>();
    EXPECT_TRUE(sights->reloading);
    seconds(1.1);
    EXPECT_FALSE(sights->reloading);
    EXPECT_EQ(gun->bulletsLeft, 3);
    EXPECT_EQ(gun->ammo, 1);

    // A request on a full clip is taken and dropped; with one round left the clip takes it.
    in->reload = true;
    frames(1);
    EXPECT_FALSE(in->reload);
    EXPECT_FALSE(sights->reloading);
    hold(0.2);
    in->reload = true;
    frames(1);
    EXPECT_TRUE(sights->reloading);
    seconds(1.1);
    EXPECT_EQ(gun->bulletsLeft, 3);
    EXPECT_EQ(gun->ammo, 0);
    hold(0.2);
    in->reload = true;
    frames(1);
    EXPECT_FALSE(sights->reloading);  // the reserve is empty
}

TEST_F(WeaponTest, LookTurnsTheBodyAndPitchesTheRigWithinLimits) {
    range(true);
    auto* walker = at("Player").getComponent<FirstPersonWalker>();
    in->now.lookX = 0.5f;
    in->now.lookY = 5;
    seconds(1);
    EXPECT_NEAR(at("Player").transform().eulerAngles().y, 0.5f * walker->lookSensitivity * 60, 0.5f);
    EXPECT_FLOAT_EQ(walker->pitch(), walker->minPitch);
    in->now.lookY = -5;
    seconds(1);
    EXPECT_FLOAT_EQ(walker->pitch(), walker->maxPitch);

    // Recoil kicks the view up and settles back to where the player looks.
    in->now.lookY = 0;
    walker->Kick(6);
    EXPECT_FLOAT_EQ(walker->pitch(), walker->maxPitch - 6);
    seconds(1);
    EXPECT_NEAR(walker->pitch(), walker->maxPitch, 0.01f);
}

// Lean eases the view out to its side and back, never while sprinting; prone is a press to
// lie down (the eye comes down, the walk becomes a crawl) and a press, or a jump, to get
// up without jumping.
TEST_F(WeaponTest, LeanAndProne) {
    range(true);
    auto* walker = at("Player").getComponent<FirstPersonWalker>();
    Transform& body = at("Player").transform();
    in->now.lean = -1;
    seconds(0.5);
    EXPECT_FLOAT_EQ(walker->leanAmt, -1);
    EXPECT_FLOAT_EQ(walker->leanPos, -walker->leanDistance);
    in->now.sprint = true;
    in->now.moveY = 1;
    seconds(0.5);
    EXPECT_FLOAT_EQ(walker->leanAmt, 0) << "no leaning on the run";
    in->now = {};
    seconds(0.2);

    auto press = [&](bool FirstPersonCommands::*what) {
        in->now.*what = true;
        frames(1);
        in->now.*what = false;
        frames(1);
    };
    press(&FirstPersonCommands::prone);
    EXPECT_TRUE(walker->prone);
    EXPECT_GT(walker->eyeDrop, 1) << "the eye near the floor";
    in->now.lean = 1;
    in->now.moveY = 1;
    Vec3 from = body.position();
    seconds(1);
    EXPECT_TRUE(walker->proneMove);
    EXPECT_FLOAT_EQ(walker->leanAmt, 0) << "no room to lean";
    EXPECT_NEAR(glm::length(Vec3(body.position().x - from.x, 0, body.position().z - from.z)), walker->proneSpeed, 0.05f);
    in->now = {};
    press(&FirstPersonCommands::prone);
    EXPECT_FALSE(walker->prone);
    EXPECT_FLOAT_EQ(walker->eyeDrop, 0);
    press(&FirstPersonCommands::prone);
    press(&FirstPersonCommands::jump);
    EXPECT_FALSE(walker->prone);
    EXPECT_FALSE(walker->jumping) << "getting up is no jump";
}

}  // namespace
}  // namespace kitstest

namespace kitstest {
namespace {

// The impact effect: each shot's mark bursts its particles where the shot hit, also when
// the pool is full and a mark still showing is moved to the new hit.
TEST_F(WeaponTest, EachHitBurstsTheMarksEffectWhereItHit) {
    std::string text = kRange;
    text.replace(text.find("%SEMI%"), 6, "true");
    text.replace(text.find(R"("reloadTime": 1,)"), 16, R"("reloadTime": 1, "impactMark": "Mark", "impactPoolSize": 1,)");
    text.replace(text.rfind("]}"), 2, R"(,
  {"name": "Mark", "active": false, "components": [{"type": "ParticleSystem", "fields": {"playOnAwake": true,
     "emissionRate": 0, "burstCount": 5, "startSpeed": 0, "startLifetime": 5, "duration": 0.1}}]}]})");
    load(text);
    in = at("Player").getComponent<ScriptedInput>();
    gun = at("Player/Camera/Gun").getComponent<WeaponBehavior>();
    at("Player").getComponent<FirstPersonPlayer>()->currentWeapon = gun;
    frames(1);
    // The player has no floor and sinks as he fires: the hits are told apart by depth.
    auto farthestParticle = [&](float z) {
        float best = 0;
        for (const Particle& p : e.subsystem<RenderWorld>().particleSystems().at(0)->particles())
            best = std::max(best, std::abs(p.position.z - z));
        return best;
    };
    hold(0.2);
    ASSERT_EQ(e.subsystem<RenderWorld>().particleSystems().size(), 1u) << "the one mark of the pool";
    EXPECT_LT(farthestParticle(9.5f), 0.05f) << "on the target's near face";
    at("Target").transform().setPosition({0, 1.6f, 6});
    hold(0.2);
    ASSERT_EQ(e.subsystem<RenderWorld>().particleSystems().size(), 1u);
    EXPECT_EQ(e.subsystem<RenderWorld>().particleSystems().at(0)->particleCount(), 5u);
    EXPECT_LT(farthestParticle(5.5f), 0.05f) << "burst again at the new hit, the old burst gone";
}

}  // namespace
}  // namespace kitstest
