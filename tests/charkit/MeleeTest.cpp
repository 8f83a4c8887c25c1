// Melee equipment: hit-box damage shares and the once-per-window rule, the attack window of
// an attack state, picking up onto attachment points and dropping, the recoil probe, and
// the shield's arc and absorption.
#include "CharkitTestSupport.h"

#include "charkit/CharacterMelee.h"
#include "charkit/CollectableMelee.h"
#include "charkit/MeleeAttackBehaviour.h"
#include "charkit/MeleeEquipmentManager.h"
#include "charkit/MeleeShield.h"
#include "charkit/MeleeWeapon.h"
#include "charkit/RagdollStandalone.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace charkittest {
namespace {

using game::CharacterMelee;
using game::CollectableMelee;
using game::MeleeEquipmentManager;
using game::MeleeShield;
using game::MeleeWeapon;
using game::RagdollStandalone;

// These paths serve both as the manager's weaponHandlers in the scene and as lookups in the tests,
// so they must match the bone nesting that skeleton() builds.
const char* kHand = "Fighter/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand";
const char* kArm = "Fighter/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm";

/// A sword: held (in a hand, at the point's origin) or lying at `at`.
std::string sword(const std::string& name, bool held, const char* at = "[0, 0, 0]", int damage = 10,
                  const std::string& handler = "SwordPoint") {
    // The name is put in front of the child ids, so "Spare" gives "#SpareTop" and two swords in
    // one scene never refer to each other's boxes. The three HitBox children are triggers; the box
    // on the root is the solid body, and the sphere is the pick-up range. The position is pasted
    // in as JSON text.
    return R"({"name": ")" + name + R"(", "position": )" + at + R"(, "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [0.1, 1, 0.1]}},
      {"type": "SphereCollider", "fields": {"radius": 0.8, "isTrigger": true}},
      {"type": "CollectableMelee", "fields": {"handler": ")" + handler + R"(", "startUsing": )" +
           (held ? "true" : "false") + R"(}},
      {"type": "MeleeWeapon", "fields": {"damage": {"value": )" + std::to_string(damage) + R"(},
         "top": "#)" + name + R"(Top", "center": "#)" + name + R"(Center", "bottom": "#)" + name + R"(Bottom"}}],
     "children": [
      {"name": "Top", "id": ")" + name + R"(Top", "position": [0, 0.8, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.3, 0.1]}}, {"type": "HitBox"}]},
      {"name": "Center", "id": ")" + name + R"(Center", "position": [0, 0.4, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.3, 0.1]}}, {"type": "HitBox"}]},
      {"name": "Bottom", "id": ")" + name + R"(Bottom", "position": [0, 0.1, 0], "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.1, 0.2, 0.1]}}, {"type": "HitBox"}]}]})";
}

// The fields argument is the inside of a JSON object without its braces, such as "defenseRange":
// 90. startUsing is set, so the shield is worn from the start.
std::string shield(const std::string& name, const std::string& fields) {
    return R"({"name": ")" + name + R"(", "components": [
      {"type": "Rigidbody"}, {"type": "BoxCollider", "fields": {"size": [0.6, 0.6, 0.1]}},
      {"type": "SphereCollider", "fields": {"radius": 0.8, "isTrigger": true}},
      {"type": "CollectableMelee", "fields": {"handler": "ShieldPoint", "startUsing": true}},
      {"type": "MeleeShield", "fields": {)" + fields + "}}]}";
}

