/*
 * Builds the agent tests' scene as JSON text, loads it into the fixture's engine and looks its
 * objects up by path or tag. load() joins the fixed scene text, which stops inside the list of
 * zones, with the generated zones and the caller's extra objects, then adopts the roots and
 * fetches the agent's controller. A test calls load() before it uses tps, at() or volume(),
 * because constructing the fixture only resets the static fields. After that, time moves only when
 * the test steps it.
 */
#include "AgentTestSupport.h"

#include "ObjectLookup.h"

#include "platform/scene/SceneLoader.h"
#include "platform/scene/StaticFields.h"
#include "platform/scene/Time.h"


namespace agenttest {

namespace {

// The tag also serves as the object's name, which is what makes the path "Zones/<tag>" work for
// zone(). Tags are pasted in unescaped, so a new one in kZoneTags must hold no quote or backslash.
std::string zones() {
    std::string out;
    for (const char* tag : kZoneTags) {
        // The comma goes in front of each entry but the first, since JSON allows none after the
        // last.
        if (!out.empty()) out += ",";
        out += std::string(R"({"name": ")") + tag + R"(", "tag": ")" + tag +
               R"(", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}],
                 "children": [{"name": "Leaf"}, {"name": "Marker"}]})";
    }
    return out;
}

// The text is not valid JSON by itself: it ends inside the children list of "Zones" and load()
// closes it. Component fields refer to objects by path, so renaming or moving an object means
// changing the fields that name it. The null between the two guards gives the controller an enemy
// list with an empty slot.
const char* kScene = R"({"objects": [
  {"name": "GameOverScript", "components": [{"type": "GameOverScript"}]},
  {"name": "WeaponSelection", "components": [{"type": "WeaponSelectionScript",
     "fields": {"weaponSelection_Button": "UI/WeaponButton"}}]},
  {"name": "Hint", "components": [{"type": "ButtonsHintScript", "fields": {"hintButton": "UI/HintButton"}}]},
  {"name": "Click", "components": [{"type": "AudioSource", "fields": {"clip": "Click"}}]},
  {"name": "Cue", "components": [{"type": "AudioSource", "fields": {"clip": "Alarm"}}]},
  {"name": "UI", "children": [
    {"name": "TPS_UI"}, {"name": "FPS_UI", "active": false}, {"name": "WeaponButton"}, {"name": "HintButton"},
    {"name": "CrouchButton"}, {"name": "StandButton"}, {"name": "ActionButton"}, {"name": "DoorButton"},
    {"name": "HackDoorButton"}, {"name": "SecurityHackingButton"}, {"name": "DataTransferButton"},
    {"name": "CameraDisableButton"}, {"name": "FileStealButton"},
    {"name": "SecurityDoorPanel"},
    {"name": "SecurityHackingPanel", "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"imageType": "filled"}}]}]},
    {"name": "DataTransferPanel", "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"imageType": "filled"}}]}]},
    {"name": "CameraDisablePanel", "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"imageType": "filled"}}]}]},
    {"name": "FileStealingPanel", "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"imageType": "filled"}}]}]},
    {"name": "MeterBg", "components": [{"type": "Image"}]},
    {"name": "Meter", "components": [{"type": "Image", "fields": {"imageType": "filled", "fillAmount": 0}}]},
    {"name": "MeterText", "components": [{"type": "Text"}]}]},
  {"name": "Tasks", "components": [
    {"type": "SecurityHacking", "fields": {"myTps": "Agent", "securityHackBar_Image": "UI/SecurityHackingPanel/Bar"}},
    {"type": "DataTransferScript", "fields": {"myTps": "Agent", "dataTransferBar_Image": "UI/DataTransferPanel/Bar"}},
    {"type": "CameraDisbleScript", "fields": {"myTps": "Agent", "cameraDisableBar_Image": "UI/CameraDisablePanel/Bar"}},
    {"type": "StealingFile", "fields": {"myTps": "Agent", "fileStealingBar_Image": "UI/FileStealingPanel/Bar"}}]},
  {"name": "Elevator", "components": [{"type": "ElevatorWorking", "fields": {"myTps": "Agent"}}]},
  {"name": "Guard1", "components": [{"type": "Enemy"}]},
  {"name": "Guard2", "components": [{"type": "Enemy"}]},
  {"name": "Agent", "tag": "Player", "components": [{"type": "TPS", "fields": {
    "gameOverScript": "GameOverScript", "weaponSelectionScript": "WeaponSelection", "buttonHint_Script": "Hint",
    "tps_UI": "UI/TPS_UI", "fps_UI": "UI/FPS_UI",
    "crouch_Button": "UI/CrouchButton", "stand_Button": "UI/StandButton", "action_Button": "UI/ActionButton",
    "door_Button": "UI/DoorButton", "hackDoorButton": "UI/HackDoorButton",
    "securityHacking_Button": "UI/SecurityHackingButton", "dataTransfer_Button": "UI/DataTransferButton",
    "cameraDisable_Button": "UI/CameraDisableButton", "fileSteal_Button": "UI/FileStealButton",
    "securityDoorHacking_UI": "UI/SecurityDoorPanel", "securityHacking_UI": "UI/SecurityHackingPanel",
    "dataTransfer_UI": "UI/DataTransferPanel", "cameraDisable_UI": "UI/CameraDisablePanel",
    "fileStealing_UI": "UI/FileStealingPanel",
    "visibilityBg_Image": "UI/MeterBg", "whiteProgressBar_Image": "UI/Meter", "visibilityText": "UI/MeterText",
    "greenBgBar_Sprite": "Coin", "redBgBar_Sprite": "Crosshair", "visibiltyPercentage": 0,
    "securityHacking_Script": "Tasks", "dataTransfer_Script": "Tasks", "cameraDisableScript": "Tasks",
    "stealingFiles_Script": "Tasks", "elevatorWorking_Script": "Elevator",
    "Enemies": ["Guard1", null, "Guard2"],
    "button": "Click", "stayInvisible_Clip": "Cue"}}]},
  {"name": "Zones", "children": [)";

}  // namespace

// The static fields belong to the process, not to the engine, so they are reset at both ends: a
// test neither inherits values nor leaves any behind. Both bodies run while the member engine
// exists.
AgentTest::AgentTest() { StaticFields::instance().resetAll(); }
AgentTest::~AgentTest() { StaticFields::instance().resetAll(); }

// The first "]}" closes the "Zones" object and the second the root list, so the extra objects land
// beside "Zones" and must start with a comma; with none the text ends in "]}]}". A failed ASSERT
// leaves only this function, not the test that called it.
void AgentTest::load(const std::string& extraObjects) {
    std::string text = std::string(kScene) + zones() + "]}" + extraObjects + "]}";
    std::vector<GameObject*> roots;
    std::string error;
    ASSERT_TRUE(SceneLoader::loadText(e, text, "agent.json", roots, error)) << error;
    e.adoptRoots(roots);
    tps = at("Agent").getComponent<TPS>();
    ASSERT_NE(tps, nullptr);
    frames(1);
    // Set after the first frame, so a time scale changed during that frame does not carry over
    // into the test.
    Time::setTimeScale(1);
}

GameObject& AgentTest::at(const std::string& path) { return testsupport::objectAt(e, path); }

// Every zone made by zones() has a BoxCollider, so the lookup finds one for each tag in kZoneTags.
Collider& AgentTest::volume(const std::string& tag) { return *zone(tag).getComponent<Collider>(); }

// Steps whole frames, so times given in seconds are rounded first: seconds(0.15) becomes 9 frames
// of 1/60 s.
void AgentTest::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) e.tick(dt);
}

}  // namespace agenttest
