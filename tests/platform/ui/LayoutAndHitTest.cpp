// Rect layout on a canvas (anchors, pivot, size, scale, moved elements) and hit tests:
// the topmost element under a point and the pointer-over-UI test with overlapping panels.
#include "UiTestSupport.h"

#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {
namespace {

/// On a 1280 x 720 canvas: PanelA (x 240..640), PanelB over it (x 440..840) with a button
/// in its middle (x 590..690, y 335..385), a see-through Ghost over everything, a hidden
/// panel at the bottom, and a second canvas drawn on top with a Popup at the left.
const char* kPanels = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "PanelA", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-200, 0], "sizeDelta": [400, 300]}},
      {"type": "Image"}]},
    {"name": "PanelB", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}}, {"type": "Image"}],
     "children": [
      {"name": "Ok", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Ghost", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [1280, 720]}},
      {"type": "Image", "fields": {"raycastTarget": false}}]},
    {"name": "Hidden", "active": false, "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [1280, 100]}},
      {"type": "Image"}]}]},
  {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5}}], "children": [
    {"name": "Popup", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [-500, 200], "sizeDelta": [100, 100]}},
      {"type": "Image"}]}]}
]})";

std::string nameAt(UISystem& ui, Vec2 p) {
    GameObject* g = ui.raycast(p);
    return g ? g->name() : "-";
}

TEST_F(UiTest, HitTestsTakeTheTopmostActiveTarget) {
    load(kPanels);
    struct Case {
        Vec2 point;
        const char* hit;
    } cases[] = {
        {{300, 360}, "PanelA"},  {{500, 360}, "PanelB"},  // the overlap goes to the later sibling
        {{640, 360}, "Ok"},      {{800, 500}, "PanelB"},  // a child over its parent
        {{1000, 360}, "-"},      // only the see-through Ghost there
        {{640, 60}, "-"},        // the hidden panel catches nothing
        {{140, 560}, "Popup"},   {{239, 360}, "-"},       // edges: PanelA starts at x 240
        {{240, 360}, "PanelA"},
    };
    for (const Case& c : cases) EXPECT_EQ(nameAt(ui, c.point), c.hit) << c.point.x << "," << c.point.y;

    // The higher canvas wins over PanelA where they overlap, until it is switched off.
    at("Overlay/Popup").transform().setPosition({300, 360, 0});
    EXPECT_EQ(nameAt(ui, {300, 360}), "Popup");
    at("Overlay").getComponent<Canvas>()->setEnabled(false);
    EXPECT_EQ(nameAt(ui, {300, 360}), "PanelA");
    // A disabled graphic no longer catches the pointer; its button still does.
    at("Canvas/PanelB/Ok").getComponent<Image>()->setEnabled(false);
    EXPECT_EQ(nameAt(ui, {640, 360}), "Ok");
    at("Canvas/PanelB").SetActive(false);
    EXPECT_EQ(nameAt(ui, {600, 360}), "PanelA");
}

TEST_F(UiTest, PointerOverUIFollowsTheMouseOrAnyFinger) {
    load(kPanels);
    input.setMousePosition({1000, 360});
    EXPECT_FALSE(ui.isPointerOverUI());
    input.setMousePosition({500, 360});
    EXPECT_TRUE(ui.isPointerOverUI());
    input.simulateMouseWithTouches = false;
    input.setMousePosition({1000, 360});
    input.beginTouch(0, {1000, 100});
    EXPECT_FALSE(ui.isPointerOverUI());  // with fingers down the mouse does not count
    input.beginTouch(1, {300, 360});
    EXPECT_TRUE(ui.isPointerOverUI());
    EXPECT_TRUE(ui.isPointerOverUI(1));
    EXPECT_FALSE(ui.isPointerOverUI(0));
    EXPECT_FALSE(ui.isPointerOverUI(9));
}

const char* kBar = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Bar", "position": [5, 5, 0], "components": [{"type": "RectTransform", "fields": {
        "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
        "sizeDelta": [-20, 50], "anchoredPosition": [0, 10]}}],
     "children": [
      {"name": "Fill", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0], "sizeDelta": [0, 0]}}]},
      {"name": "Cover"}]},
    {"name": "Button3", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [100, 50]}}]},
    {"name": "Frame", "components": [{"type": "RectTransform"}]}]}
]})";

TEST_F(UiTest, AnchorsPivotAndSizePlaceElementsInScreenPixels) {
    load(kBar);
    auto* bar = at("Canvas/Bar").getComponent<RectTransform>();
    // Stretched along the bottom, 10 px up, pivot at its bottom centre; the scene file's
    // "position" gives way to anchoredPosition.
    EXPECT_EQ(at("Canvas/Bar").transform().position(), Vec3(640, 10, 0));
    EXPECT_EQ(bar->rect(), (Rect{-630, 0, 1260, 50}));
    EXPECT_EQ(at("Canvas/Bar/Fill").transform().position(), Vec3(10, 10, 0));
    EXPECT_EQ(at("Canvas/Bar/Fill").getComponent<RectTransform>()->rect(), (Rect{0, 0, 630, 50}));
    EXPECT_EQ(at("Canvas/Button3").transform().position(), Vec3(740, 410, 0));

    // A larger screen with the same shape: the canvas scales, the layout keeps its units.
    e.subsystem<Display>().setSize(2560, 1440);
    frames();
    EXPECT_EQ(at("Canvas/Bar").transform().position(), Vec3(1280, 20, 0));
    EXPECT_EQ(at("Canvas").transform().localScale(), Vec3(2, 2, 1));
    EXPECT_EQ(bar->rect(), (Rect{-630, 0, 1260, 50}));
    // A wider screen matched half by width, half by height: scale sqrt(2 * 1).
    e.subsystem<Display>().setSize(2560, 720);
    frames();
    EXPECT_NEAR(at("Canvas").getComponent<Canvas>()->scale(), std::sqrt(2.0f), 1e-5f);
}