/// The fighter at the origin facing +Z, a sword in its right hand, optionally a shield on
/// its left arm; a dummy tagged Enemy 3 units ahead; `extra` more objects.
std::string arena(const std::string& shieldFields = "", const std::string& extra = "", const std::string& heldSword = "") {
    // An empty heldSword means the default sword of damage 10; callers pass their own text to
    // change the damage.
    std::string held = heldSword.empty() ? sword("Sword", true) : heldSword;
    std::string hand = R"({"name": "SwordPoint", "children": [)" + held + "]}";
    // Without shield fields the point still exists but has no children, so the manager's second
    // handler path stays valid.
    std::string arm = R"({"name": "ShieldPoint", "children": [)" +
                      (shieldFields.empty() ? std::string() : shield("Shield", shieldFields)) + "]}";
    // The extra text is pasted straight after the dummy's closing brace, so it must begin with a
    // comma. The dummy has no gravity and therefore stays at the height where a test puts it.
    return R"({"objects": [
  {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "fields": {"size": [40, 1, 40]}}]},
  {"name": "Fighter", "tag": "Player", "position": [0, 0, 0], "components": [
    {"type": "Animator"}, {"type": "HumanoidBody"},
    {"type": "MeleeEquipmentManager", "fields": {"weaponHandlers": [")" + std::string(kHand) + R"(/SwordPoint", ")" +
           kArm + R"(/ShieldPoint"]}},
    {"type": "CharacterMelee", "fields": {"keyboard": false}}],
   "children": [)" + skeleton(hand, arm) + R"(]},
  {"name": "Dummy", "tag": "Enemy", "position": [0, 1, 3], "components": [
    {"type": "Rigidbody", "fields": {"useGravity": false}}, {"type": "CapsuleCollider"}, {"type": "RagdollStandalone"}]})" +
           extra + "]}";
}

class MeleeTest : public CharkitTest {
protected:
    // Loads a fresh scene and runs a frame before fetching the components. The pointers belong to
    // that scene, so after unloadScene() they must not be used until start() has run again.
    void start(const std::string& shieldFields = "", const std::string& extra = "", const std::string& heldSword = "") {
        load(arena(shieldFields, extra, heldSword));
        frames(1);
        fighter = &at("Fighter");
        manager = fighter->getComponent<MeleeEquipmentManager>();
        melee = fighter->getComponent<CharacterMelee>();
        dummy = at("Dummy").getComponent<RagdollStandalone>();
        dummyCollider = at("Dummy").getComponent<CapsuleCollider>();
    }
    // Hands the manager a contact directly, without physics, so a test controls which box hits and
    // how often.
    void hit(HitBoxArea zone) {
        HitInfo h;
        h.hitBarPoint = zone;
        h.hitCollider = dummyCollider;
        manager->OnDamageHit(h);
    }
    // Assumes the dummy started with 100 health, and adds up over all hits since start().
    float taken() const { return 100 - dummy->currentHealth(); }

    GameObject* fighter = nullptr;
    MeleeEquipmentManager* manager = nullptr;
    CharacterMelee* melee = nullptr;
    RagdollStandalone* dummy = nullptr;
    CapsuleCollider* dummyCollider = nullptr;
};

TEST_F(MeleeTest, TheHeldSwordIsTakenUpAtStart) {
    start();
    ASSERT_TRUE(manager->currentMeleeWeapon);
    // Compares addresses, so it has to be this very object and not merely another sword.
    EXPECT_EQ(&manager->currentMeleeWeapon->gameObject(), &at(std::string(kHand) + "/SwordPoint/Sword"));
    EXPECT_EQ(manager->bodyCenter.get(), &at("Fighter/Hips/Spine").transform());
    EXPECT_EQ(manager->currentMeleeWeapon->hitBotton->hitBarPoint, HitBoxArea::bottom);
    EXPECT_TRUE(e.log().contains("hit"));
}

// The expected values fit shares of 30 and 70 percent with the fraction cut off: 5 damage gives
// 1.5 and 3.5, dealt as 1 and 3, where rounding would give 2 and 4. The bottom box deals nothing.
TEST_F(MeleeTest, TopAndCenterBoxesDealTheirSharesTruncated) {
    struct Case {
        int damage;
        HitBoxArea zone;
        float dealt;
    } cases[] = {{10, HitBoxArea::top, 3}, {10, HitBoxArea::center, 7}, {10, HitBoxArea::bottom, 0},
                 {5, HitBoxArea::top, 1}, {5, HitBoxArea::center, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " in zone " + std::to_string(static_cast<int>(c.zone)));
        // Each case gets its own scene, because the damage is set in the scene text and the dummy
        // must be back at full health.
        start("", "", sword("Sword", true, "[0, 0, 0]", c.damage));
        manager->SetInAttack(true);
        hit(c.zone);
        EXPECT_FLOAT_EQ(taken(), c.dealt);
        e.unloadScene();
    }
}

