// The agent controller's zone table: for each tag and event, which button shows or goes,
// what `doorObject` becomes, whether the zone switches itself off and whether the mission
// succeeds 1 s later; the guards told to fire by an "enemystartfiring" zone (absent ones
// skipped); and the visibility zones' effect on the shared flag.
#include "AgentTestSupport.h"

#include "agent/ElevatorWorking.h"
#include "core/GameConstants.h"
#include "npc/Enemy.h"
#include "platform/physics/Collision.h"

namespace agenttest {
namespace {

// The declaration order matters: describe() uses the value as an index into its array of names, so
// a new event needs its name at the same place there. The first three are delivered through the
// OnTrigger handlers, the two solid ones through OnCollisionStay and OnCollisionExit.
enum class Event { Enter, Stay, Exit, TouchSolid, LeaveSolid };
// The expected doorObject after the event: Kept is the sentinel put there beforehand, Leaf the
// zone's child of that name, Zone the zone object itself, Empty a null pointer.
enum class Door { Kept, Leaf, Zone, Empty };

// Rows fill this by position, so a field added or moved here shifts the meaning of the whole
// table.
struct ZoneCase {
    const char* tag;
    Event event;
    // Compared as a full path against kButtons; "" equals none of them, so no expectation changes.
    const char* shows;  ///< button shown by the event ("" none)
    const char* hides;  ///< button hidden by it ("" none)
    Door door;
    bool zoneOff;
    // Whether "Mission Completed" is in the log 1.1 s after the event.
    bool succeeds;
};

// Each row runs in a freshly loaded scene, so the order of rows carries no meaning. It also means
// an Exit row states what the exit alone does: the cameradisable exit expects Door::Zone although
// no stay came before it, so the exit handler itself has to store the zone.
const ZoneCase kZoneTable[] = {
    {"doorcrack", Event::Enter, "", "", Door::Kept, false, false},
    {"doorcrack", Event::Stay, "UI/DoorButton", "", Door::Leaf, false, false},
    {"doorcrack", Event::Exit, "", "UI/DoorButton", Door::Empty, false, false},
    {"prison", Event::Stay, "", "", Door::Kept, true, true},
    {"doorhacking", Event::Stay, "UI/HackDoorButton", "", Door::Leaf, false, false},
    {"doorhacking", Event::Exit, "", "UI/HackDoorButton", Door::Kept, false, false},
    {"securityhacking", Event::Stay, "UI/SecurityHackingButton", "", Door::Zone, false, false},
    {"securityhacking", Event::Exit, "", "UI/SecurityHackingButton", Door::Kept, false, false},
    {"datatransfering", Event::Stay, "UI/DataTransferButton", "", Door::Zone, false, false},
    {"datatransfering", Event::Exit, "", "UI/DataTransferButton", Door::Empty, false, false},
    {"cameradisable", Event::Stay, "UI/CameraDisableButton", "", Door::Zone, false, false},
    {"cameradisable", Event::Exit, "", "UI/CameraDisableButton", Door::Zone, false, false},
    {"elevator", Event::Stay, "", "", Door::Kept, true, false},
    {"elevator2", Event::Stay, "", "", Door::Kept, true, true},
    {"filesteal", Event::Stay, "UI/FileStealButton", "", Door::Zone, false, false},
    {"filesteal", Event::Exit, "", "UI/FileStealButton", Door::Kept, false, false},
    {"JumpOver", Event::Stay, "UI/ActionButton", "", Door::Kept, false, false},
    {"ClimbUp", Event::Stay, "UI/ActionButton", "", Door::Kept, false, false},
    {"StepUp", Event::Stay, "UI/ActionButton", "", Door::Kept, false, false},
    {"StepUp", Event::Exit, "", "UI/ActionButton", Door::Kept, false, false},
    {"level2", Event::Stay, "", "", Door::Kept, true, true},
    {"level3", Event::Stay, "", "", Door::Kept, true, true},
    {"level10", Event::Stay, "", "", Door::Kept, true, true},
    {"EnterLadderBottom", Event::TouchSolid, "UI/ActionButton", "", Door::Kept, false, false},
    {"EnterLadderTop", Event::TouchSolid, "UI/ActionButton", "", Door::Kept, false, false},
    {"EnterLadderTop", Event::LeaveSolid, "", "UI/ActionButton", Door::Kept, false, false},
    {"EnterLadderBottom", Event::Stay, "", "", Door::Kept, false, false},  // a ladder end is solid, not a zone
    {"JumpOver", Event::TouchSolid, "", "", Door::Kept, false, false},     // and an action zone is a trigger
    {"Untagged", Event::Stay, "", "", Door::Kept, false, false},
};

// All seven are checked after each event, so a handler that touches a button its row does not name
// fails the case. A button left out of this list would go unchecked.
const char* const kButtons[] = {"UI/ActionButton",        "UI/DoorButton",         "UI/HackDoorButton",
                                "UI/SecurityHackingButton", "UI/DataTransferButton", "UI/CameraDisableButton",
                                "UI/FileStealButton"};

std::string describe(const ZoneCase& c) {
    static const char* const names[] = {"enter", "stay", "exit", "touch solid", "leave solid"};
    return std::string(c.tag) + " / " + names[static_cast<int>(c.event)];
}

class ZoneTableTest : public AgentTest {};

// Puts the buttons and doorObject into a known state, sends one event straight to the handler,
// then compares buttons, door, zone, elevator and the delayed success with the row.
TEST_F(ZoneTableTest, EachTagAndEventDoesWhatTheTableSays) {
    for (const ZoneCase& c : kZoneTable) {
        SCOPED_TRACE(describe(c));
        // The old scene goes before the log is cleared, so a "Mission Completed" from the previous
        // row cannot count for this one.
        e.unloadScene();
        e.log().clear();
        load();
        GameObject& z = zone(c.tag);
        // An object that is no zone and no leaf: finding it afterwards proves the handler left
        // doorObject alone, which a null start could not tell from a cleared one.
        GameObject& sentinel = at("UI/TPS_UI");
        tps->doorObject = &sentinel;
        // Exits find their buttons shown; the other events find them hidden (first frame).
        bool leaving = c.event == Event::Exit || c.event == Event::LeaveSolid;
        // Starting from the opposite state makes a change visible: hiding a button that is already
        // hidden would prove nothing.
        for (const char* b : kButtons) at(b).SetActive(leaving);

        // The collision handlers take a Collision rather than a collider, so the same volume is
        // wrapped in one for the two solid events.
        Collision contact;
        contact.collider = &volume(c.tag);
        switch (c.event) {
            case Event::Enter: tps->OnTriggerEnter(volume(c.tag)); break;
            case Event::Stay: tps->OnTriggerStay(volume(c.tag)); break;
            case Event::Exit: tps->OnTriggerExit(volume(c.tag)); break;
            case Event::TouchSolid: tps->OnCollisionStay(contact); break;
            case Event::LeaveSolid: tps->OnCollisionExit(contact); break;
        }

        for (const char* b : kButtons) {
            // The starting state is the default and the row overrides it. For doorcrack / stay,
            // leaving is false, so only UI/DoorButton is expected shown and the other six hidden.
            bool expected = leaving;
            if (std::string(b) == c.shows) expected = true;
            if (std::string(b) == c.hides) expected = false;
            EXPECT_EQ(shown(b), expected) << b;
        }
        GameObject* want = nullptr;
        switch (c.door) {
            case Door::Kept: want = &sentinel; break;
            case Door::Leaf: want = &at(z.path() + "/Leaf"); break;
            case Door::Zone: want = &z; break;
            case Door::Empty: want = nullptr; break;
        }
        EXPECT_EQ(tps->doorObject.get(), want);
        EXPECT_EQ(z.activeSelf(), !c.zoneOff);
        // Only the exact tag "elevator" starts the lift; "elevator2" also switches its zone off,
        // but must leave the lift still and win the mission instead.
        EXPECT_EQ(at("Elevator").getComponent<game::ElevatorWorking>()->startWorking, std::string(c.tag) == "elevator");
        // The two waits bracket the 1 s delay: nothing may be logged at 0.9 s, and at 1.1 s the
        // log must agree with the row.
        seconds(0.9);
        EXPECT_FALSE(e.log().contains("Mission Completed"));
        seconds(0.2);
        EXPECT_EQ(e.log().contains("Mission Completed"), c.succeeds);
    }
}

// The handlers are called in sequence on one scene, because the flag is static and each step
// depends on the value the previous one left.
TEST_F(ZoneTableTest, VisibilityZonesSetTheExposureFlag) {
    load();
    using game::GameConstants;
    tps->OnTriggerEnter(volume("visibilty"));
    EXPECT_TRUE(GameConstants::visiable);
    tps->OnTriggerStay(volume("visibilty"));
    EXPECT_TRUE(GameConstants::visiable);
    GameConstants::isLevelComplete = true;
    // The flag is still true here, so this stay has to lower it actively; merely not raising it
    // would fail.
    tps->OnTriggerStay(volume("visibilty"));
    EXPECT_FALSE(GameConstants::visiable) << "a won level is not exposed";
    GameConstants::isLevelComplete = false;
    // Raises the flag again first. Without this stay it would already be false and the exit check
    // would pass whatever the exit did.
    tps->OnTriggerStay(volume("visibilty"));
    tps->OnTriggerExit(volume("visibilty"));
    EXPECT_FALSE(GameConstants::visiable);
}

TEST_F(ZoneTableTest, FiringZoneStartsEveryGuardPresentAndDeathStopsThem) {
    load();
    auto* g1 = at("Guard1").getComponent<game::Enemy>();
    // Adds an entry for a guard that is then destroyed, so the zone's handler has to get past an
    // empty entry and still reach Guard1.
    tps->Enemies.push_back(&at("Guard2"));
    e.Destroy(&at("Guard2"));
    frames(1);  // Guard2 is gone: its entries read empty
    tps->OnTriggerEnter(volume("enemystartfiring"));
    EXPECT_TRUE(e.log().contains("got to fire"));
    EXPECT_TRUE(g1->isFiringStart);
    // Guard1 is already firing, so these two calls show that staying and leaving do not stop it.
    tps->OnTriggerStay(volume("enemystartfiring"));
    tps->OnTriggerExit(volume("enemystartfiring"));
    EXPECT_TRUE(g1->isFiringStart) << "only entry acts";
    // Stopping does two things to the guard: it ends the firing and also marks the guard dead.
    tps->StopEnemyFiring();
    EXPECT_FALSE(g1->isFiringStart);
    EXPECT_TRUE(g1->isDead);
}

}  // namespace
}  // namespace agenttest
