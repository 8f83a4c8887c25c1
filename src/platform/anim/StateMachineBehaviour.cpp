/*
 * Checks the state names of a behaviour against the controller of the Animator on the same object,
 * as the validator of its states field.
 */
#include "platform/anim/StateMachineBehaviour.h"

#include "platform/anim/Animator.h"

namespace engine {

GHOSTLINE_REFLECT(StateMachineBehaviour, t) {
    t.field("states", &StateMachineBehaviour::states).validate([](StateMachineBehaviour& b) {
        return checkBehaviour(b);
    });
}

std::string checkBehaviour(const StateMachineBehaviour& b) {
    const Animator* a = b.gameObject().getComponent<Animator>();
    if (!a) return b.states.empty() ? std::string() : "states: the object has no Animator";
    // A controller asset takes precedence over the Animator's inline data. Without an Animator
    // only an empty list passes.
    const AnimatorControllerData& d = a->controller ? a->controller->data() : a->controllerData;
    for (size_t i = 0; i < b.states.size(); ++i) {
        bool found = false;
        for (const AnimatorStateData& s : d.states) found = found || s.name == b.states[i];
        if (!found)
            return "states[" + std::to_string(i) + "]: the Animator's controller has no state '" + b.states[i] + "'";
    }
    return {};
}

}  // namespace engine