// The running total is 7 from the center box, still 7 after its repeat, 10 with the top box's 3,
// and 17 once a new window lets the center box hit again.
TEST_F(MeleeTest, EachBoxHitsATargetOncePerWindow) {
    start();
    manager->SetInAttack(true);
    hit(HitBoxArea::center);
    hit(HitBoxArea::center);
    EXPECT_FLOAT_EQ(taken(), 7);
    hit(HitBoxArea::top);
    EXPECT_FLOAT_EQ(taken(), 10) << "the top box is counted apart from the center box";
    manager->SetInAttack(false);
    // Closing the window is what empties the list of targets already hit; if entries stayed, the
    // next swing would pass through them.
    EXPECT_TRUE(manager->hitCenterColliders.empty());
    manager->SetInAttack(true);
    hit(HitBoxArea::center);
    EXPECT_FLOAT_EQ(taken(), 17) << "a new window hits again";
}

TEST_F(MeleeTest, TheHitBoxesReportContactsOnlyInTheWindow) {
    start();
    GameObject& d = at("Dummy");
    // Park the dummy clear of the blade, then sweep it through the boxes.
    auto sweep = [&] {
        // Moving away first ends the overlap left by the previous sweep, so the move back makes a
        // new contact. Without it the second sweep would start with the dummy already inside the
        // boxes.
        d.transform().setPosition(Vec3(3, 0.5f, 0));
        seconds(0.1);
        d.transform().setPosition(Vec3(0, 0.5f, 0));
        seconds(0.1);
    };
    sweep();
    EXPECT_FLOAT_EQ(taken(), 0) << "closed window";
    manager->SetInAttack(true);
    sweep();
    EXPECT_FLOAT_EQ(taken(), 10) << "center 7 and top 3, bottom none";
}

TEST_F(MeleeTest, AnAttackStateOpensTheWindowBetweenItsBounds) {
    start();
    game::MeleeAttackBehaviour b;  // the hooks only read their fields and the animator's object
    b.recoilLevel = game::Recoil_ID::hard;
    Animator& anim = *fighter->getComponent<Animator>();
    AnimatorStateInfo info;
    b.OnStateEnter(anim, info);
    // Entering the state marks the character as attacking at once; the damage window opens only
    // later, by time.
    EXPECT_TRUE(melee->isAttacking);
    EXPECT_EQ(manager->currentRecoilLevel, game::Recoil_ID::hard);
    // Both bounds, 0.05 and 0.9, belong to the window. The time 1.5 stays closed, so it is not
    // wrapped round to 0.5, which would be open.
    struct Case {
        float t;
        bool open;
    } cases[] = {{0.04f, false}, {0.05f, true}, {0.5f, true}, {0.9f, true}, {0.91f, false}, {1.5f, false}};
    for (const Case& c : cases) {
        info.normalizedTime = c.t;
        b.OnStateUpdate(anim, info);
        EXPECT_EQ(manager->inAttack, c.open) << c.t;
        EXPECT_EQ(manager->currentMeleeWeapon->active, c.open) << c.t;
    }
    // Opens the window again in mid-swing and then leaves the state, as an interrupted attack
    // would. The exit has to close it, since no later update will reach the upper bound.
    info.normalizedTime = 0.5f;
    b.OnStateUpdate(anim, info);
    b.OnStateExit(anim, info);
    EXPECT_FALSE(manager->inAttack);
    EXPECT_FALSE(melee->isAttacking);
}

