/*
 * Runs a state machine over animation clips: parameters decide the transitions, and the current
 * state, or a blend of two, is sampled into one pose. Calls that need the graph go through
 * ensureBound, which binds it on demand, while Play and CrossFade just store a request. advance
 * then takes one step in a fixed order: apply the request, move the times, write the pose, fire
 * clip events, then change state or run update hooks. Hooks and events can switch the component
 * off in the middle of this, so runHooks and fireEvents return whether the step may go on.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/scene/Debug.h"
#include "platform/scene/Engine.h"

#include <cmath>

namespace engine {

GHOSTLINE_REFLECT(Animator, t) {
    t.field("controller", &Animator::controller)
        .field("controllerData", &Animator::controllerData)
        .field("speed", &Animator::speed)
        .field("updateMode", &Animator::updateMode)
        .field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .field("currentState", &Animator::currentState)
        .op("Play", &Animator::playState)
        .op("SetTrigger", &Animator::setTriggerNamed)
        .validate([](Animator& a) { return checkAnimator(a); });
}

namespace {

// One filled part is enough, so inline data that is incomplete is still built and its error
// reported.
bool hasInlineData(const AnimatorControllerData& d) {
    return !d.states.empty() || !d.parameters.empty() || !d.transitions.empty() || !d.clips.empty() ||
           !d.defaultState.empty();
}

}  // namespace

std::string checkAnimator(const Animator& a) {
    bool inlineData = hasInlineData(a.controllerData);
    if (a.controller && inlineData) return "controllerData: set either controller or controllerData, not both";
    if (inlineData) {
        // This graph is built just for its error text and then dropped; bind builds the one that
        // plays.
        ControllerGraph g;
        if (std::string err = g.build(a.controllerData); !err.empty()) return "controllerData." + err;
    }
    if (!std::isfinite(a.speed)) return "speed: must be a number";
    return {};
}

// ---- binding --------------------------------------------------------------------------------

bool Animator::ensureBound() const {
    // A controller given in code after Awake (addComponent on an active object wakes it at
    // once) is picked up by the first call that needs it.
    bool sourceArrived = !graph_ && !bindFailed_ && (controller || hasInlineData(controllerData));
    // The cast lets read-only calls such as GetBool bind on first use. After a failed inline
    // build, bindFailed_ keeps each later call from building and logging again, until
    // setController clears it.
    if (!bound_ || sourceArrived) const_cast<Animator*>(this)->bind();
    return graph_ != nullptr;
}

// Drops what belongs to the old graph, then takes the controller's shared graph or builds an own
// one from controllerData. bound_ is set even when there is no source, and ensureBound tries again
// once one arrives. Returns false when no graph results.
bool Animator::bind() {
    bound_ = true;
    graph_ = nullptr;
    ownGraph_.reset();
    pose_.clear();
    behavioursBound_ = false;
    if (controller) {
        graph_ = &controller->graph();
    } else if (hasInlineData(controllerData)) {
        // The graph points into controllerData's clips: it must not change after this.
        ownGraph_ = std::make_unique<ControllerGraph>();
        if (std::string err = ownGraph_->build(controllerData); !err.empty()) {
            Debug::log("Animator on '" + gameObject().path() + "': controllerData." + err);
            ownGraph_.reset();
            bindFailed_ = true;
        }
        graph_ = ownGraph_.get();
    }
    if (!graph_) return false;
    // Bindings share the index of their state, so sampleState can look them up directly. A state
    // without a clip keeps an empty one. They all bind to the same pose_, which is what lets two
    // states blend.
    bindings_.assign(graph_->states.size(), ClipBinding{});
    for (size_t i = 0; i < graph_->states.size(); ++i)
        if (const AnimationClipData* clip = graph_->states[i].clip) bindings_[i].bind(*clip, gameObject(), pose_);
    eventScratch_.reserve(8);
    resetState();
    return true;
}

// Groups the behaviours by state in one flat array, with a start and a count for each state. Two
// behaviours on state 0 and one on state 2 give {0,2}, {2,0}, {2,1}. Ids are kept instead of
// pointers so that runHooks can notice a destroyed behaviour. The list is made once per bind, so a
// behaviour added later is not picked up until the next bind.
void Animator::bindBehaviours() {
    behavioursBound_ = true;
    behaviours_.clear();
    byState_.assign(graph_->states.size(), {0, 0});
    std::vector<std::vector<ObjectId>> perState(graph_->states.size());
    for (auto& c : gameObject().components()) {
        auto* b = dynamic_cast<StateMachineBehaviour*>(c.get());
        if (!b) continue;
        for (const std::string& name : b->states) {
            int32_t s = graph_->findState(name);
            // An unknown name is logged and passed over; the behaviour's other states still count.
            if (s < 0) Debug::log("Animator on '" + gameObject().path() + "' has no state '" + name + "' for " + b->type().name);
            else perState[static_cast<size_t>(s)].push_back(b->id());
        }
    }
    for (size_t s = 0; s < perState.size(); ++s) {
        byState_[s] = {static_cast<uint32_t>(behaviours_.size()), static_cast<uint32_t>(perState[s].size())};
        behaviours_.insert(behaviours_.end(), perState[s].begin(), perState[s].end());
    }
}

void Animator::setController(const AnimatorController* c) {
    controller = c;
    // Emptying the inline data keeps to the rule of one source, and makes a null controller leave
    // the Animator without a graph instead of falling back to that data.
    controllerData = {};
    bindFailed_ = false;
    bind();
}

// Puts parameters back to their defaults, drops a blend or request and returns to the default
// state at time 0. No Exit hooks run here. Clearing entered_ makes the next advance enter the
// state afresh, with its Enter hooks.
void Animator::resetState() {
    if (!graph_) return;
    values_.resize(graph_->parameters.size());
    for (size_t i = 0; i < values_.size(); ++i) values_[i] = graph_->parameters[i].defaultValue;
    next_ = -1;
    request_ = {};
    entered_ = false;
    setCurrent(static_cast<int32_t>(graph_->defaultState), 0);
}

void Animator::Awake() { ensureBound(); }

void Animator::OnEnable() { gameObject().engine().subsystem<AnimationSystem>().add(*this); }

void Animator::OnDisable() {
    if (auto* sys = gameObject().engine().findSubsystem<AnimationSystem>()) sys->remove(*this);
    // With this set, the parameters, the times and a blend under way stay as they are and go on
    // when the component is enabled again.
    if (keepStateOnDisable) return;
    // Switched off from inside its own step (a behaviour or clip event): the step still
    // holds references into the state, so the reset waits until the step ends.
    if (stepping_) resetAfterStep_ = true;
    else resetState();
}

// ---- parameters -----------------------------------------------------------------------------

int32_t Animator::parameterIndex(std::string_view name) const {
    return ensureBound() ? graph_->findParameter(name) : -1;
}

// The accessors by name index values_ with this result without further checks, so 0 or more must
// mean a parameter that exists and has the wanted type. Otherwise it logs and returns -1, on which
// setters do nothing and getters return false or 0.
int32_t Animator::requireParameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    int32_t i = parameterIndex(name);
    if (i < 0) {
        Debug::log("Animator on '" + gameObject().path() + "' has no parameter '" + std::string(name) + "'");
        return -1;
    }
    AnimatorParameterType has = graph_->parameters[static_cast<size_t>(i)].type;
    if (has != type) {
        Debug::log("Animator on '" + gameObject().path() + "': parameter '" + std::string(name) + "' is a " +
                   parameterTypeName(has) + ", not a " + what);
        return -1;
    }
    return i;
}

// An index out of range is ignored without a log, so the -1 of parameterIndex can be passed on as
// it is. A wrong type is logged and leaves the value alone.
void Animator::setValue(int32_t index, AnimatorParameterType type, float v, const char* what) {
    if (!ensureBound() || index < 0 || static_cast<size_t>(index) >= values_.size()) return;
    if (graph_->parameters[static_cast<size_t>(index)].type != type) {
        Debug::log("Animator on '" + gameObject().path() + "': parameter " + std::to_string(index) + " is not a " + what);
        return;
    }
    values_[static_cast<size_t>(index)] = v;
}

float Animator::value(int32_t index, AnimatorParameterType type, const char* what) const {
    if (!ensureBound() || index < 0 || static_cast<size_t>(index) >= values_.size()) return 0;
    if (graph_->parameters[static_cast<size_t>(index)].type != type) {
        Debug::log("Animator on '" + gameObject().path() + "': parameter " + std::to_string(index) + " is not a " + what);
        return 0;
    }
    return values_[static_cast<size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool v) {
    if (int32_t i = requireParameter(name, AnimatorParameterType::Bool, "bool"); i >= 0) values_[static_cast<size_t>(i)] = v ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int32_t i = requireParameter(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetFloat(std::string_view name, float v) {
    if (int32_t i = requireParameter(name, AnimatorParameterType::Float, "float"); i >= 0) values_[static_cast<size_t>(i)] = v;
}
float Animator::GetFloat(std::string_view name) const {
    int32_t i = requireParameter(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0;
}
// Parameters of every type are stored as float, which holds whole numbers exactly up to
// 16,777,216.
void Animator::SetInteger(std::string_view name, int32_t v) {
    if (int32_t i = requireParameter(name, AnimatorParameterType::Int, "int"); i >= 0)
        values_[static_cast<size_t>(i)] = static_cast<float>(v);
}
int32_t Animator::GetInteger(std::string_view name) const {
    int32_t i = requireParameter(name, AnimatorParameterType::Int, "int");
    return i >= 0 ? static_cast<int32_t>(values_[static_cast<size_t>(i)]) : 0;
}
// A trigger stays at 1 until a transition that tests it is taken, ResetTrigger clears it or the
// state is reset. Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
    if (int32_t i = requireParameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int32_t i = requireParameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[static_cast<size_t>(i)] = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    int32_t i = requireParameter(name, AnimatorParameterType::Trigger, "trigger");
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}
void Animator::SetBool(int32_t index, bool v) { setValue(index, AnimatorParameterType::Bool, v ? 1.0f : 0.0f, "bool"); }
bool Animator::GetBool(int32_t index) const { return value(index, AnimatorParameterType::Bool, "bool") != 0; }
void Animator::SetFloat(int32_t index, float v) { setValue(index, AnimatorParameterType::Float, v, "float"); }
float Animator::GetFloat(int32_t index) const { return value(index, AnimatorParameterType::Float, "float"); }

// ---- states ---------------------------------------------------------------------------------

bool Animator::hasState(std::string_view state) const { return ensureBound() && graph_->findState(state) >= 0; }

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!ensureBound()) return;
    int32_t s = graph_->findState(state);
    if (s < 0) {
        Debug::log("Animator on '" + gameObject().path() + "' has no state '" + std::string(state) + "'");
        return;
    }
    // The change and its hooks wait for the next advance, and a further Play before then replaces
    // this request. A fade of -1 means an immediate change.
    request_ = {s, normalizedTime, -1};
}

void Animator::CrossFade(std::string_view state, float seconds) {
    Play(state, 0);
    if (request_.state >= 0) request_.fade = seconds > 0 ? seconds : -1;
}

// Can pass 1: time 3 in a state of length 2 gives 1.5. A length of 0 gives 0 instead of a division
// by zero.
float Animator::normalized(int32_t state, double time) const {
    float len = graph_->states[static_cast<size_t>(state)].length;
    return len > 0 ? static_cast<float>(time / len) : 0;
}

float Animator::currentNormalizedTime() const { return ensureBound() ? normalized(current_, time_) : 0; }

AnimatorStateInfo Animator::info(int32_t state, double time) const {
    const ControllerGraph::State& s = graph_->states[static_cast<size_t>(state)];
    return {s.name, s.tag, state, normalized(state, time), s.length, s.speed, s.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    return ensureBound() ? info(current_, time_) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    return ensureBound() && next_ >= 0 ? info(next_, nextTime_) : AnimatorStateInfo{};
}

// Changes of state go through here so that the reflected currentState name stays in step with
// current_.
void Animator::setCurrent(int32_t state, double time) {
    current_ = state;
    time_ = time;
    currentState = graph_->states[static_cast<size_t>(state)].name;
}

// ---- the step -------------------------------------------------------------------------------

bool Animator::stillStepping() const { return isActiveAndEnabled() && !resetAfterStep_; }

// Calls one hook on the behaviours of a state, all with the same info taken before the first call.
// False means that a hook ended the step, and the caller must return without touching the state
// further.
bool Animator::runHooks(Hook hook, int32_t state, double time) {
    auto [first, count] = byState_[static_cast<size_t>(state)];
    if (count == 0) return stillStepping();
    AnimatorStateInfo si = info(state, time);
    for (uint32_t k = first; k < first + count; ++k) {
        // Behaviours destroyed or disabled since binding are passed over, including those an
        // earlier hook of this loop has just switched off.
        auto* b = static_cast<StateMachineBehaviour*>(Object::resolve(behaviours_[k]));
        if (!b || !b->enabled()) continue;
        switch (hook) {
            case Hook::Enter: b->OnStateEnter(*this, si); break;
            case Hook::Update: b->OnStateUpdate(*this, si); break;
            case Hook::Exit: b->OnStateExit(*this, si); break;
        }
        if (!stillStepping()) return false;
    }
    return true;
}

// Every condition has to hold, so a transition without conditions is ready as soon as its exit
// time allows.
bool Animator::conditionsHold(const ControllerGraph::Transition& t) const {
    for (uint32_t i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
        const ControllerGraph::Condition& c = graph_->conditions[i];
        float v = values_[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            case ConditionMode::Equals: ok = v == c.threshold; break;
            case ConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// With an exit time of 0.9 on a looping state, a step from 1.4 to 1.5 is too early and 1.95 is in
// the window. A step from 1.85 to 2.05 jumps most of the window, with a fraction of just 0.05, but
// counts because the pass number rose from 1 to 2.
bool Animator::exitReached(const ControllerGraph::State& s, const ControllerGraph::Transition& t, float prevNT,
                           float nt) const {
    if (!t.hasExitTime) return true;
    // A looping state offers an exit point below 1 in every pass: from that point to the
    // end of the pass (including the step that wraps into the next one).
    if (s.loop && t.exitTime < 1) return nt - std::floor(nt) >= t.exitTime || std::floor(nt) > std::floor(prevNT);
    // Compared against the whole run, so an exit time of 2.5 on a looping state is reached in its
    // third pass.
    return nt >= t.exitTime;
}

// Transitions from any state fill the first anyCount entries and are tried before the state's own.
// Within each group the first that fits wins, so their order is their priority. Returns -1 when
// none fits.
int32_t Animator::findTransition(float prevNT, float nt) const {
    const ControllerGraph::State& s = graph_->states[static_cast<size_t>(current_)];
    for (uint32_t i = 0; i < graph_->anyCount; ++i) {
        const ControllerGraph::Transition& t = graph_->transitions[i];
        // Without this, a condition that stays true would restart the current state again and
        // again.
        if (static_cast<int32_t>(t.to) == current_ && !t.canTransitionToSelf) continue;
        if (exitReached(s, t, prevNT, nt) && conditionsHold(t)) return static_cast<int32_t>(i);
    }
    for (uint32_t i = s.firstTransition; i < s.firstTransition + s.transitionCount; ++i) {
        const ControllerGraph::Transition& t = graph_->transitions[i];
        if (exitReached(s, t, prevNT, nt) && conditionsHold(t)) return static_cast<int32_t>(i);
    }
    return -1;
}

// Clears just the triggers this transition tests. Other triggers stay set for later transitions,
// and bools and numbers keep their values.
void Animator::consumeTriggers(const ControllerGraph::Transition& t) {
    for (uint32_t i = t.firstCondition; i < t.firstCondition + t.conditionCount; ++i) {
        uint32_t p = graph_->conditions[i].parameter;
        if (graph_->parameters[p].type == AnimatorParameterType::Trigger) values_[p] = 0;
    }
}

// Without a duration the states swap at once, Exit before Enter. With one, the target becomes
// next_ and gets its Enter now, while the old state stays current and gets its Exit in advance
// when the blend ends.
void Animator::startTransition(int32_t to, float duration) {
    if (duration <= 0) {
        int32_t old = current_;
        double oldTime = time_;
        // The swap comes before the hooks, so they already find the new state as current; the old
        // state's time is saved first for its Exit.
        setCurrent(to, 0);
        if (!runHooks(Hook::Exit, old, oldTime)) return;
        runHooks(Hook::Enter, to, 0);
        return;
    }
    next_ = to;
    nextTime_ = 0;
    blendElapsed_ = 0;
    blendDuration_ = duration;
    runHooks(Hook::Enter, to, 0);
}

bool Animator::applyRequest() {
    if (request_.state < 0) return true;
    Request r = request_;
    // Cleared before a hook can run, so a Play called from inside a hook is kept for the next
    // step.
    request_ = {};
    if (next_ >= 0) {
        // A blend under way: the state coming in takes over at once.
        int32_t old = current_;
        double oldTime = time_;
        setCurrent(next_, nextTime_);
        next_ = -1;
        if (!runHooks(Hook::Exit, old, oldTime)) return false;
    }
    // A CrossFade to C during a blend from A to B has by now ended A, so the new blend goes from B
    // to C.
    if (r.fade > 0) {
        startTransition(r.state, r.fade);
        return stillStepping();
    }
    int32_t old = current_;
    double oldTime = time_;
    // Normalized time becomes seconds here: 0.25 in a state of length 4 starts at second 1.
    setCurrent(r.state, r.normalizedTime * graph_->states[static_cast<size_t>(r.state)].length);
    if (!runHooks(Hook::Exit, old, oldTime)) return false;
    return runHooks(Hook::Enter, r.state, time_);
}

// A state without a clip adds nothing to the pose. For one that does not loop, the clip is clamped
// at its end while the state's own time counts on, which is how exit times above 1 are reached.
void Animator::sampleState(int32_t state, double time, float weight) {
    const ControllerGraph::State& s = graph_->states[static_cast<size_t>(state)];
    if (!s.clip || weight <= 0) return;
    bindings_[static_cast<size_t>(state)].sample(
        clipSampleTime(s.length, s.loop ? WrapMode::Loop : WrapMode::ClampForever, time), weight, pose_);
}

// The events passed between the two times are gathered first and then called. False means that one
// of them ended the step, and the rest are dropped.
bool Animator::fireEvents(int32_t state, double from, double to) {
    const ControllerGraph::State& s = graph_->states[static_cast<size_t>(state)];
    if (!s.clip || s.clip->events.empty()) return true;
    eventScratch_.clear();
    // A state's time is 0 only when it has just been entered: events at 0 belong to it.
    collectClipEvents(*s.clip, s.length, s.loop ? WrapMode::Loop : WrapMode::ClampForever, from, to, from == 0,
                      eventScratch_);
    for (uint16_t e : eventScratch_) {
        sendClipEvent(s.clip->events[e], gameObject());
        if (!stillStepping()) return false;
    }
    return true;
}

void Animator::advance(float dt) {
    if (!ensureBound()) return;
    if (!behavioursBound_) bindBehaviours();
    stepping_ = true;
    // The body is a lambda so that its early returns still reach the lines below, which clear
    // stepping_ and carry out a delayed reset.
    [&] {
        if (!entered_) {
            // The first step after a start or reset enters the state without moving it.
            entered_ = true;
            // A Play made before the first step replaces the default state, whose Enter hooks then
            // do not run. A CrossFade is left for the next step, where it blends from the default
            // state.
            if (request_.state >= 0 && request_.fade < 0) {
                setCurrent(request_.state, request_.normalizedTime * graph_->states[static_cast<size_t>(request_.state)].length);
                request_ = {};
            }
            // The pose is written before the hooks run, so they find the object already in its new
            // pose.
            pose_.begin();
            sampleState(current_, time_, 1);
            pose_.apply();
            runHooks(Hook::Enter, current_, time_);
            return;
        }
        // Applied before the times move, so a state started by Play already advances in this step.
        if (!applyRequest()) return;

        float step = dt * speed;
        const ControllerGraph::State& cur = graph_->states[static_cast<size_t>(current_)];
        double curFrom = time_, nextFrom = nextTime_;
        float prevNT = normalized(current_, time_);
        // The speeds multiply: dt 0.02, Animator speed 2 and state speed 0.5 move the state by
        // 0.02 seconds.
        time_ += static_cast<double>(step) * cur.speed;
        if (next_ >= 0) {
            nextTime_ += static_cast<double>(step) * graph_->states[static_cast<size_t>(next_)].speed;
            // The blend ignores the states' own speeds, and takes the absolute value so that it
            // still finishes when the Animator plays backward.
            blendElapsed_ += std::fabs(step);
        }

        pose_.begin();
        // The share of the incoming state: 0.1 seconds into a blend of 0.4 gives it 0.25 and the
        // current state 0.75.
        float w = next_ >= 0 ? math::clamp01(blendDuration_ > 0 ? blendElapsed_ / blendDuration_ : 1) : 0;
        sampleState(current_, time_, 1 - w);
        if (next_ >= 0) sampleState(next_, nextTime_, w);
        pose_.apply();
        // Both states fire their events during a blend, the outgoing one first.
        if (!fireEvents(current_, curFrom, time_)) return;
        if (next_ >= 0 && !fireEvents(next_, nextFrom, nextTime_)) return;

        // No transition is looked for during a blend, nor in the step that ends it, so triggers
        // set meanwhile wait at least until the next step.
        if (next_ >= 0) {
            if (blendElapsed_ >= blendDuration_) {
                int32_t old = current_;
                double oldTime = time_;
                // The incoming state keeps the time it gathered while blending. Its Enter ran when
                // the blend began, so just the old state's Exit is due.
                setCurrent(next_, nextTime_);
                next_ = -1;
                if (!runHooks(Hook::Exit, old, oldTime)) return;
                runHooks(Hook::Update, current_, time_);
            } else if (runHooks(Hook::Update, current_, time_)) {
                runHooks(Hook::Update, next_, nextTime_);
            }
            return;
        }
        // The exit test needs the normalized time from before the move as well, to notice a loop
        // that wrapped within this step.
        int32_t t = findTransition(prevNT, normalized(current_, time_));
        if (t < 0) {
            runHooks(Hook::Update, current_, time_);
            return;
        }
        const ControllerGraph::Transition& tr = graph_->transitions[static_cast<size_t>(t)];
        // Cleared before the hooks of the transition run, so a trigger set again inside one of
        // them is kept. A step that starts a transition runs no Update hook.
        consumeTriggers(tr);
        startTransition(static_cast<int32_t>(tr.to), tr.duration);
    }();
    stepping_ = false;
    // The reset that OnDisable put off happens here, once the step's references into the state are
    // no longer used.
    if (resetAfterStep_) {
        resetAfterStep_ = false;
        resetState();
    }
}

}  // namespace engine
