#pragma once
// InputState: the per-engine state of touches, the pointer (mouse) and keys, fed between
// frames by the window or the simulator and read by components during the frame.
//
// Edges ("went down in this frame", a touch's Began / Ended phase) hold for exactly one
// frame: they are cleared after the late step (Subsystem::lateFrame, after the user
// interface has seen them). When two edges of the same key, button or finger are fed
// before one frame has run (down and up, began and ended, began and moved), the later
// one is held back to the next frame, so that every edge is seen once and in order.
//
// With simulateMouseWithTouches (the default) fingers also drive the primary pointer:
// the first finger down presses mouse button 0 at its position, the first finger's
// moves move the pointer and the last finger up releases it. So "the primary pointer is
// held" reads true on a touch screen while any finger is down.
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/scene/Engine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class InputState final : public Subsystem {
public:
    static constexpr int kMouseButtons = 3;

    explicit InputState(Engine&);

    // ---- reading (any time during a frame) ---------------------------------------------
    /// Current touches in the order they began.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// nullptr when that finger is not on the screen in this frame.
    const Touch* findTouch(int32_t fingerId) const;
    /// For a control that follows one finger (-1: none): that finger's touch while it is
    /// down; once it lifts, is cancelled or is gone, sets `fingerId` to -1 and returns nullptr.
    const Touch* heldTouch(int32_t& fingerId) const;

    bool getKey(KeyCode k) const { return key(k).held; }
    bool getKeyDown(KeyCode k) const { return key(k).down; }
    bool getKeyUp(KeyCode k) const { return key(k).up; }
    /// Buttons 0 (primary), 1 (secondary), 2 (middle); others read false.
    bool getMouseButton(int b) const { return validButton(b) && mouse_[static_cast<size_t>(b)].held; }
    bool getMouseButtonDown(int b) const { return validButton(b) && mouse_[static_cast<size_t>(b)].down; }
    bool getMouseButtonUp(int b) const { return validButton(b) && mouse_[static_cast<size_t>(b)].up; }
    /// Screen pixels, origin bottom left.
    Vec2 mousePosition() const { return mousePosition_; }
    /// True when the primary button's state comes from fingers (the user interface then
    /// takes the touches and not the pointer, so nothing counts twice).
    bool mouseFromTouches() const { return mouseFromTouches_; }

    // ---- feeding (between frames; the window or the simulator) ---------------------------
    // Each returns false with `error` set for an impossible event (a finger that is
    // already down begins again, an unknown finger moves, a held key is pressed again);
    // the state is then left as it was.
    bool beginTouch(int32_t fingerId, Vec2 position, std::string* error = nullptr) {
        return touchEvent(EventKind::TouchBegin, fingerId, position, error);
    }
    bool moveTouch(int32_t fingerId, Vec2 position, std::string* error = nullptr) {
        return touchEvent(EventKind::TouchMove, fingerId, position, error);
    }
    bool endTouch(int32_t fingerId, Vec2 position, std::string* error = nullptr) {
        return touchEvent(EventKind::TouchEnd, fingerId, position, error);
    }
    bool cancelTouch(int32_t fingerId, std::string* error = nullptr) {
        return touchEvent(EventKind::TouchCancel, fingerId, {}, error);
    }
    bool pressKey(KeyCode k, std::string* error = nullptr) { return keyEvent(k, true, error); }
    bool releaseKey(KeyCode k, std::string* error = nullptr) { return keyEvent(k, false, error); }
    bool pressMouseButton(int b, std::string* error = nullptr) { return mouseEvent(b, true, error); }
    bool releaseMouseButton(int b, std::string* error = nullptr) { return mouseEvent(b, false, error); }
    void setMousePosition(Vec2 p) { mousePosition_ = p; }
    bool simulateMouseWithTouches = true;

    /// Clears edges and finished touches, then applies held-back events (end of frame).
    void lateFrame() override;
    /// After the user interface and everything else that reads edges.
    SubsystemOrder order() const override { return SubsystemOrder::Input; }

private:
    struct Edge {
        bool held = false, down = false, up = false;
    };
    enum class EventKind : uint8_t { TouchBegin, TouchMove, TouchEnd, TouchCancel, Key, Mouse };
    struct Event {
        EventKind kind;
        int32_t target;  ///< finger id, key code or mouse button
        bool down;       ///< keys and buttons
        Vec2 position;
        bool fromTouch;  ///< a mouse event made from a finger
    };

    bool touchEvent(EventKind kind, int32_t fingerId, Vec2 position, std::string* error);
    bool keyEvent(KeyCode k, bool down, std::string* error);
    bool mouseEvent(int b, bool down, std::string* error);
    static bool validButton(int b) { return b >= 0 && b < kMouseButtons; }
    const Edge& key(KeyCode k) const { return keys_[static_cast<size_t>(k)]; }
    bool blocked(const Event& e, const std::vector<Event>& queue) const;
    void feed(const Event& e);
    void apply(const Event& e);
    void feedMouseFromTouch(bool down, Vec2 position);
    Touch* touch(int32_t fingerId);
    Touch* primaryTouch();  ///< the earliest finger still down
    int activeTouches() const;

    std::vector<Touch> touches_;
    std::array<Edge, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<Edge, kMouseButtons> mouse_{};
    Vec2 mousePosition_{0};
    bool mouseFromTouches_ = false;
    std::vector<Event> pending_;
    std::vector<Event> pendingScratch_;
    // The state after every event fed so far, held back or not: what the next event
    // is checked against.
    std::vector<int32_t> fingersDown_;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keysDown_{};
    std::array<bool, kMouseButtons> buttonsDown_{};
};

}  // namespace engine
