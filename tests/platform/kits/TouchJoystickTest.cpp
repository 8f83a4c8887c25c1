// The touch joystick: a finger that comes down on the stick steers the virtual axes until
// it lifts, cut to length 1; a finger elsewhere or on a button over the stick does not;
// the keyboard steers while no finger does; hiding the stick lets go of the axes.
#include "KitsTestSupport.h"

#include "platform/kits/TouchJoystick.h"
#include "platform/ui/RectTransform.h"

namespace kitstest {
namespace {

/// A 200 x 200 stick with its centre at screen (160, 160), a knob, and a button drawn over
/// its top right corner (x 210..260, y 210..260).
const char* kStickScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Stick", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [60, 60],
                                          "sizeDelta": [200, 200], "pivot": [0, 0]}},
      {"type": "Image"},
      {"type": "TouchJoystick", "fields": {"movementRange": 100, "knob": "Canvas/Stick/Knob"}}], "children": [
      {"name": "Knob", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [60, 60]}},
                                      {"type": "Image", "fields": {"raycastTarget": false}}]}]},
    {"name": "Cover", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [210, 210],
                                          "sizeDelta": [50, 50], "pivot": [0, 0]}},
      {"type": "Image"}, {"type": "Button"}]}]}
]})";

class JoystickTest : public KitTest {
protected:
    void SetUp() override {
        load(kStickScene);
        frames(1);
    }
    Vec2 stick() { return {axis("Horizontal"), axis("Vertical")}; }
};

TEST_F(JoystickTest, AFingerOnTheStickSteersUntilItLifts) {
    struct Case {
        const char* name;
        Vec2 down, moved;
        Vec2 expectDown, expectMoved;
    } cases[] = {
        {"right of centre", {210, 160}, {160, 110}, {0.5f, 0}, {0, -0.5f}},
        {"dragged past the range is cut to 1", {160, 180}, {460, 460}, {0, 0.2f}, {0.7071f, 0.7071f}},
        {"outside the stick: nothing", {600, 400}, {160, 160}, {0, 0}, {0, 0}},
        {"on the button over the stick: nothing", {230, 230}, {200, 160}, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.beginTouch(1, c.down);
        frames(1);
        EXPECT_NEAR(stick().x, c.expectDown.x, 1e-3f);
        EXPECT_NEAR(stick().y, c.expectDown.y, 1e-3f);
        input.moveTouch(1, c.moved);
        frames(1);
        EXPECT_NEAR(stick().x, c.expectMoved.x, 1e-3f);
        EXPECT_NEAR(stick().y, c.expectMoved.y, 1e-3f);
        input.endTouch(1, c.moved);
        frames(2);
        EXPECT_EQ(stick(), Vec2(0));
    }
}

TEST_F(JoystickTest, TheKnobFollowsTheFingerWithinRange) {
    auto* knob = at("Canvas/Stick/Knob").getComponent<RectTransform>();
    input.beginTouch(0, {160, 200});
    frames(1);
    input.moveTouch(0, {160, 400});
    frames(1);
    EXPECT_NEAR(knob->anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(knob->anchoredPosition.y, 100, 1e-3f);
    input.endTouch(0, {160, 400});
    frames(2);
    EXPECT_EQ(knob->anchoredPosition, Vec2(0));
}

TEST_F(JoystickTest, TheKeyboardSteersWhileNoFingerHoldsTheStick) {
    input.pressKey(KeyCode::W);
    input.pressKey(KeyCode::D);
    frames(1);
    EXPECT_NEAR(stick().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(stick().y, 0.7071f, 1e-3f);
    input.beginTouch(0, {110, 160});  // the finger wins while it is down
    frames(1);
    EXPECT_NEAR(stick().x, -0.5f, 1e-3f);
    EXPECT_NEAR(stick().y, 0, 1e-3f);
    input.endTouch(0, {110, 160});
    input.releaseKey(KeyCode::D);
    frames(2);
    EXPECT_EQ(stick(), Vec2(0, 1));
    at("Canvas/Stick").getComponent<TouchJoystick>()->keyboardInput = false;
    frames(1);
    EXPECT_EQ(stick(), Vec2(0));
}

TEST_F(JoystickTest, HidingTheStickLetsGoOfTheAxes) {
    input.beginTouch(0, {250, 160});
    frames(1);
    ASSERT_NEAR(stick().x, 0.9f, 1e-3f);
    at("Canvas/Stick").SetActive(false);
    EXPECT_EQ(stick(), Vec2(0));
    frames(1);
    EXPECT_EQ(stick(), Vec2(0));
    at("Canvas/Stick").SetActive(true);  // the same finger, still down, does not steer again
    frames(1);
    EXPECT_EQ(stick(), Vec2(0));
}

TEST_F(JoystickTest, BadFieldsAreLoadErrors) {
    std::string err = loadError(R"({"objects": [{"name": "S", "components": [
        {"type": "TouchJoystick", "fields": {"movementRange": 0}}]}]})");
    EXPECT_NE(err.find("movementRange: must be above 0"), std::string::npos) << err;
}

}  // namespace
}  // namespace kitstest
