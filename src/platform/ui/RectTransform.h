#pragma once
// RectTransform: the layout rectangle of a user-interface element, relative to its
// parent's rectangle (the canvas's rect at the top).
//
//   anchors: anchorMin / anchorMax, 0..1 of the parent rect (equal: a point; apart: the
//            element stretches with the parent);
//   size:    the anchors' span plus sizeDelta (canvas units);
//   pivot:   0..1 of the element's own rect; the point that anchoredPosition places,
//            relative to the anchor point, and that the transform's position marks.
//
// The layout (every late step, and when the element is enabled) writes the transform's
// local position from these values; it is skipped, keeping its last result, while the
// parent rect, these fields and the transform's local x and y are as they were. A script or a tween may move the transform instead
// (world or local position): the next layout then takes the new place into
// anchoredPosition. A "position" in the scene file of a UI element is overridden by
// anchoredPosition at the first layout. Rotation and scale of the transform are kept
// and apply around the pivot.
//
// A child of a canvas without a RectTransform covers its parent's rect (offset by its
// own local position) and is not moved by the layout.
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace engine {

class RectTransform final : public Component {
    GHOSTLINE_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    /// Edges relative to the anchors: offsetMin is the lower-left corner's distance from
    /// anchorMin's point, offsetMax the upper-right's from anchorMax's (canvas units).
    /// A panel stretched with a 10-unit margin: anchors 0..1, offsetMin (10, 10),
    /// offsetMax (-10, -10). Setting one keeps the opposite edges where they are.
    Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);

    /// The element's rect in its own units, relative to its pivot (as of the last layout).
    Rect rect() const { return rect_; }
    /// Lays this element out in `parentRect` (the parent's rect, relative to the parent's
    /// pivot); returns the element's own rect.
    Rect layout(const Rect& parentRect);
    /// Has been laid out at least once.
    bool laidOut() const { return laidOut_; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    /// What a layout depends on: the parent rect, the fields and the transform's local x, y.
    struct Inputs {
        Rect parent;
        Vec2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, local;
    };
    static_assert(sizeof(Inputs) == 16 * sizeof(float), "compared as bytes: no padding");
    Rect rect_{-50, -50, 100, 100};
    Inputs lastInputs_{};
    bool laidOut_ = false;
};

}  // namespace engine
