// Buttons: the on-click list (order, arguments, a destroyed target), presses refused for
// inactive, disabled or non-interactable buttons, load-time checks of the bindings, and
// clicks through the pointer: press and release over the same control.
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

/// A canvas with a button "Go" (x 590..690, y 335..385) and three probes it calls.
std::string buttonScene(const std::string& onClick, const std::string& buttonFields = "") {
    // onClick is the inside of the JSON list, without its brackets. buttonFields goes in front of
    // it, and the comma is added when there are such fields, so the object stays valid JSON in
    // both cases.
    return R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Go", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}}, {"type": "Image"},
          {"type": "Button", "fields": {)" + buttonFields + (buttonFields.empty() ? "" : ", ") +
           R"("onClick": [)" + onClick + R"(]}}]}]},
      {"name": "P1", "components": [{"type": "UiProbe"}]},
      {"name": "P2", "components": [{"type": "UiProbe"}]},
      {"name": "P3", "components": [{"type": "UiProbe"}]}
    ]})";
}

// Six calls spread over three probes, one for each kind of argument: none, integer, string,
// object, boolean and number. P3 is both the target of Name and the object handed to Pick, which
// lets one destroyed object exercise both roles.
const char* kThreeCalls = R"(
    {"target": "P1", "component": "UiProbe", "operation": "Hit"},
    {"target": "P2", "component": "UiProbe", "operation": "Count", "argument": "3"},
    {"target": "P3", "component": "UiProbe", "operation": "Name", "argument": "m1911"},
    {"target": "P1", "component": "UiProbe", "operation": "Pick", "objectArgument": "P3"},
    {"target": "P1", "component": "UiProbe", "operation": "Flag", "argument": "false"},
    {"target": "P2", "component": "UiProbe", "operation": "Amount", "argument": "0.5"})";

TEST_F(UiTest, APressRunsTheListInOrderAndSkipsADestroyedTarget) {
    load(buttonScene(kThreeCalls));
    std::string why;
    ASSERT_TRUE(Button::press(at("Canvas/Go"), &why)) << why;
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Hit()", "P2.Count(3)", "P3.Name(m1911)", "P1.Pick(P3)", "P1.Flag(false)",
                                       "P2.Amount(0.5)"}));
    UiProbe::calls().clear();
    // P2 is the target of Count and Amount. P3 is the target of Name and the argument of Pick.
    Destroy(&at("P2"));
    Destroy(&at("P3"));
    frames();
    ASSERT_TRUE(Button::press(at("Canvas/Go")));
    // Count, Name and Amount drop out with their targets. Pick still runs because its own target
    // P1 is alive; the destroyed P3 reaches it as no object. The remaining calls keep their order.
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Hit()", "P1.Pick(none)", "P1.Flag(false)"}));
    EXPECT_FALSE(e.log().contains("event call: no UiProbe on 'P2'"));  // a gone target is skipped silently
}

