/*
 * Reduces a finger or a key to one on/off state and writes it to a virtual axis as 1 or 0. Start
 * resolves the axis and key names once; Update first drops a lifted finger, then looks for a new
 * one, then combines finger and key.
 */
#include "platform/kits/TouchPad.h"

#include "platform/input/InputState.h"
#include "platform/kits/UiHit.h"
#include "platform/kits/VirtualAxes.h"

namespace engine {

GHOSTLINE_REFLECT(TouchPad, t) {
    t.field("axisName", &TouchPad::axisName).field("key", &TouchPad::key).validate([](TouchPad& p) -> std::string {
        if (p.axisName.empty()) return "axisName: must not be empty";
        // An unknown key name is rejected here because Start would turn it into None, which Update
        // treats as no key.
        if (!p.key.empty() && keyCodeFromName(p.key) == KeyCode::None) return "key: no key named '" + p.key + "'";
        return "";
    });
}

void TouchPad::Start() {
    axis_ = gameObject().engine().subsystem<VirtualAxes>().axisId(axisName);
    key_ = key.empty() ? KeyCode::None : keyCodeFromName(key);
}

void TouchPad::Update() {
    const auto& in = gameObject().engine().subsystem<InputState>();
    if (finger_ >= 0) {
        const Touch* t = in.findTouch(finger_);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Cancelled) finger_ = -1;
    }
    // Testing after the release above lets a new finger take over in the same frame, without a gap
    // at 0.
    if (finger_ < 0)
        for (const Touch& t : in.touches())
            if (t.phase == TouchPhase::Began && uiElementHit(gameObject(), t.position)) {
                finger_ = t.fingerId;
                break;
            }
    // Either source is enough: lifting the finger while the key is down keeps the axis at 1.
    held_ = finger_ >= 0 || (key_ != KeyCode::None && in.getKey(key_));
    gameObject().engine().subsystem<VirtualAxes>().set(axis_, held_ ? 1.0f : 0.0f);
}

void TouchPad::OnDisable() {
    finger_ = -1;
    held_ = false;
    if (axis_ >= 0) gameObject().engine().subsystem<VirtualAxes>().set(axis_, 0);
}

}  // namespace engine
