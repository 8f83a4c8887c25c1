#pragma once
// Whether a screen point lands on an on-screen control: the topmost user-interface
// element there is the control or one of its children (a button drawn over the control
// keeps its touches).
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/ui/UISystem.h"

namespace engine {

inline bool uiElementHit(const GameObject& control, Vec2 screen) {
    GameObject* top = control.engine().subsystem<UISystem>().raycast(screen);
    return top && (top == &control || top->transform().isChildOf(control.transform()));
}

}  // namespace engine