TEST_F(UiTest, APressOnAButtonThatCannotBeUsedFailsAndRunsNothing) {
    const std::string one = R"({"target": "P1", "component": "UiProbe", "operation": "Hit"})";
    // One way to make a press fail: setUp spoils a freshly loaded scene, path is the object
    // pressed, and why is the exact reason expected. An inactive parent is reported under the
    // button's own path, not the parent's. The last case changes nothing and presses P1, which has
    // no Button.
    struct Case {
        const char* name;
        std::function<void(UiTest&)> setUp;
        const char* path;
        const char* why;
    } cases[] = {
        {"inactive", [](UiTest& t) { t.at("Canvas/Go").SetActive(false); }, "Canvas/Go", "button 'Canvas/Go' is inactive"},
        {"parent inactive", [](UiTest& t) { t.at("Canvas").SetActive(false); }, "Canvas/Go",
         "button 'Canvas/Go' is inactive"},
        {"disabled", [](UiTest& t) { t.at("Canvas/Go").getComponent<Button>()->setEnabled(false); }, "Canvas/Go",
         "button 'Canvas/Go' is disabled"},
        {"not interactable", [](UiTest& t) { t.at("Canvas/Go").getComponent<Button>()->interactable = false; },
         "Canvas/Go", "button 'Canvas/Go' is not interactable"},
        {"no button", [](UiTest&) {}, "P1", "'P1' has no Button"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiProbe::calls().clear();
        // The loop walks a copy of the root list, so destroying a root cannot upset the iteration.
        // Clearing the scene first keeps the previous case's state, such as a disabled button, out
        // of this one and leaves a single match for each path.
        for (GameObject* r : std::vector<GameObject*>(e.sceneRoots())) Destroy(r);
        frames();
        load(buttonScene(one));
        c.setUp(*this);
        std::string why;
        // A refusal has three parts, checked together: press returns false, the reason is filled
        // in, and the probe bound to the button is not called.
        EXPECT_FALSE(Button::press(at(c.path), &why));
        EXPECT_EQ(why, c.why);
        EXPECT_TRUE(UiProbe::calls().empty());
    }
}

TEST_F(UiTest, BindingsAreCheckedWhenTheSceneLoads) {
    // Each case is a faulty call and the field and reason it must be reported with. Arguments have
    // to match the operation's parameter in full: "1.5x" is refused although it starts with a
    // number, and a missing argument for an integer counts as empty text, not as 0.
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {R"({"component": "UiProbe", "operation": "Hit"})", "onClick[0].target: not set"},
        {R"({"target": "P1", "component": "NoSuchType", "operation": "Hit"})",
         "onClick[0].component: unknown component type 'NoSuchType'"},
        {R"({"target": "P1", "component": "Button", "operation": "Hit"})", "onClick[0].operation: Button has no operation 'Hit'"},
        {R"({"target": "P1", "component": "Image", "operation": "Hit"})", "onClick[0].operation: Image has no operation 'Hit'"},
        {R"({"target": "Canvas", "component": "UiProbe", "operation": "Hit"})",
         "onClick[0].component: object 'Canvas' has no UiProbe"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Count", "argument": "three"})",
         "onClick[0].argument: UiProbe.Count takes an integer, got 'three'"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Count"})",
         "onClick[0].argument: UiProbe.Count takes an integer, got ''"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Flag", "argument": "yes"})",
         "onClick[0].argument: UiProbe.Flag takes true or false, got 'yes'"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Hit", "argument": "1"})",
         "onClick[0].argument: UiProbe.Hit takes no argument"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Amount", "argument": "1.5x"})",
         "onClick[0].argument: UiProbe.Amount takes a number, got '1.5x'"},
        {R"({"target": "P1", "component": "UiProbe", "operation": "Pick", "argument": "P2"})",
         "onClick[0].argument: UiProbe.Pick takes an object: set objectArgument instead"},
    };
    for (const Case& c : cases) {
        // A valid call goes in front, so the faulty one is the second entry. This shows that the
        // index in the message is the entry's real position and that checking goes on past a good
        // entry.
        std::string text = buttonScene(std::string(R"({"target": "P1", "component": "UiProbe", "operation": "Hit"}, )") + c.call);
        std::string message = c.message;
        // The table is written as if the faulty call stood alone: "onClick[0].target: not set"
        // becomes "onClick[1].target: not set".
        message.replace(message.find("[0]"), 3, "[1]");  // the good first call passes
        EXPECT_EQ(loadError(text), "ui.json: object 'Canvas/Go', component Button, field " + message) << c.call;
    }
    // The counterpart to the table: a list using every argument kind correctly loads without an
    // error.
    EXPECT_EQ(loadError(buttonScene(kThreeCalls)), "");
}

