/*
 * Turns a touch or the keyboard into a 2D value and hands it to two virtual axes and the optional
 * knob. Start looks up the axis ids and the knob's resting place. Update then picks the frame's
 * value from the held finger, a new touch or the keys, in that order, and publish writes it out.
 * OnDisable uses the same publish with a zero value, so axes and knob go back to rest together.
 */
#include "platform/kits/TouchJoystick.h"

#include "platform/input/InputState.h"
#include "platform/kits/VirtualAxes.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(TouchJoystick, t) {
    t.field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
        .field("verticalAxisName", &TouchJoystick::verticalAxisName)
        .field("movementRange", &TouchJoystick::movementRange)
        .field("knob", &TouchJoystick::knob)
        .field("keyboardInput", &TouchJoystick::keyboardInput)
        .validate([](TouchJoystick& j) -> std::string {
            if (!(j.movementRange > 0)) return "movementRange: must be above 0";
            if (j.horizontalAxisName.empty()) return "horizontalAxisName: must not be empty";
            if (j.verticalAxisName.empty()) return "verticalAxisName: must not be empty";
            return "";
        });
}

namespace {
// Shortens only vectors longer than 1 and keeps their direction: (3, 4) becomes (0.6, 0.8), while
// (0.3, 0.4) passes unchanged.
Vec2 cutToUnit(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 1 ? v / len : v;
}
}  // namespace

void TouchJoystick::Start() {
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    horizontal_ = axes.axisId(horizontalAxisName);
    vertical_ = axes.axisId(verticalAxisName);
    // The resting place is read once, before publish first moves the knob, so later offsets start
    // from it and cannot add up.
    if (Transform* k = knob.get()) {
        auto* rt = k->gameObject().getComponent<RectTransform>();
        knobRest_ = rt ? rt->anchoredPosition : Vec2(k->localPosition());
        knobRestKnown_ = true;
    }
}

Vec2 TouchJoystick::stickCentre() const {
    Rect r{};
    if (auto* rt = gameObject().getComponent<RectTransform>()) r = rt->rect();
    // The rect's middle can lie away from the transform's origin: x -20 with width 100 gives 30.
    // Without a RectTransform the origin itself is used.
    Vec3 local(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0);
    return Vec2(transform().TransformPoint(local));
}

float TouchJoystick::screenRange() const {
    // An overlay canvas scales its elements to pixels; the stick's x scale is that factor.
    float s = std::fabs(transform().lossyScale().x);
    // Update divides by this result, so a scale of 0 counts as 1. A range of 80 at scale 1.5 gives
    // 120 pixels.
    return movementRange * (s > 0 ? s : 1);
}

bool TouchJoystick::hits(Vec2 screen) const {
    GameObject* top = gameObject().engine().subsystem<UISystem>().raycast(screen);
    return top && (top == &gameObject() || top->transform().isChildOf(transform()));
}

Vec2 TouchJoystick::keyboardValue() const {
    const auto& in = gameObject().engine().subsystem<InputState>();
    auto held = [&](KeyCode a, KeyCode b) { return in.getKey(a) || in.getKey(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel out. D and W together give (1, 1), which the cut reduces to about
    // (0.71, 0.71).
    Vec2 v(held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
           held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow));
    return cutToUnit(v);
}

void TouchJoystick::Update() {
    const auto& in = gameObject().engine().subsystem<InputState>();
    if (const Touch* t = in.heldTouch(finger_)) value_ = cutToUnit((t->position - stickCentre()) / screenRange());
    if (finger_ < 0) {
        value_ = Vec2(0);
        for (const Touch& t : in.touches()) {
            // Only a touch that begins on the stick can take it; a finger sliding in from
            // elsewhere is ignored.
            if (t.phase != TouchPhase::Began || !hits(t.position)) continue;
            finger_ = t.fingerId;
            value_ = cutToUnit((t.position - stickCentre()) / screenRange());
            break;
        }
    }
    if (finger_ < 0 && keyboardInput) value_ = keyboardValue();
    publish();
}

void TouchJoystick::OnDisable() {
    finger_ = -1;
    value_ = Vec2(0);
    publish();
}

void TouchJoystick::publish() {
    auto& axes = gameObject().engine().subsystem<VirtualAxes>();
    axes.set(horizontal_, value_.x);
    axes.set(vertical_, value_.y);
    Transform* k = knob.get();
    if (!k || !knobRestKnown_) return;
    // The unscaled range applies here because the knob is placed in its parent's units, not in
    // screen pixels.
    Vec2 at = knobRest_ + value_ * movementRange;
    if (auto* rt = k->gameObject().getComponent<RectTransform>()) {
        rt->anchoredPosition = at;
    } else {
        Vec3 p = k->localPosition();
        k->setLocalPosition(Vec3(at, p.z));
    }
}

}  // namespace engine
