#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rect and a handle rect
// and dragged by the pointer along its direction. A change of value runs onValueChanged;
// calls there without an argument to an operation taking a float receive the new value.
#include "platform/ui/EventCall.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class SliderDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
GHOSTLINE_ENUM(SliderDirection, {"leftToRight", 0}, {"rightToLeft", 1}, {"bottomToTop", 2}, {"topToBottom", 3})

class Slider final : public Selectable {
    GHOSTLINE_COMPONENT(Slider, Selectable)
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    /// Stretched from the start of the slider to the value (optional).
    Ref<RectTransform> fillRect;
    /// Placed at the value (optional).
    Ref<RectTransform> handleRect;
    std::vector<EventCall> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }
    /// Clamped to min..max (and rounded with wholeNumbers); runs onValueChanged when the
    /// value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// Moving a limit keeps the value inside (which may notify).
    void setMinValue(float v);
    void setMaxValue(float v);
    /// 0..1 between the limits (0 when they are equal).
    float normalizedValue() const;
    void setNormalizedValue(float t);

    /// Sets the value from a screen point over the slider (pointer drag).
    void dragTo(Vec2 screen);

    void OnEnable() override;

private:
    void set(float v, bool notify);
    void updateVisuals();
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
