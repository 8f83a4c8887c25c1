#include "platform/ui/RectTransform.h"

#include "platform/ui/UISystem.h"

#include <cstring>

namespace engine {

GHOSTLINE_REFLECT(RectTransform, t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("pivot", &RectTransform::pivot);
}

void RectTransform::setOffsetMin(Vec2 v) {
    Vec2 d = v - offsetMin();
    sizeDelta -= d;
    anchoredPosition += d * (Vec2(1) - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

Rect RectTransform::layout(const Rect& p) {
    Transform& t = transform();
    Vec3 cur = t.localPosition();
    // The same parent rect, fields and place as last time give the same layout: keep it.
    // Compared bit for bit, which is cheaper than one float compare after another and
    // never takes a change for none (bits equal, results equal; a -0 for a 0 just lays out).
    const Inputs in{p, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, Vec2(cur)};
    if (laidOut_ && std::memcmp(&in, &lastInputs_, sizeof in) == 0) return rect_;
    Vec2 aMin = p.min() + anchorMin * p.size();
    Vec2 aMax = p.min() + anchorMax * p.size();
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 ref = aMin + (aMax - aMin) * pivot;
    // Moved by someone else since the last layout: the new place is the new anchoring.
    if (laidOut_ && (cur.x != lastInputs_.local.x || cur.y != lastInputs_.local.y)) anchoredPosition = Vec2(cur) - ref;
    Vec2 want = ref + anchoredPosition;
    if (want.x != cur.x || want.y != cur.y) t.setLocalPosition(Vec3(want, cur.z));
    laidOut_ = true;
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    lastInputs_ = {p, anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot, want};
    return rect_;
}

void RectTransform::OnEnable() {
    UISystem& ui = gameObject().engine().subsystem<UISystem>();
    ui.noteLayoutChanged();
    ui.layoutSubtree(transform());
}

void RectTransform::OnDestroy() {
    // The layout list holds this component: it is looked for again.
    if (auto* ui = gameObject().engine().findSubsystem<UISystem>()) ui->noteLayoutChanged();
}

}  // namespace engine
