/*
 * Turns raw touch, key and mouse events into per-frame state. An event is first checked against
 * the fed state (fingersDown_, keysDown_, buttonsDown_), then feed() either applies it to the
 * visible state or, when blocked() finds it would hide an edge of this frame, queues it in
 * pending_. lateFrame() clears the edges and feeds the queue again. The fed state can therefore
 * run ahead of what components read, and the two must not be mixed up.
 */
#include "platform/input/InputState.h"

#include <algorithm>

namespace engine {

InputState::InputState(Engine&) {
    // Room for the usual load to avoid allocations during play; it is not a limit.
    touches_.reserve(16);
    pending_.reserve(16);
    pendingScratch_.reserve(16);
    fingersDown_.reserve(16);
}

const Touch* InputState::findTouch(int32_t fingerId) const {
    // Also finds touches that ended or were cancelled in this frame, as they stay listed until
    // lateFrame(); touch() skips those.
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

const Touch* InputState::heldTouch(int32_t& fingerId) const {
    if (fingerId < 0) return nullptr;
    const Touch* t = findTouch(fingerId);
    if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Cancelled) return t;
    fingerId = -1;
    return nullptr;
}

Touch* InputState::touch(int32_t fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

Touch* InputState::primaryTouch() {
    // New touches go to the back, so the first live one is the earliest.
    for (Touch& t : touches_)
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) return &t;
    return nullptr;
}

int InputState::activeTouches() const {
    int n = 0;
    for (const Touch& t : touches_) n += t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled;
    return n;
}

// ---- feeding -------------------------------------------------------------------------

bool InputState::touchEvent(EventKind kind, int32_t id, Vec2 p, std::string* error) {
    auto it = std::find(fingersDown_.begin(), fingersDown_.end(), id);
    bool down = it != fingersDown_.end();
    // A begin needs the finger up and every other kind needs it down, so the event is impossible
    // exactly when both sides are equal.
    if (down == (kind == EventKind::TouchBegin)) {
        if (error) *error = "touch " + std::to_string(id) + (down ? " is already down" : " is not down");
        return false;
    }
    if (kind == EventKind::TouchBegin) fingersDown_.push_back(id);
    else if (kind != EventKind::TouchMove) fingersDown_.erase(it);
    feed({kind, id, kind == EventKind::TouchBegin || kind == EventKind::TouchMove, p, false});
    return true;
}

bool InputState::keyEvent(KeyCode k, bool down, std::string* error) {
    size_t i = static_cast<size_t>(k);
    // Must come before the arrays are indexed by the key.
    if (k == KeyCode::None || i >= keysDown_.size()) {
        if (error) *error = "no such key";
        return false;
    }
    if (keysDown_[i] == down) {
        if (error) *error = "key " + std::string(keyCodeName(k)) + (down ? " is already down" : " is not down");
        return false;
    }
    keysDown_[i] = down;
    feed({EventKind::Key, static_cast<int32_t>(i), down, {}, false});
    return true;
}

bool InputState::mouseEvent(int b, bool down, std::string* error) {
    if (!validButton(b)) {
        if (error) *error = "no such mouse button";
        return false;
    }
    if (buttonsDown_[static_cast<size_t>(b)] == down) {
        if (error) *error = "mouse button " + std::to_string(b) + (down ? " is already down" : " is not down");
        return false;
    }
    buttonsDown_[static_cast<size_t>(b)] = down;
    // The position is only carried along: apply() moves the pointer just for events made from a
    // finger.
    feed({EventKind::Mouse, b, down, mousePosition_, false});
    return true;
}

void InputState::feedMouseFromTouch(bool down, Vec2 position) {
    // Fingers and a real mouse at once: a button already in the wanted state stays.
    if (buttonsDown_[0] == down) return;
    buttonsDown_[0] = down;
    feed({EventKind::Mouse, 0, down, position, true});
}

// ---- applying ------------------------------------------------------------------------

bool InputState::blocked(const Event& e, const std::vector<Event>& queue) const {
    // Relies on the four touch kinds standing first in EventKind.
    bool isTouch = e.kind <= EventKind::TouchCancel;
    // Anything already waiting for the same finger, key or button goes first.
    for (const Event& q : queue) {
        bool qTouch = q.kind <= EventKind::TouchCancel;
        // Touch kinds share one queue per finger. Keys and buttons must match in kind too, since a
        // key code and a button number can be equal.
        if (qTouch == isTouch && (isTouch || q.kind == e.kind) && q.target == e.target) return true;
    }
    if (isTouch) {
        const Touch* t = findTouch(e.target);
        if (e.kind == EventKind::TouchBegin) return t != nullptr;  // the same finger ended in this frame
        // A tap fed in one go thus shows Began in this frame and Ended in the next.
        return t && t->phase == TouchPhase::Began;                 // a begin not yet seen
    }
    const Edge& edge = e.kind == EventKind::Key ? keys_[static_cast<size_t>(e.target)] : mouse_[static_cast<size_t>(e.target)];
    // Only the opposite edge blocks: a release waits while this frame's press is showing, and a
    // press while a release is.
    return e.down ? edge.up : edge.down;
}

void InputState::feed(const Event& e) {
    if (blocked(e, pending_)) pending_.push_back(e);
    else apply(e);
}

void InputState::apply(const Event& e) {
    switch (e.kind) {
        case EventKind::TouchBegin:
            touches_.push_back({e.target, TouchPhase::Began, e.position, Vec2(0)});
            // The new touch is already counted, so 1 means it is the only finger down.
            if (simulateMouseWithTouches && activeTouches() == 1) {
                // Set here as well because the button press may be held back or, with a real mouse
                // button down, dropped.
                mousePosition_ = e.position;
                feedMouseFromTouch(true, e.position);
            }
            return;
        case EventKind::TouchMove: {
            Touch* t = touch(e.target);
            if (!t) return;
            // Adds up over the frame: moves from 10 to 14 and then to 15 leave a delta of 5.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            if (simulateMouseWithTouches && t == primaryTouch()) mousePosition_ = e.position;
            return;
        }
        case EventKind::TouchEnd:
        case EventKind::TouchCancel: {
            Touch* t = touch(e.target);
            if (!t) return;
            // A cancel comes without a real position, so the touch keeps its last one.
            if (e.kind == EventKind::TouchEnd) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = e.kind == EventKind::TouchEnd ? TouchPhase::Ended : TouchPhase::Cancelled;
            // The phase was changed first, so this finger no longer counts and 0 means the last
            // one has lifted.
            if (simulateMouseWithTouches && activeTouches() == 0) feedMouseFromTouch(false, t->position);
            return;
        }
        case EventKind::Key:
        case EventKind::Mouse: {
            Edge& edge = e.kind == EventKind::Key ? keys_[static_cast<size_t>(e.target)] : mouse_[static_cast<size_t>(e.target)];
            edge.held = e.down;
            (e.down ? edge.down : edge.up) = true;
            if (e.kind == EventKind::Mouse && e.target == 0) {
                // The latest applied change of button 0 decides whether fingers or the mouse own
                // it.
                mouseFromTouches_ = e.fromTouch;
                if (e.fromTouch) mousePosition_ = e.position;
            }
            return;
        }
    }
}

void InputState::lateFrame() {
    for (Edge& k : keys_) k.down = k.up = false;
    for (Edge& b : mouse_) b.down = b.up = false;
    // Finished touches must go before the loop below, which would turn them into Stationary ones
    // that never leave.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0);
    }
    // Held-back events, in the order they were fed; one that still meets an edge of this
    // new frame waits again (with everything behind it for the same target).
    pendingScratch_.clear();
    // feed() may push into pending_ again, so the loop walks a separate list. Press, release,
    // press fed at once show up as edges in three successive frames.
    pendingScratch_.swap(pending_);
    for (const Event& e : pendingScratch_) feed(e);
}

}  // namespace engine
