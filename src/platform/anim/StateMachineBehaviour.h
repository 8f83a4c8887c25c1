#pragma once
// StateMachineBehaviour: a component on an Animator's object whose hooks run when the
// Animator enters, stays in and leaves the states named in its `states` field. Derive
// from it (GHOSTLINE_COMPONENT(MyBehaviour, engine::StateMachineBehaviour)); the fields
// of the derived type sit beside `states` in the scene file. Naming a state the Animator's
// controller does not have is a load error.
//
// Per state, in order: OnStateEnter in the Animator step that enters it, OnStateUpdate in
// each later step while it is current (or blending in or out), OnStateExit in the step
// that leaves it. Disabled behaviours are skipped.
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/scene/Component.h"

#include <string>
#include <vector>

namespace engine {

class Animator;

class StateMachineBehaviour : public Component {
    GHOSTLINE_COMPONENT(StateMachineBehaviour, Component)
public:
    std::vector<std::string> states;

    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