TEST_F(UiTest, ATapOnAButtonClicksItAndADragOffItDoesNot) {
    load(buttonScene(R"({"target": "P1", "component": "UiProbe", "operation": "Hit"})"));
    // The middle of the button.
    tap({640, 360});
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Hit()"}));
    // Down on the button, up outside: no click.
    input.beginTouch(0, {640, 360});
    frames();
    // x 900 lies well right of the button, which ends at 690. The frame between the steps lets the
    // UI see the press, the move and the release separately.
    input.moveTouch(0, {900, 360});
    frames();
    input.endTouch(0, {900, 360});
    frames();
    // Down outside, up on the button: no click either.
    input.beginTouch(0, {900, 360});
    frames();
    input.moveTouch(0, {640, 360});
    frames();
    input.endTouch(0, {640, 360});
    frames();
    // Still the one call from the first tap; neither drag added another.
    EXPECT_EQ(UiProbe::calls().size(), 1u);
    // A mouse click works the same way.
    input.simulateMouseWithTouches = false;
    // Near the button's lower left corner (590, 335), but inside it.
    input.setMousePosition({600, 340});
    input.pressMouseButton(0);
    frames();
    input.releaseMouseButton(0);
    frames();
    EXPECT_EQ(UiProbe::calls().size(), 2u);
}

TEST_F(UiTest, WhatLiesOnTopTakesTheTapAndANonInteractableButtonSwallowsIt) {
    load(buttonScene(R"({"target": "P1", "component": "UiProbe", "operation": "Hit"})"));
    // The button stays on top in the hit test, but the tap must not reach its list.
    at("Canvas/Go").getComponent<Button>()->interactable = false;
    tap({640, 360});
    EXPECT_TRUE(UiProbe::calls().empty());
    at("Canvas/Go").getComponent<Button>()->interactable = true;
    // A panel shown over the button takes the tap.
    GameObject* cover = e.createObject("Cover");
    // Cover becomes the canvas's last child, so it lies over Go. It has no RectTransform and
    // therefore covers its whole parent, including the point tapped below.
    cover->transform().setParent(&at("Canvas").transform(), false);
    cover->addComponent<Image>();
    tap({640, 360});
    EXPECT_TRUE(UiProbe::calls().empty());
    // An image that is no raycast target lets the pointer through to the button beneath. The
    // single call expected afterwards also shows that the two earlier taps were not held back and
    // delivered late.
    cover->getComponent<Image>()->raycastTarget = false;
    tap({640, 360});
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Hit()"}));
}

TEST_F(UiTest, PointerEventsCallDownAndUpOfEachFinger) {
    load(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Fire", "components": [
          {"type": "RectTransform", "fields": {"anchoredPosition": [400, 0], "sizeDelta": [100, 100]}},
          {"type": "Image"},
          {"type": "PointerEvents", "fields": {
            "onPointerDown": [{"target": "P1", "component": "UiProbe", "operation": "Flag", "argument": "true"}],
            "onPointerUp": [{"target": "P1", "component": "UiProbe", "operation": "Flag", "argument": "false"}]}}]}]},
      {"name": "P1", "components": [{"type": "UiProbe"}]}]})");
    input.beginTouch(4, {100, 100});  // a looking finger elsewhere
    // Fire is centred at 640 + 400 = 1040 and is 100 wide, so this finger lands on its middle,
    // while finger 4 misses it.
    input.beginTouch(5, {1040, 360});
    frames();
    input.moveTouch(5, {1200, 600});  // slides off the button: still held
    frames();
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Flag(true)"}));
    // The finger is lifted far outside Fire, yet the up call is still due, because it belongs to
    // the control that took the press. Without it a held action would never be let go. Finger 4
    // pressed nothing, so its release adds no call.
    input.endTouch(5, {1200, 600});
    input.endTouch(4, {100, 100});
    frames();
    EXPECT_EQ(UiProbe::calls(), (Calls{"P1.Flag(true)", "P1.Flag(false)"}));
}

}  // namespace
}  // namespace uitest
