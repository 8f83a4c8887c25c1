/*
 * Keeps a number within its limits and mirrors it into the anchors of the fill and handle rects.
 * Value changes from setters, limits and drags meet in set, which clamps, rounds, updates the
 * visuals and then runs the calls. Only anchors are written here; the next layout moves the
 * elements.
 */
#include "platform/ui/Slider.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Slider, t) {
    t.field("direction", &Slider::direction)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("minValue", &Slider::min_)
        .field("maxValue", &Slider::max_)
        .field("value", &Slider::value_)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .validate([](Slider& s) -> std::string {
            if (!(s.max_ >= s.min_)) return "maxValue: must not be below minValue";
            // Negated so that a NaN value is refused as well.
            if (!(s.value_ >= s.min_ && s.value_ <= s.max_)) return "value: must be between minValue and maxValue";
            return validateEventCalls(s.onValueChanged, "onValueChanged", true);
        });
}

void Slider::set(float v, bool notify) {
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    // Also ends the recursion when a call in onValueChanged sets the same value again.
    if (v == value_) return;
    value_ = v;
    // Done before the calls run, so they see the new value and anchors.
    updateVisuals();
    if (notify) invokeEventCalls(onValueChanged, Value(value_));
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    min_ = v;
    if (max_ < min_) max_ = min_;
    set(value_, true);
    // Needed even when set returned early: with value 5, moving the limits from 0..10 to 0..20
    // leaves the value alone but changes its fraction from 0.5 to 0.25.
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    set(value_, true);
    updateVisuals();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0; }
void Slider::setNormalizedValue(float t) { setValue(min_ + (max_ - min_) * math::clamp01(t)); }

void Slider::updateVisuals() {
    float n = normalizedValue();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    if (RectTransform* f = fillRect.get()) {
        // Reversed directions fill from the far end: at n = 0.25 the anchors span 0.75 to 1, and
        // the handle sits at 0.75.
        f->anchorMin[axis] = reversed ? 1 - n : 0;
        f->anchorMax[axis] = reversed ? 1 : n;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[axis] = h->anchorMax[axis] = reversed ? 1 - n : n;
    }
}

void Slider::dragTo(Vec2 screen) {
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    Vec3 local = transform().InverseTransformPoint(Vec3(screen, transform().position().z));
    Rect r = rt->rect();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    float extent = r.size()[axis];
    if (extent <= 0) return;
    // Both terms are relative to the pivot: width 200 with a centred pivot gives a minimum of
    // -100, so local 50 becomes 150 / 200 = 0.75. Points past the ends are clamped by
    // setNormalizedValue.
    float t = (local[axis] - r.min()[axis]) / extent;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    setNormalizedValue(reversed ? 1 - t : t);
}

void Slider::OnEnable() { updateVisuals(); }

}  // namespace engine
