// Image fills, sliders, colour fades, texts and immediate-mode labels.
#include "UiTestSupport.h"

#include "platform/scene/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <limits>

namespace uitest {
namespace {

TEST_F(UiTest, FillAmountIsClampedToZeroToOne) {
    Image* img = e.createObject("Bar")->addComponent<Image>();
    EXPECT_FLOAT_EQ(img->fillAmount(), 1);
    // The value passed to the setter and the value read back. NaN needs its own handling, since a
    // clamp made of plain comparisons could let it through; here it must read as 0.
    struct Case {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {0, 0}, {1, 1}, {1.0001f, 1}, {7, 1}, {-0.5f, 0},
                 {std::numeric_limits<float>::infinity(), 1}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        img->setFillAmount(c.set);
        EXPECT_EQ(img->fillAmount(), c.read) << c.set;
    }
    // Filling in steps: ten steps of 0.1 down from full land on empty, never below.
    img->setFillAmount(1);
    // Two steps more than the ten needed: they use up any rounding remainder of 0.1f and push
    // against the lower limit, so the result can be compared with 0 exactly.
    for (int i = 0; i < 12; ++i) img->setFillAmount(img->fillAmount() - 0.1f);
    EXPECT_EQ(img->fillAmount(), 0);
}

TEST_F(UiTest, ImageValuesAreCheckedWhenTheSceneLoads) {
    auto scene = [](const char* fields) {
        return std::string(R"({"objects": [{"name": "I", "components": [{"type": "Image", "fields": {)") + fields + "}}]}]}";
    };
    // Loading is stricter than the setter: setFillAmount(7) is clamped to 1, but an amount of 1.5
    // in a scene file is an error.
    EXPECT_EQ(loadError(scene(R"("fillAmount": 1.5)")), "ui.json: object 'I', component Image, field fillAmount: must be 0 to 1");
    EXPECT_EQ(loadError(scene(R"("fillMethod": "diagonal")")).find("field fillMethod: unknown FillMethod 'diagonal'") !=
                  std::string::npos,
              true);
    EXPECT_NE(loadError(scene(R"("sprite": "no_such_sprite")")).find("field sprite: unknown sprite 'no_such_sprite'"),
              std::string::npos);
    EXPECT_EQ(loadError(scene(R"("imageType": "filled", "fillMethod": "radial360", "fillAmount": 0.5, "color": "#FF000080")")),
              "");
}

// A 200-wide slider in the middle of the canvas, so it spans x 540 to 740. The first binding has
// no argument and receives the new value; the second has a fixed one and gets "changed" each time.
const char* kSlider = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Health", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 20]}},
      {"type": "Slider", "fields": {"maxValue": 100, "value": 100, "fillRect": "Canvas/Health/Fill",
        "onValueChanged": [{"target": "P", "component": "UiProbe", "operation": "Amount"},
                           {"target": "P", "component": "UiProbe", "operation": "Name", "argument": "changed"}]}}],
     "children": [{"name": "Fill", "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}]},
  {"name": "P", "components": [{"type": "UiProbe"}]}]})";

TEST_F(UiTest, ASliderClampsItsValueAndReportsChanges) {
    load(kSlider);
    Slider* s = at("Canvas/Health").getComponent<Slider>();
    auto* fill = at("Canvas/Health/Fill").getComponent<RectTransform>();
    s->setValue(40);
    EXPECT_EQ(UiProbe::calls(), (std::vector<std::string>{"P.Amount(40)", "P.Name(changed)"}));
    // The slider shows its value by moving the fill's right anchor: 40 of 100 gives 0.4.
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
    UiProbe::calls().clear();
    s->setValue(40);  // no change, no call
    s->setValue(-5);
    EXPECT_EQ(s->value(), 0);
    s->setMaxValue(50);
    s->setValue(80);
    EXPECT_EQ(s->value(), 50);
    // Listeners get the clamped values, 0 and 50, not the -5 and 80 that were asked for. Raising
    // no call for setMaxValue(50) is right too, as the value was 0 then and did not change.
    EXPECT_EQ(UiProbe::calls(), (std::vector<std::string>{"P.Amount(0)", "P.Name(changed)", "P.Amount(50)", "P.Name(changed)"}));
    s->setMaxValue(10);  // lowering the limit pulls the value down with it
    EXPECT_EQ(s->value(), 10);
    s->wholeNumbers = true;
    s->setValue(3.6f);
    EXPECT_EQ(s->value(), 4);
    // Dragged by a finger: the left end is 0, the right end the maximum.
    input.beginTouch(0, {540 + 150, 360});
    frames();
    EXPECT_FLOAT_EQ(s->value(), 8);  // 3/4 of the way, rounded
    // The finger is still down. If the drag went on, x 545 would give 0.25 and round to 0, so a
    // value of 8 shows that it was cut off.
    s->interactable = false;
    input.moveTouch(0, {545, 360});
    frames();
    EXPECT_FLOAT_EQ(s->value(), 8);
}

TEST_F(UiTest, SliderValuesAreCheckedWhenTheSceneLoads) {
    auto scene = [](const char* fields) {
        return std::string(R"({"objects": [{"name": "S", "components": [{"type": "Slider", "fields": {)") + fields + "}}]}]}";
    };
    EXPECT_EQ(loadError(scene(R"("minValue": 5, "maxValue": 1)")), "ui.json: object 'S', component Slider, field maxValue: must not be below minValue");
    // As with fillAmount, a value out of range is refused at load, where setValue would clamp it.
    EXPECT_EQ(loadError(scene(R"("value": 2)")), "ui.json: object 'S', component Slider, field value: must be between minValue and maxValue");
    EXPECT_EQ(loadError(scene(R"("onValueChanged": [{"target": "S", "component": "Slider", "operation": "Nope"}])")),
              "ui.json: object 'S', component Slider, field onValueChanged[0].operation: Slider has no operation 'Nope'");
}

TEST_F(UiTest, CrossFadeColorRunsInRealOrScaledTime) {
    Image* overlay = e.createObject("Blood")->addComponent<Image>();
    // After the colour come the duration in seconds, whether to run in real time, and whether
    // alpha fades too. A duration of 0 takes effect at once, before any frame runs.
    overlay->CrossFadeColor({1, 1, 1, 0}, 0, true, true);  // start invisible
    EXPECT_FLOAT_EQ(overlay->drawColor().a, 0);
    Time::setTimeScale(0);
    overlay->CrossFadeColor({1, 1, 1, 1}, 0.1f, true, true);
    frames(3);
    // Three frames of 1/60 s are 0.05 s, half of the 0.1 s fade, even with the time scale at 0.
    EXPECT_NEAR(overlay->fadeColor().a, 0.5f, 1e-4f);
    frames(3);
    EXPECT_FLOAT_EQ(overlay->fadeColor().a, 1);
    // In scaled time a paused game holds the fade.
    overlay->CrossFadeColor({0, 0, 0, 0}, 0.1f, false, false);
    frames(10);
    EXPECT_FLOAT_EQ(overlay->fadeColor().r, 1);
    Time::setTimeScale(1);
    frames(6);
    EXPECT_FLOAT_EQ(overlay->fadeColor().r, 0);
    EXPECT_FLOAT_EQ(overlay->fadeColor().a, 1);  // without useAlpha the alpha stays
}

// A flash: set at once in the middle of a running fade, then faded out again. The new
// fade runs at its own pace (the graphic is advanced once a frame, not once per call).
TEST_F(UiTest, AFadeRestartedAfterAnInstantSetKeepsItsPace) {
    Image* flash = e.createObject("Flash")->addComponent<Image>();
    flash->CrossFadeColor({1, 1, 1, 0}, 0.5f, false, true);
    frames(3);
    // The instant set has to end the 0.5 s fade still running, or that one would go on pulling the
    // alpha down beside the new fade.
    flash->CrossFadeColor({1, 1, 1, 1}, 0, false, true);
    flash->CrossFadeColor({1, 1, 1, 0}, 0.1f, false, true);
    frames(3);
    // Halfway after three of six frames. Advanced twice a frame, the flash would already be gone
    // here.
    EXPECT_NEAR(flash->fadeColor().a, 0.5f, 1e-4f);
    frames(3);
    EXPECT_FLOAT_EQ(flash->fadeColor().a, 0);
}

TEST_F(UiTest, TextsLoadAndLabelsShowForTheFrameTheyWereDrawnIn) {
    load(R"({"objects": [{"name": "Label", "components": [{"type": "Text", "fields": {
        "text": "1:45", "fontSize": 32, "alignment": "middleCenter", "color": [1, 1, 0]}}]}]})");
    Text* t = at("Label").getComponent<Text>();
    EXPECT_EQ(t->text, "1:45");
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_NE(loadError(R"({"objects": [{"name": "L", "components": [{"type": "Text", "fields": {"fontSize": 0}}]}]})")
                  .find("field fontSize: must be above 0"),
              std::string::npos);

    auto& gui = e.subsystem<ImmediateGui>();
    // A label belongs to no object: it is drawn by a call, can be read after the frame that
    // follows, and must be drawn again to stay.
    Gui::label({100, 100, 50, 30}, "Game paused");
    frames();
    EXPECT_TRUE(gui.isShown("Game paused"));
    EXPECT_EQ(gui.shownCount(), 1u);
    EXPECT_EQ(gui.shown()[0].rect, (Rect{100, 100, 50, 30}));
    frames();  // not drawn again: gone
    EXPECT_FALSE(gui.isShown("Game paused"));
}

}  // namespace
}  // namespace uitest
