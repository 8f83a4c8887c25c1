// Elevator rides: 0.5 s of fade-in, 1 s on black, the move, 0.55 s of fade-out; the agent
// moves only on a fully black screen; the opacity is never reset, so a second ride fades
// in from -0.1 (11 steps). Crush volumes: the first first-person player to enter is
// killed with the crush sound; the third-person agent is spared; a volume acts once.
#include "AgentTestSupport.h"

#include "agent/ElevatorCrushCollider.h"
#include "agent/ElevatorWorking.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace agenttest {
namespace {

// Starts with a comma because load() appends it to the root list. The destination differs from the
// agent's start in position and in yaw, so the move and the turn can be checked separately.
const char* kElevator = R"(,
  {"name": "Overlay", "components": [{"type": "Image", "fields": {"color": "#000000"}}]},
  {"name": "Destination", "position": [10, 5, -3], "rotation": [0, 90, 0]})";

class ElevatorTest : public AgentTest {
protected:
    // The base scene gives the elevator only its agent; the destination and the overlay exist only
    // in the extra text, so they are wired here after loading.
    void SetUp() override {
        load(kElevator);
        ride = at("Elevator").getComponent<game::ElevatorWorking>();
        ride->newSpawnPoint = &at("Destination");
        ride->elevatorBlack_Image = at("Overlay").getComponent<Image>();
        // The overlay starts hidden, so finding it hidden later means the ride is over only once
        // the ride has shown it.
        at("Overlay").SetActive(false);
    }
    // A time of -1 means "not seen yet"; rideOnce() fills each one once, at the first frame where
    // its condition holds.
    struct Timeline {
        int fadeInSteps = 0, fadeOutSteps = 0;
        double black = -1, moved = -1, hidden = -1;  ///< seconds after the zone was reached
        float alphaWhenMoved = 0, firstAlpha = 0;
    };
    /// Steps into a fresh "elevator" zone and follows the ride frame by frame.
    Timeline rideOnce() {
        // The contact hook is called once by hand, then up to 300 frames (5 s) are watched. If the
        // overlay is never hidden in that time, hidden stays -1 and the caller's time check fails.
        tps->OnTriggerStay(volume("elevator"));
        Timeline t;
        Vec3 start = at("Agent").transform().position();
        float lastAlpha = ride->value;
        bool fadingOut = false;
        for (int f = 1; f <= 300 && t.hidden < 0; ++f) {
            frames(1);
            double now = f / 60.0;
            float a = at("Overlay").getComponent<Image>()->color.a;
            // A fade step is any change of the ride's value between two frames, so frames in which
            // it rests count for nothing. The overlay's alpha is read in the same frame, which
            // gives firstAlpha for the first step.
            if (ride->value != lastAlpha) {
                if (t.fadeInSteps == 0 && t.fadeOutSteps == 0) t.firstAlpha = a;
                (fadingOut ? t.fadeOutSteps : t.fadeInSteps)++;
                lastAlpha = ride->value;
            }
            if (t.black < 0 && a >= 1) t.black = now;
            if (t.moved < 0 && at("Agent").transform().position() != start) {
                t.moved = now;
                t.alphaWhenMoved = a;
                // The move divides the two fades: steps up to and including this frame count as
                // fade-in, later ones as fade-out.
                fadingOut = true;
            }
            // The first frame is skipped because the overlay begins hidden and the ride may not
            // have shown it yet.
            if (f > 1 && !at("Overlay").activeSelf()) t.hidden = now;
        }
        return t;
    }
    game::ElevatorWorking* ride = nullptr;
};

