#pragma once
// TouchJoystick: an on-screen stick on a user-interface element. A finger that comes down
// on the element (it must be the topmost element there, so a button drawn over the stick
// keeps its touches) holds the stick until it lifts; its offset from the element's centre,
// divided by movementRange and cut to length 1, is written to two virtual axes (see
// VirtualAxes). While no finger holds it the keyboard steers instead (W A S D or the
// arrows; the window build feeds keys), so the same overlay plays on a desktop.
//
// Hiding the stick (deactivating its overlay) releases it and writes 0 to both axes: a
// controller reading them stops at once.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace engine {

class Transform;

class TouchJoystick final : public Component {
    GHOSTLINE_COMPONENT(TouchJoystick, Component)
public:
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    /// Canvas units from the centre to full tilt; above 0.
    float movementRange = 80;
    /// Optional: the knob drawn at the finger (a child of the stick, moved within range).
    Ref<Transform> knob;
    /// Steer by the keyboard while no finger holds the stick.
    bool keyboardInput = true;

    /// The stick now, each axis -1..1, length at most 1.
    Vec2 value() const { return value_; }
    /// A finger holds the stick.
    bool held() const { return finger_ >= 0; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    Vec2 stickCentre() const;  ///< screen pixels
    float screenRange() const; ///< movementRange in screen pixels
    bool hits(Vec2 screen) const;
    Vec2 keyboardValue() const;
    void publish();

    int32_t horizontal_ = -1, vertical_ = -1;
    int32_t finger_ = -1;
    Vec2 value_{0};
    Vec2 knobRest_{0};
    bool knobRestKnown_ = false;
};

}  // namespace engine
