/*
 * Feeds the per-frame movement of one finger into two virtual axes. Start looks up the axis ids;
 * each Update either publishes the held finger's movement or looks for a new finger and publishes
 * zero. The output is therefore a rate for this frame, not a position that stays tilted.
 */
#include "platform/kits/TouchLookArea.h"

#include "platform/input/InputState.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"

namespace engine {

GHOSTLINE_REFLECT(TouchLookArea, t) {
    t.field("horizontalAxisName", &TouchLookArea::horizontalAxisName)
        .field("verticalAxisName", &TouchLookArea::verticalAxisName)
        .field("sensitivity", &TouchLookArea::sensitivity)
        .validate([](TouchLookArea& a) -> std::string {
            if (!(a.sensitivity > 0)) return "sensitivity: must be above 0";
            if (a.horizontalAxisName.empty() || a.verticalAxisName.empty()) return "horizontalAxisName: must not be empty";
            return "";
        });
}

void TouchLookArea::Start() {
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    horizontal_ = axes.axisId(horizontalAxisName);
    vertical_ = axes.axisId(verticalAxisName);
}

void TouchLookArea::Update() {
    const auto& in = gameObject().engine().subsystem<InputState>();
    if (const Touch* t = in.heldTouch(finger_)) {
        // A drag of 10 pixels at sensitivity 0.02 writes 0.2; a finger that rests without moving
        // writes 0.
        publish(t->deltaPosition.x * sensitivity, t->deltaPosition.y * sensitivity);
        return;
    }
    for (const Touch& t : in.touches()) {
        if (t.phase != TouchPhase::Began) continue;
        GameObject* top = gameObject().engine().subsystem<UISystem>().raycast(t.position);
        // Hitting no element counts as a hit here, unlike in uiElementHit, which rejects it.
        if (!top || top == &gameObject() || top->transform().isChildOf(transform())) {
            finger_ = t.fingerId;
            break;
        }
    }
    // Also reached in the frame a finger is caught, so its movement counts only from a later
    // update.
    publish(0, 0);
}

void TouchLookArea::OnDisable() {
    finger_ = -1;
    publish(0, 0);
}

void TouchLookArea::publish(float h, float v) {
    // Both ids are set together in Start, so one check covers a call from OnDisable before that.
    if (horizontal_ < 0) return;
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    axes.set(horizontal_, h);
    axes.set(vertical_, v);
}

}  // namespace engine
