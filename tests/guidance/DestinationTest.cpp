// Goal zones: only a "Player" collider counts; arrival hides the agent's root, reports
// the success once, shows the goal display and sways the goal camera +-4 along x over
// 5 s; the final zone also marks the level complete. The get-out zone's button follows
// the player in and out, and getting out swaps the vehicle for its parked copy, puts the
// agent on foot at its point and leaves the zone dead.
#include "GuidanceTestSupport.h"

#include "core/GameConstants.h"
#include "guidance/CurrentDestination.h"
#include "guidance/DestinationChecker.h"
#include "guidance/FinalDestination.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Debug.h"
#include "platform/scene/StaticFields.h"

namespace guidancetest {
namespace {

using game::GameConstants;

// A printf pattern: `%s` takes the zone type, so both kinds of zone run in the same scene, and any
// other percent sign would have to be doubled. The agent's root and its nested body both carry the
// "Player" tag, so either can set off the zone.
const char* kGoal = R"(
  {"name": "GameOverScript", "components": [{"type": "GameOverScript"}]},
  {"name": "Agent", "tag": "Player", "components": [{"type": "BoxCollider"}], "children": [
    {"name": "Rig", "children": [{"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]}]}]},
  {"name": "Guard", "tag": "Enemy", "components": [{"type": "BoxCollider"}]},
  {"name": "GoalView", "active": false, "children": [{"name": "GoalCamera", "position": [10, 5, 0]}]},
  {"name": "Goal", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
    {"type": "%s", "fields": {"gameOverScript": "GameOverScript", "destinationStay_Object": "GoalView",
                              "finalDestinationCamera": "GoalView/GoalCamera"}}]})";

// Tests call the zone's trigger handler directly, which fixes the moment and the collider of each
// arrival without moving anything through physics.
class GoalZoneTest : public GuidanceTest {
protected:
    void loadGoal(const char* type) {
        char text[2048];
        // The filled text must fit the buffer: snprintf cuts off what doesn't, and the cut JSON
        // would then fail to load.
        std::snprintf(text, sizeof text, kGoal, type);
        load(text);
        // The lookup goes by the base type, so it finds whichever zone type the scene was built
        // with.
        zone = at("Goal").getComponent<game::DestinationZone>();
        ASSERT_NE(zone, nullptr);
    }
    void enter(const char* path) { zone->OnTriggerEnter(*at(path).getComponent<Collider>()); }
    float cameraX() { return at("GoalView/GoalCamera").transform().position().x; }

    game::DestinationZone* zone = nullptr;
};

TEST_F(GoalZoneTest, OtherTagsDoNothing) {
    loadGoal("CurrentDestination");
    enter("Guard");
    seconds(1);
    EXPECT_TRUE(at("Guard").activeSelf());
    EXPECT_TRUE(at("Agent").activeSelf());
    EXPECT_FALSE(at("GoalView").activeSelf());
    EXPECT_FALSE(e.log().contains("Mission Completed"));
    // The goal camera still stands at its starting x after a second, so the sway has not begun
    // either.
    EXPECT_FLOAT_EQ(cameraX(), 10);
}

TEST_F(GoalZoneTest, ArrivalHidesTheAgentSucceedsOnceAndSwaysTheCamera) {
    loadGoal("CurrentDestination");
    enter("Agent/Rig/Body");
    EXPECT_FALSE(at("Agent").activeSelf());  // two levels above the body
    EXPECT_TRUE(at("GoalView").activeSelf());
    EXPECT_EQ(e.log().count("Mission Completed"), 1u);

    // The first-person body entering too finds the zone spent: no second report.
    enter("Agent");
    // A second report would make the mission-end controller log this line, so its absence shows
    // that the zone itself stopped the repeat.
    EXPECT_FALSE(e.log().contains("Mission already completed: success not counted again"));

    // `at` is the wait since the previous step, not a running time. The camera goes from 10 to 14
    // in 5 s and back in the next 5, so it is at 12 after 2.5 s, 14 after 5, 12 after 7.5, 10
    // after 10 and 12 again after 12.5.
    const struct { double at; float x; } sway[] = {{2.5, 12}, {2.5, 14}, {2.5, 12}, {2.5, 10}, {2.5, 12}};
    for (const auto& step : sway) {
        seconds(step.at);
        EXPECT_NEAR(cameraX(), step.x, 0.05f);
    }
}

// Here the collider sits on the top object, which has no parent to climb to, so the object itself
// must be hidden.
TEST_F(GoalZoneTest, AColliderOnTheRootHidesTheRoot) {
    loadGoal("CurrentDestination");
    enter("Agent");
    EXPECT_FALSE(at("Agent").activeSelf());
}

TEST_F(GoalZoneTest, OnlyTheFinalZoneMarksTheLevelCompleteItself) {
    for (const char* type : {"CurrentDestination", "FinalDestination"}) {
        SCOPED_TRACE(type);
        e.unloadScene();
        // Static fields outlive the scene, so they are reset here; a flag left by one round would
        // otherwise decide the next.
        StaticFields::instance().resetAll();
        loadGoal(type);
        zone->gameOverScript = nullptr;  // so the mission-end controller does not set it
        enter("Agent");
        EXPECT_EQ(GameConstants::isLevelComplete, std::string(type) == "FinalDestination");
    }
}

// The scene starts with the vehicle being driven: the agent and its interface are off, the
// vehicle's are on. What getting out should switch starts in the opposite state, so each check
// afterwards proves a change.
const char* kGetOut = R"(
  {"name": "GamePlayScript", "components": [{"type": "GamePlayScript"}]},
  {"name": "UI", "children": [{"name": "GetOut", "active": false}, {"name": "TPS_UI", "active": false},
    {"name": "Bus_UI"}, {"name": "RCK_UI"}, {"name": "CarTimer"}, {"name": "BikeTimer"},
    {"name": "KillsBar", "active": false}]},
  {"name": "Agent", "active": false, "position": [0, 0, 0], "tag": "Player",
   "components": [{"type": "BoxCollider"}]},
  {"name": "Point", "position": [30, 0, 8], "rotation": [0, 90, 0]},
  {"name": "Vehicle", "children": [{"name": "Body", "tag": "Player", "position": [25, 1, 5],
    "rotation": [0, 45, 0], "components": [{"type": "BoxCollider"}]}]},
  {"name": "Parked", "active": false, "position": [0, -20, 0]},
  {"name": "ParkedFlame"},
  {"name": "PoliceCar", "components": [{"type": "BoxCollider", "enabled": false}],
   "children": [{"name": "Flame", "active": false}]},
  {"name": "Guard", "tag": "Enemy", "components": [{"type": "BoxCollider"}]},
  {"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
    {"type": "DestinationChecker", "fields": {"gamePlayScript": "GamePlayScript", "doorForTPS": "UI/GetOut",
      "dumyBus": "Parked", "TPS_UI": "UI/TPS_UI", "TPS_Controller_parent": "Agent",
      "TPS_Controller_Model": "Agent", "TPS_Point": "Point", "Bus_Vehicle": "Vehicle/Body",
      "Bus_UI": "UI/Bus_UI", "RCK_UI": "UI/RCK_UI", "DummyBusFlame": "ParkedFlame",
      "policeCarFlame": "PoliceCar/Flame", "policeTotalKills_Bar": "UI/KillsBar",
      "carTimer": "UI/CarTimer", "bikeTimer": "UI/BikeTimer"}}]})";

class GetOutZoneTest : public GuidanceTest {
protected:
    void SetUp() override {
        load(kGetOut);
        checker = at("Zone").getComponent<game::DestinationChecker>();
    }
    Collider& collider(const char* path) { return *at(path).getComponent<Collider>(); }
    // Reads the object's own switch and ignores its parents, so a check must name the very object
    // that gets switched.
    bool shown(const char* path) { return at(path).activeSelf(); }

    game::DestinationChecker* checker = nullptr;
};

TEST_F(GetOutZoneTest, TheButtonShowsOnlyWhileTheDrivenVehicleIsInside) {
    checker->OnTriggerStay(collider("Guard"));
    EXPECT_FALSE(shown("UI/GetOut"));
    // The agent is tagged "Player" like the vehicle, so the tag alone can't tell walking from
    // driving; with the agent active the button must stay hidden.
    at("Agent").SetActive(true);
    checker->OnTriggerStay(collider("Agent"));  // on foot: nothing to get out of
    EXPECT_FALSE(shown("UI/GetOut"));
    checker->OnTriggerStay(collider("Vehicle/Body"));
    EXPECT_TRUE(shown("UI/GetOut"));
    // Another collider leaving must not take the button away while the vehicle is still inside.
    checker->OnTriggerExit(collider("Guard"));
    EXPECT_TRUE(shown("UI/GetOut"));
    checker->OnTriggerExit(collider("Vehicle/Body"));
    EXPECT_FALSE(shown("UI/GetOut"));
}

TEST_F(GetOutZoneTest, GettingOutSwapsTheVehicleAndPutsTheAgentOnFoot) {
    // Staying in the zone first brings the button up, so the later check that it is hidden means
    // something.
    checker->OnTriggerStay(collider("Vehicle/Body"));
    checker->Convert_VehicleTo_TPS();

    // With its own collider off, the zone can't be triggered again by the agent now on foot.
    EXPECT_FALSE(at("Zone").getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(shown("Parked"));
    const Transform& parked = at("Parked").transform();
    // The parked copy takes the body's place at x 25, z 5 and its yaw of 45, leaving its hidden
    // spot at y -20.
    EXPECT_NEAR(parked.position().x, 25, 1e-4);
    EXPECT_NEAR(parked.position().z, 5, 1e-4);
    EXPECT_NEAR(parked.eulerAngles().y, 45, 1e-3);
    // The `Bus_Vehicle` field names the nested body, yet it's the parent above it that must be
    // switched off.
    EXPECT_FALSE(shown("Vehicle"));
    EXPECT_FALSE(shown("UI/Bus_UI"));
    EXPECT_FALSE(shown("UI/RCK_UI"));
    const Transform& agent = at("Agent").transform();
    EXPECT_NEAR(agent.position().x, 30, 1e-4);
    EXPECT_NEAR(agent.position().z, 8, 1e-4);
    EXPECT_NEAR(agent.eulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(shown("Agent"));
    EXPECT_TRUE(shown("UI/TPS_UI"));
    EXPECT_FALSE(shown("ParkedFlame"));
    EXPECT_TRUE(shown("PoliceCar/Flame"));
    // No field names the police car. Its collider is reached through the flame, whose parent it
    // is.
    EXPECT_TRUE(at("PoliceCar").getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(shown("UI/GetOut"));
    EXPECT_FALSE(shown("UI/CarTimer"));
    EXPECT_FALSE(shown("UI/BikeTimer"));
    EXPECT_TRUE(shown("UI/KillsBar"));
}

// Clears the fields a level may leave unset; the swap must still finish. It also runs without a
// stay beforehand, so it doesn't depend on the button having been shown.
TEST_F(GetOutZoneTest, WithoutTheOptionalObjectsGettingOutStillWorks) {
    checker->DummyBusFlame = nullptr;
    checker->policeCarFlame = nullptr;
    checker->policeTotalKills_Bar = nullptr;
    checker->gamePlayScript = nullptr;
    checker->Convert_VehicleTo_TPS();
    EXPECT_TRUE(shown("Agent"));
    EXPECT_FALSE(shown("Vehicle"));
    // Without the flame there is no way to the police car, so its collider stays disabled.
    EXPECT_FALSE(at("PoliceCar").getComponent<BoxCollider>()->enabled());
}

}  // namespace
}  // namespace guidancetest
