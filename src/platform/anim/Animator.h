#pragma once
// Animator: a state machine of clip states driven by parameters. Each step the current
// state's time moves on (by frame time x `speed` x the state's speed), its clip keys the
// object, and the transitions out of it (any-state ones first, then its own, in file
// order) are tested; the first whose conditions hold, and whose exit time has come when
// it has one, fires. At most one transition starts per step; while one blends, no other
// is tested. The first step after the Animator is switched on enters its default state
// without moving it. A state's clip keys the object and sends its events to the object,
// as in Animation; StateMachineBehaviour components on the same object get the state hooks.
//
// Scene fields: `controller` (an AnimatorController asset) or `controllerData` (the same
// written inline), `speed` (default 1), `updateMode`, `keepStateOnDisable` (default
// false: switching the Animator off puts it back to its default state and parameter
// defaults). `currentState` mirrors the current state's name for the scenario runner; it
// is written by the Animator, not read.
//
// Parameters are set by name at any time (a name the controller does not have, or a
// value of the wrong type, logs a line and changes nothing); the lookup is a short scan,
// or use parameterIndex() once and the index forms. Play and CrossFade take effect in
// the Animator's next step.
#include "platform/anim/AnimationUpdateMode.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorControllerData.h"
#include "platform/anim/AnimatorStateInfo.h"
#include "platform/anim/ClipBinding.h"
#include "platform/anim/ControllerGraph.h"
#include "platform/anim/PoseBuffer.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class StateMachineBehaviour;

class Animator : public Component {
    GHOSTLINE_COMPONENT(Animator, Component)
public:
    AssetRef<AnimatorController> controller;
    AnimatorControllerData controllerData;
    float speed = 1;
    AnimationUpdateMode updateMode = AnimationUpdateMode::Normal;
    bool keepStateOnDisable = false;
    std::string currentState;

    // ---- parameters ----------------------------------------------------------------------
    bool hasParameter(std::string_view name) const { return parameterIndex(name) >= 0; }
    /// -1 when the controller has no such parameter.
    int32_t parameterIndex(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int32_t value);
    int32_t GetInteger(std::string_view name) const;
    /// Sets a trigger until a transition that tests it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True while the trigger is set (until a transition that tests it fires).
    bool GetTrigger(std::string_view name) const;
    void SetBool(int32_t index, bool value);
    bool GetBool(int32_t index) const;
    void SetFloat(int32_t index, float value);
    float GetFloat(int32_t index) const;

    // ---- states --------------------------------------------------------------------------
    /// Switches to `state` at `normalizedTime` (exit and enter hooks run), even when it is
    /// already current.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Blends into `state` over `seconds`.
    void CrossFade(std::string_view state, float seconds);
    bool hasState(std::string_view state) const;

    const std::string& currentStateName() const { return currentState; }
    float currentNormalizedTime() const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    /// The state being blended into; index -1 when no transition runs.
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return next_ >= 0; }

    /// The resolved controller, or nullptr when the Animator has none.
    const ControllerGraph* graph() const {
        ensureBound();
        return graph_;
    }
    /// Replaces the controller (and drops the inline one); the Animator starts over in
    /// the new controller's default state.
    void setController(const AnimatorController* c);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// One step of `dt` seconds of the Animator's clock (AnimationSystem).
    void advance(float dt);

private:
    friend class AnimationSystem;
    int32_t requireParameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    void setValue(int32_t index, AnimatorParameterType type, float value, const char* what);
    float value(int32_t index, AnimatorParameterType type, const char* what) const;
    /// Resolves the controller on first use (a controller set in code after Awake is
    /// picked up then); false when there is none.
    bool ensureBound() const;
    bool bind();
    void bindBehaviours();
    void resetState();
    void enterState(int32_t state, double time);
    void setCurrent(int32_t state, double time);
    AnimatorStateInfo info(int32_t state, double time) const;
    float normalized(int32_t state, double time) const;
    bool conditionsHold(const ControllerGraph::Transition& t) const;
    bool exitReached(const ControllerGraph::State& s, const ControllerGraph::Transition& t, float prevNT, float nt) const;
    int32_t findTransition(float prevNT, float nt) const;
    void consumeTriggers(const ControllerGraph::Transition& t);
    void startTransition(int32_t to, float duration);
    bool applyRequest();
    void sampleState(int32_t state, double time, float weight);
    bool fireEvents(int32_t state, double from, double to);
    enum class Hook { Enter, Update, Exit };
    /// Runs one hook on the state's behaviours; false when the Animator was switched off
    /// or its state changed under it meanwhile.
    bool runHooks(Hook hook, int32_t state, double time);
    bool stillStepping() const;
    // Operations for scene data and the scenario runner.
    void playState(std::string state) { Play(state); }
    void setTriggerNamed(std::string name) { SetTrigger(name); }

    bool bound_ = false;
    bool bindFailed_ = false;  ///< the inline data did not build: do not retry (and log) each call
    const ControllerGraph* graph_ = nullptr;
    std::unique_ptr<ControllerGraph> ownGraph_;  ///< for controllerData
    std::vector<float> values_;
    std::vector<ClipBinding> bindings_;  ///< per state
    PoseBuffer pose_;
    std::vector<ObjectId> behaviours_;                      ///< grouped by state
    std::vector<std::pair<uint32_t, uint32_t>> byState_;     ///< (first, count) into behaviours_
    bool behavioursBound_ = false;
    bool entered_ = false;  ///< the default state has been entered since the last reset
    int32_t current_ = -1;
    double time_ = 0;
    int32_t next_ = -1;
    double nextTime_ = 0;
    float blendElapsed_ = 0, blendDuration_ = 0;
    struct Request {
        int32_t state = -1;
        float normalizedTime = 0;
        float fade = -1;  ///< < 0: Play
    } request_;
    bool stepping_ = false;
    bool resetAfterStep_ = false;
    std::vector<uint16_t> eventScratch_;
    int32_t systemSlot_ = -1;
};

/// Checks an Animator's controller settings: "" or "field: what is wrong".
std::string checkAnimator(const Animator& a);
/// Checks that the behaviour's states exist in its object's Animator.
std::string checkBehaviour(const StateMachineBehaviour& b);

}  // namespace engine
