#pragma once
// TouchLookArea: a screen area that turns a finger's drag into look input. A finger that
// comes down on the element, or on no element at all (give the area's image no raycast
// target and it lies under every control of any canvas, which keep their touches), drags
// until it lifts; each frame its movement in screen pixels times
// `sensitivity` is written to two virtual axes (default "H1" and "V1"), 0 while no finger
// drags. The desktop build's mouse is touch 0, so a mouse drag looks the same way.
//
// Hiding the area releases the finger and writes 0 to both axes.
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {

class TouchLookArea final : public Component {
    GHOSTLINE_COMPONENT(TouchLookArea, Component)
public:
    std::string horizontalAxisName = "H1";
    std::string verticalAxisName = "V1";
    /// Axis units per screen pixel of drag (the axes are clamped to -1..1 per frame).
    float sensitivity = 0.02f;

    bool dragging() const { return finger_ >= 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void publish(float h, float v);

    int32_t horizontal_ = -1, vertical_ = -1;
    int32_t finger_ = -1;
};

}  // namespace engine