TEST_F(MeleeTest, PickUpHangsTheItemOnItsPointAndDropLetsItFallAndFreeze) {
    start("", "," + sword("Spare", false, "[2, 0.5, 0]"));
    GameObject& spare = at("Spare");
    auto* item = spare.getComponent<CollectableMelee>();
    fighter->transform().setPosition(Vec3(0, 2, 0));  // the hand well above the floor
    // The pick-up is complete when the message returns, as the checks below run without a frame in
    // between.
    fighter->SendMessage("SetWeaponHandler", ObjectArg{spare.id()});
    Transform& point = at(std::string(kHand) + "/SwordPoint").transform();
    EXPECT_EQ(spare.transform().parent(), &point);
    EXPECT_NEAR(glm::length(spare.transform().position() - point.position()), 0, 1e-4f);
    EXPECT_EQ(&manager->currentMeleeWeapon->gameObject(), &spare) << "the first weapon under the hand";
    // While held, the item has its solid collider and pick-up sphere off and its body kinematic,
    // so physics cannot move it out of the hand and it cannot be collected again.
    EXPECT_FALSE(item->_collider->enabled());
    EXPECT_TRUE(item->_rigidbody->isKinematic);
    EXPECT_FALSE(item->_sphere->enabled());
    EXPECT_EQ(at("Sword").transform().parent(), nullptr) << "the old sword was dropped first";

    fighter->SendMessage("DropWeapon");
    EXPECT_EQ(spare.transform().parent(), nullptr);
    EXPECT_FALSE(manager->currentMeleeWeapon);
    // A dropped item becomes solid and keeps usingPhysics set until it comes to rest, when the
    // collider is switched off and the body made kinematic again.
    EXPECT_TRUE(item->usingPhysics);
    EXPECT_TRUE(item->_collider->enabled());
    EXPECT_FALSE(item->_collider->isTrigger);
    // The height is noted before time runs on, so that the fall can be told from an item that
    // froze in the air.
    float y = spare.transform().position().y;
    seconds(4);
    EXPECT_LT(spare.transform().position().y, y) << "it fell";
    EXPECT_FALSE(item->usingPhysics) << "at rest";
    EXPECT_FALSE(item->_collider->enabled());
    EXPECT_TRUE(item->_rigidbody->isKinematic);
    EXPECT_TRUE(item->_sphere->enabled()) << "it can still be picked up";
}

TEST_F(MeleeTest, ABusyOrPointlessPickUpChangesNothing) {
    start("", "," + sword("Spare", false, "[2, 0.5, 0]") + "," +
                  sword("Lost", false, "[-2, 0.5, 0]", 10, "NoSuchPoint"));
    GameObject& spare = at("Spare");
    // Setting the flag by hand stands for a pick-up in progress. The refused request leaves
    // everything as it was, and the test clears the flag itself.
    manager->changeWeapon = true;
    fighter->SendMessage("SetWeaponHandler", ObjectArg{spare.id()});
    EXPECT_EQ(spare.transform().parent(), nullptr) << "a pick-up under way refuses another";
    manager->changeWeapon = false;

    // Lost asks for a point the fighter does not have. The failure must leave changeWeapon false,
    // or later pick-ups would be refused as Spare was above, and it must come before the held
    // sword is dropped.
    fighter->SendMessage("SetWeaponHandler", ObjectArg{at("Lost").id()});
    EXPECT_TRUE(e.log().contains("Missing Lost handler, please create and assign one at the MeleeWeaponManager"));
    EXPECT_FALSE(manager->changeWeapon);
    EXPECT_EQ(&manager->currentMeleeWeapon->gameObject(), &at(std::string(kHand) + "/SwordPoint/Sword")) << "equipment unchanged";

    fighter->SendMessage("SetWeaponHandler", ObjectArg{spare.id()});
    EXPECT_EQ(&manager->currentMeleeWeapon->gameObject(), &spare) << "the next pick-up works";
}

TEST_F(MeleeTest, AnItemThatGoesOnDropIsDestroyed) {
    start();
    at(std::string(kHand) + "/SwordPoint/Sword").getComponent<CollectableMelee>()->destroyOnDrop = true;
    fighter->SendMessage("DropWeapon");
    // Destruction is checked after a frame, both at the scene root, where a dropped item ends up,
    // and under the hand.
    frames(1);
    EXPECT_FALSE(exists("Sword"));
    EXPECT_FALSE(exists(std::string(kHand) + "/SwordPoint/Sword"));
}

