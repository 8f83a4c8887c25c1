/*
 * Turns finger input into a scaled movement vector on request: right() scans the input subsystem's
 * current touches and returns at the first one that moved, ignoring later fingers.
 */
#include "firstperson/GetTouch.h"

#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(GetTouch, t) {
    t.field("touchData", &GetTouch::touchData).field("smoothness", &GetTouch::smoothness);
}

engine::Vec2 GetTouch::right() {
    for (const engine::Touch& t : gameObject().engine().subsystem<engine::InputState>().touches()) {
        if (t.phase != engine::TouchPhase::Moved) continue;
        touchData = t.deltaPosition * smoothness;
        return touchData;
    }
    return engine::Vec2(0);
}

}  // namespace game
