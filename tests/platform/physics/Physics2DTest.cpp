// The 2D world: a ball dropped onto a box, triggers, forces, constraints and queries.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace physicstest {
namespace {

using namespace engine;

// Logs callbacks as lines such as Ball.OnCollisionEnter2D(Box), with the other object in the
// brackets, so a log on both objects lets a test check each side by itself. OnCollisionStay2D has
// no override here, so a resting contact adds no lines.
class ContactLog2D : public Component {
    GHOSTLINE_COMPONENT(ContactLog2D, Component)
public:
    // One list for all instances, kept until the program ends, so lines of an earlier test would
    // be counted again if the fixture's constructor did not clear it.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity{0};
    void OnTriggerEnter2D(Collider2D& o) override { log("OnTriggerEnter2D", o); }
    void OnTriggerStay2D(Collider2D& o) override { log("OnTriggerStay2D", o); }
    void OnTriggerExit2D(Collider2D& o) override { log("OnTriggerExit2D", o); }
    // Only an enter refills contacts and relativeVelocity; an exit leaves them as they were.
    void OnCollisionEnter2D(const Collision2D& c) override {
        contacts.assign(c.contacts.begin(), c.contacts.end());
        relativeVelocity = c.relativeVelocity;
        log("OnCollisionEnter2D", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override { log("OnCollisionExit2D", *c.collider); }

private:
    void log(const char* hook, Collider2D& o) {
        lines().push_back(gameObject().name() + "." + hook + "(" + o.gameObject().name() + ")");
    }
};

GHOSTLINE_REFLECT(ContactLog2D, t) {}

class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() { ContactLog2D::lines().clear(); }
    GameObject* make(const std::string& name, Vec2 at) {
        GameObject* g = engine.createObject(name);
        g->transform().setPosition({at.x, at.y, 0});
        return g;
    }
    // A line that was never logged reads as 0 through operator[] on the result.
    std::map<std::string, int> counts() {
        std::map<std::string, int> n;
        for (auto& l : ContactLog2D::lines()) ++n[l];
        return n;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.tick(0.02f);
    }
    Engine engine;
};

// The box is 1 high around y = -0.5, so its top lies at 0 and the ball's centre comes to rest at
// its radius, 0.25. The 150 ticks of 0.02 give it 3 seconds to fall and settle.
TEST_F(Physics2DTest, BallDropsOntoABoxAndBothSidesHearOfIt) {
    GameObject* ground = make("Box", {0, -0.5f});
    ground->addComponent<BoxCollider2D>()->size = {10, 1};
    auto* groundLog = ground->addComponent<ContactLog2D>();
    GameObject* ball = make("Ball", {0, 3});
    ball->addComponent<CircleCollider2D>()->radius = 0.25f;
    auto* rb = ball->addComponent<Rigidbody2D>();
    auto* ballLog = ball->addComponent<ContactLog2D>();
    steps(150);
    auto n = counts();
    EXPECT_EQ(n["Ball.OnCollisionEnter2D(Box)"], 1);
    EXPECT_EQ(n["Box.OnCollisionEnter2D(Ball)"], 1);
    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f);  // resting, written back
    EXPECT_NEAR(rb->velocity.y, 0, 0.05f);
    ASSERT_FALSE(ballLog->contacts.empty());
    // Each side gets the normal that points toward itself: up for the ball, down for the box.
    EXPECT_NEAR(ballLog->contacts[0].normal.y, 1, 1e-3f);
    EXPECT_NEAR(groundLog->contacts[0].normal.y, -1, 1e-3f);
    EXPECT_GT(ballLog->relativeVelocity.y, 5.0f);  // the box rushes up at the falling ball
}

TEST_F(Physics2DTest, PlainForceForOneStepPushesTheBodyUp) {
    GameObject* pick = make("Pick", {0, 0});
    pick->addComponent<BoxCollider2D>()->size = {0.2f, 1};
    auto* rb = pick->addComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    rb->mass = 0.5f;
    steps(1);
    rb->AddForce({0, 1 * 10.0f});
    steps(1);
    // 10 / 0.5 is an acceleration of 20, which one step of 0.02 turns into a speed of 0.4. Gravity
    // is scaled to 0, so the speed then stays, and ten more steps carry the body about 0.08.
    EXPECT_NEAR(rb->velocity.y, 10.0f / 0.5f * 0.02f, 1e-4f);
    steps(10);
    EXPECT_NEAR(rb->velocity.y, 10.0f / 0.5f * 0.02f, 1e-4f);  // the force lasted one step
    EXPECT_GT(pick->transform().position().y, 0.04f);
}

TEST_F(Physics2DTest, FrozenAxesAndRotationHold) {
    GameObject* pin = make("Pin", {1, 2});
    pin->addComponent<BoxCollider2D>();
    auto* rb = pin->addComponent<Rigidbody2D>();
    rb->constraints = RigidbodyConstraints2D::FreezeRotationAndX;
    // Without the constraint this speed and the spin impulse would change x and the angle.
    rb->velocity = {3, 0};
    rb->AddTorque(5, ForceMode2D::Impulse);
    steps(30);
    EXPECT_NEAR(pin->transform().position().x, 1, 1e-5f);
    EXPECT_LT(pin->transform().position().y, 1.5f);  // falls freely
    EXPECT_NEAR(rb->rotation(), 0, 1e-3f);
}

TEST_F(Physics2DTest, TriggerAcrossAFallAndQueries) {
    GameObject* wear = make("Wear", {0, 0});
    auto* zone = wear->addComponent<BoxCollider2D>();
    zone->size = {2, 0.5f};
    zone->isTrigger = true;
    wear->addComponent<ContactLog2D>();
    GameObject* pick = make("Pick", {0, 2});
    pick->setTag("Lockpick");
    pick->addComponent<CircleCollider2D>()->radius = 0.1f;
    pick->addComponent<Rigidbody2D>();
    pick->addComponent<ContactLog2D>();
    // The pick falls from y = 2 through the zone, which spans -0.25 to 0.25. It has to be out
    // below before the queries: its circle is solid, so at y = 0 it would stop the ray that
    // ignores triggers.
    steps(60);
    auto n = counts();
    EXPECT_EQ(n["Wear.OnTriggerEnter2D(Pick)"], 1);
    EXPECT_EQ(n["Pick.OnTriggerEnter2D(Wear)"], 1);
    EXPECT_EQ(n["Wear.OnTriggerExit2D(Pick)"], 1);

    RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {1, 0}, 100, Physics::kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));  // starts inside the zone
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.2f}), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0.2f}), nullptr);
    std::vector<Collider2D*> found;
    // The circle reaches left to 1.2 - 0.25 = 0.95, just over the zone's edge at 1.
    EXPECT_EQ(Physics2D::OverlapCircle({1.2f, 0}, 0.25f, found), 1);
    wear->transform().setPosition({10, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.2f}), nullptr);  // moves count at once
}

}  // namespace
}  // namespace physicstest