TEST_F(UiTest, AnElementMovedByAScriptKeepsItsNewPlace) {
    load(kBar);
    // The highlight frame goes to a button's world position (a level-selection move).
    GameObject& frame = at("Canvas/Frame");
    frame.transform().setPosition(at("Canvas/Button3").transform().position());
    frames(2);
    EXPECT_EQ(frame.transform().position(), Vec3(740, 410, 0));
    EXPECT_EQ(frame.getComponent<RectTransform>()->anchoredPosition, Vec2(100, 50));
    // Setting anchoredPosition moves it the other way round.
    frame.getComponent<RectTransform>()->anchoredPosition = Vec2(-100, 0);
    frames();
    EXPECT_EQ(frame.transform().position(), Vec3(540, 360, 0));
    // An element without a RectTransform covers its parent and hits where it does.
    EXPECT_EQ(ui.raycast({300, 30}), nullptr);
    at("Canvas/Bar/Cover").addComponent<Image>();
    EXPECT_EQ(ui.raycast({300, 30}), &at("Canvas/Bar/Cover"));
    EXPECT_EQ(ui.raycast({300, 70}), nullptr);  // above the bar
}

TEST_F(UiTest, OffsetsSetTheEdgesOfAStretchedPanel) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.25, 0.5]}}]}]}]})");
    auto* rt = at("Canvas/Panel").getComponent<RectTransform>();
    rt->setOffsetMin({10, 20});
    rt->setOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vec2(-30, -40));
    frames();
    // Screen edges: left 10, bottom 20, right 1280 - 30, top 720 - 40.
    Rect r = rt->rect();
    Vec3 lowerLeft = rt->transform().TransformPoint({r.x, r.y, 0});
    Vec3 upperRight = rt->transform().TransformPoint({r.x + r.width, r.y + r.height, 0});
    EXPECT_EQ(lowerLeft, Vec3(10, 20, 0));
    EXPECT_EQ(upperRight, Vec3(1250, 680, 0));
}

TEST_F(UiTest, AnElementShownLaterIsLaidOutAtOnce) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Later", "active": false, "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10]}}]}]}]})");
    GameObject& later = at("Canvas/Later");
    later.SetActive(true);  // no frame yet: a script reading its place sees the layout
    EXPECT_EQ(later.transform().position(), Vec3(1270, 710, 0));
}

// The layout keeps each element's last result while nothing it depends on changed; these
// are the changes it must still follow: a parent's size reaching a stretched child, a move
// to another parent, a parent losing its RectTransform (taken while switched off), and an
// element switched on whose RectTransform is disabled (which tells no one).
TEST_F(UiTest, TheLayoutFollowsChangesAfterTheFirstFrames) {
    load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "fields": {
             "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]},
        {"name": "Corner", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "anchoredPosition": [-10, -10]}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "anchoredPosition": [20, 30]}}]}]}]})");
    at("Canvas/Hidden").getComponent<RectTransform>()->setEnabled(false);
    frames(2);
    auto* fill = at("Canvas/Panel/Fill").getComponent<RectTransform>();
    EXPECT_EQ(fill->rect(), (Rect{-200, -150, 400, 300}));

    at("Canvas/Panel").getComponent<RectTransform>()->sizeDelta = {600, 200};
    frames();
    EXPECT_EQ(fill->rect(), (Rect{-300, -100, 600, 200}));

    GameObject& corner = at("Canvas/Corner");
    fill->transform().setParent(&corner.transform(), false);
    frames();
    EXPECT_EQ(fill->rect(), (Rect{-50, -50, 100, 100}));
    EXPECT_EQ(fill->transform().position(), Vec3(1220, 660, 0)) << "the middle of the 100-unit corner box";

    auto* cornerRect = corner.getComponent<RectTransform>();
    cornerRect->setEnabled(false);
    e.Destroy(cornerRect);
    frames(2);
    EXPECT_EQ(corner.getComponent<RectTransform>(), nullptr);
    EXPECT_EQ(fill->rect(), (Rect{-640, -360, 1280, 720})) << "the corner now covers the canvas";

    GameObject& hidden = at("Canvas/Hidden");
    hidden.SetActive(true);
    frames();
    EXPECT_EQ(hidden.transform().position(), Vec3(20, 30, 0)) << "its lower left corner 20, 30 from the canvas's";
}

}  // namespace
}  // namespace uitest