TEST_F(ElevatorTest, ARideFadesOutWaitsMovesTheAgentOnBlackAndFadesBackIn) {
    at("Agent").transform().setPosition({1, 0, 1});
    // Ten steps in 0.5 s make 0.05 s a step. One second on black puts the move at 1.5 s, and
    // eleven steps down take 0.55 s more, hence 2.05 s. The tolerances allow for whole frames.
    Timeline t = rideOnce();
    EXPECT_EQ(t.fadeInSteps, 10);
    EXPECT_EQ(t.fadeOutSteps, 11);
    EXPECT_NEAR(t.black, 0.5, 1.5 / 60);
    EXPECT_NEAR(t.moved, 1.5, 1.5 / 60);
    EXPECT_GE(t.alphaWhenMoved, 1.0f) << "moved only on a fully black screen";
    EXPECT_NEAR(t.hidden, 2.05, 2.5 / 60);
    EXPECT_EQ(at("Agent").transform().position(), Vec3(10, 5, -3));
    EXPECT_NEAR(at("Agent").transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(ride->value, -0.1f, 1e-6f) << "32-bit steps of 0.1 end just below 0";
    EXPECT_FALSE(zone("elevator").activeSelf()) << "one zone, one ride";
}

TEST_F(ElevatorTest, ASecondRideFadesInFromMinusATenth) {
    rideOnce();
    // The first ride switched its zone off, so it is switched on again. The agent must also leave
    // the destination, because rideOnce() recognises the move by a changed position and would see
    // none if the agent were already there.
    GameObject& again = zone("elevator");
    again.SetActive(true);
    at("Agent").transform().setPosition({0, 0, 0});
    Timeline t = rideOnce();
    EXPECT_NEAR(t.firstAlpha, 0, 1e-6f) << "-0.1 + 0.1, not 0.1";
    // From -0.1 the first step reaches 0 and the eleventh reaches 1, so black comes at 11 x 0.05 =
    // 0.55 s and the move one second later.
    EXPECT_EQ(t.fadeInSteps, 11);
    EXPECT_NEAR(t.black, 0.55, 1.5 / 60);
    EXPECT_NEAR(t.moved, 1.55, 1.5 / 60);
}

TEST_F(ElevatorTest, APausedGameHoldsTheRide) {
    tps->OnTriggerStay(volume("elevator"));
    // Ten frames are about 0.17 s, well inside the 0.5 s fade-in. The 120 paused frames would
    // otherwise be 2 s, enough to finish the fade and make the move.
    frames(10);
    float held = ride->value;
    e.time().timeScale = 0;
    frames(120);
    EXPECT_EQ(ride->value, held);
    e.time().timeScale = 1;
}

// The bodies differ in one trait each: Guest has the first-person component but not the Player
// tag, Walker has the tag but not the component, and both Snipers have the two. Crush lists no
// collider, so the test can check that it gets one.
const char* kCrush = R"(,
  {"name": "Crush", "components": [{"type": "ElevatorCrushCollider", "fields": {"squishSnd": "Alarm"}}]},
  {"name": "Sniper", "tag": "Player", "components": [{"type": "CapsuleCollider"}, {"type": "FirstPersonPlayer"}]},
  {"name": "Sniper2", "tag": "Player", "components": [{"type": "CapsuleCollider"}, {"type": "FirstPersonPlayer"}]},
  {"name": "Guest", "tag": "Untagged", "components": [{"type": "CapsuleCollider"}, {"type": "FirstPersonPlayer"}]},
  {"name": "Walker", "tag": "Player", "components": [{"type": "CapsuleCollider"}]})";

TEST_F(AgentTest, ACrushVolumeKillsTheFirstFirstPersonPlayerOnlyAndOnce) {
    load(kCrush);
    GameObject& crush = at("Crush");
    auto* hazard = crush.getComponent<game::ElevatorCrushCollider>();
    auto* volume = crush.getComponent<BoxCollider>();
    ASSERT_NE(volume, nullptr) << "a volume without a collider gets a box trigger";
    EXPECT_TRUE(volume->isTrigger);
    // Hands over the body's collider directly, so the bodies need not overlap the volume. The hp
    // helper below works only for bodies with a FirstPersonPlayer, which excludes Walker.
    auto enter = [&](const char* who) { hazard->OnTriggerEnter(*at(who).getComponent<Collider>()); };
    auto hp = [&](const char* who) { return at(who).getComponent<FirstPersonPlayer>()->hitPoints; };

    // The spared bodies enter first: the volume acts once, so after Sniper their survival would
    // prove nothing. Sniper2 comes last for the opposite reason, as a valid victim that must find
    // the volume spent.
    enter("Walker");
    enter("Guest");
    EXPECT_FALSE(hazard->fxPlayed) << "the third-person agent and untagged bodies are spared";
    EXPECT_FLOAT_EQ(hp("Guest"), 100);
    enter("Sniper");
    EXPECT_TRUE(at("Sniper").getComponent<FirstPersonPlayer>()->isDead());
    EXPECT_TRUE(hazard->fxPlayed);
    frames(1);
    EXPECT_EQ(played("Alarm"), 1u);
    enter("Sniper2");
    frames(1);
    EXPECT_FLOAT_EQ(hp("Sniper2"), 100);
    EXPECT_EQ(played("Alarm"), 1u);
}

}  // namespace
}  // namespace agenttest