// The range of 90 counts to each side of the facing direction, so the shield covers 180 degrees in
// all, with both edges included.
TEST_F(MeleeTest, TheShieldCoversItsArc) {
    start("\"defenseRange\": 90");
    auto* s = at(std::string(kArm) + "/ShieldPoint/Shield").getComponent<MeleeShield>();
    ASSERT_EQ(manager->currentMeleeShield.get(), s);
    EXPECT_EQ(s->root.get(), fighter);
    GameObject& attacker = at("Dummy");
    struct Case {
        float degrees;
        bool inside;
    } cases[] = {{0, true}, {45, true}, {90, true}, {-90, true}, {95, false}, {-100, false}, {180, false}};
    for (const Case& c : cases) {
        float r = c.degrees * math::kDeg2Rad;
        // Angles run from +Z, where the fighter looks, towards +X: 0 puts the attacker at (0, 1,
        // 3) and 90 at (3, 1, 0).
        attacker.transform().setPosition(Vec3(std::sin(r) * 3, 1, std::cos(r) * 3));
        EXPECT_EQ(s->AttackInDefenseRange(&attacker), c.inside) << c.degrees;
    }
}

TEST_F(MeleeTest, ABlockInsideTheArcCostsStaminaAndAbsorbsByRate) {
    // At a rate of 50 a blocked hit of 10 costs 5 health and 10 stamina. In the last case the
    // stamina is exactly those 10, which is not enough: the block fails, the full damage lands and
    // no stamina is spent.
    start("\"defenseRate\": 50, \"breakAttack\": true, \"Recoil_ID\": \"low\"");
    GameObject& attacker = at("Dummy");
    struct Case {
        const char* name;
        Vec3 from;
        bool ignoreDefense;
        float stamina;
        float healthLost, staminaLost;
    } cases[] = {{"front, blocked", {0, 1, 3}, false, 100, 5, 10},
                 {"behind, not blocked", {0, 1, -3}, false, 100, 10, 0},
                 {"ignores defence", {0, 1, 3}, true, 100, 10, 0},
                 {"too tired to block", {0, 1, 3}, false, 10, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attacker.transform().setPosition(c.from);
        // One scene serves all the cases, so health, stamina, blocking and recoil are set anew
        // each time. The -1 marks that no recoil has been received, which tells it apart from
        // level 0.
        melee->health = 100;
        melee->stamina = c.stamina;
        melee->isBlocking = true;
        melee->lastRecoil = -1;
        // The attacker travels with the damage, and its position decides whether the hit falls
        // inside the shield's arc.
        game::Damage d(10, c.ignoreDefense, false, &attacker, game::Recoil_ID::medium);
        fighter->SendMessage("TakeDamage", recordArg(d));
        EXPECT_FLOAT_EQ(100 - melee->health, c.healthLost);
        EXPECT_FLOAT_EQ(c.stamina - melee->stamina, c.staminaLost);
        EXPECT_EQ(melee->lastRecoil, c.staminaLost > 0 ? 1 : -1) << "the blocker recoils by medium minus low";
    }
}

TEST_F(MeleeTest, ASwingRecoilsOnlyOffGeometryInFrontOfTheChest) {
    // Starts with a comma because arena() appends it to the object list. The wall's near face is
    // at z = 0.6, close in front of the fighter.
    std::string wall = R"(, {"name": "Wall", "position": [0, 1, 0.7], "components": [{"type": "BoxCollider", "fields": {"size": [4, 4, 0.2]}}]})";
    struct Case {
        const char* name;
        bool wall;
        HitBoxArea zone;
        bool recoils;
    } cases[] = {{"bottom box at a wall", true, HitBoxArea::bottom, true},
                 {"top box at a wall", true, HitBoxArea::top, false},
                 {"bottom box, nothing ahead", false, HitBoxArea::bottom, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("", c.wall ? wall : "");
        // Takes the dummy out of the way, so that the wall is the only thing ahead that could
        // cause a recoil.
        at("Dummy").SetActive(false);
        manager->SetInAttack(true);
        // Only the zone is filled in, with no collider, so the manager has to find the obstacle
        // with its own probe.
        HitInfo h;
        h.hitBarPoint = c.zone;
        manager->OnRecoilHit(h);
        EXPECT_EQ(melee->lastRecoil, c.recoils ? 0 : -1);
        // A recoil also ends the attack window, so a blade that bounced off deals no more damage;
        // without a recoil the window stays open.
        EXPECT_EQ(manager->inAttack, !c.recoils);
        e.unloadScene();
    }
}

}  // namespace
}  // namespace charkittest
