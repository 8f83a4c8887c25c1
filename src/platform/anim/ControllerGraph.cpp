/*
 * Flattens an AnimatorControllerData into tables of parameters, states, transitions and conditions
 * that refer to each other by index. The build goes through clips, parameters, states, the default
 * state and then transitions, because each stage looks up names that earlier stages have stored.
 * The first problem found ends it with a text naming the field, and the tables then hold only what
 * was resolved so far, so a graph is complete only after an empty result. States point at their
 * clips, which therefore have to outlive the graph.
 */
#include "platform/anim/ControllerGraph.h"

#include "platform/anim/AnimationClip.h"
#include "platform/scene/AssetRegistry.h"

#include <cmath>

namespace engine {
namespace {

std::string at(const char* list, size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

// If and IfNot take bools and triggers, Greater and Less take the numeric types, and equality is
// for ints alone: a Float parameter with Equals fails the build.
bool modeFits(ConditionMode m, AnimatorParameterType t) {
    bool flag = t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    switch (m) {
        case ConditionMode::If:
        case ConditionMode::IfNot: return flag;
        case ConditionMode::Greater:
        case ConditionMode::Less: return !flag;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual: return t == AnimatorParameterType::Int;
    }
    // A mode value that no case names ends up here and fits no parameter.
    return false;
}

}  // namespace

// Exact, case-sensitive scan that gives -1 when nothing matches. During the build it sees only the
// states stored so far, which is what makes it work as the duplicate check too.
int32_t ControllerGraph::findState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t ControllerGraph::findParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

std::string ControllerGraph::build(const AnimatorControllerData& data) {
    *this = ControllerGraph{};
    for (size_t i = 0; i < data.clips.size(); ++i) {
        const AnimationClipData& c = data.clips[i];
        if (c.name.empty()) return at("clips", i) + ".name: a clip needs a name";
        if (std::string err = checkClip(c); !err.empty()) return at("clips", i) + "." + err;
        // Looks only at earlier clips, so the later one of a pair is reported: with names a, b, a
        // the error is for clips[2].
        for (size_t j = 0; j < i; ++j)
            if (data.clips[j].name == c.name) return at("clips", i) + ".name: a second clip named '" + c.name + "'";
    }

    for (size_t i = 0; i < data.parameters.size(); ++i) {
        const AnimatorParameterData& p = data.parameters[i];
        if (p.name.empty()) return at("parameters", i) + ".name: a parameter needs a name";
        if (findParameter(p.name) >= 0) return at("parameters", i) + ".name: a second parameter named '" + p.name + "'";
        float value = 0;
        switch (p.type) {
            case AnimatorParameterType::Bool: value = p.defaultBool ? 1.0f : 0.0f; break;
            case AnimatorParameterType::Float: value = p.defaultFloat; break;
            case AnimatorParameterType::Int: value = static_cast<float>(p.defaultInt); break;
            // A trigger starts unset, whatever defaults its data carries.
            case AnimatorParameterType::Trigger: value = 0; break;
        }
        parameters.push_back({p.name, p.type, value});
    }

    if (data.states.empty()) return "states: the controller has no states";
    for (size_t i = 0; i < data.states.size(); ++i) {
        const AnimatorStateData& s = data.states[i];
        std::string where = at("states", i);
        if (s.name.empty()) return where + ".name: a state needs a name";
        // Transitions use '*' in their from field for any state, so a state of that name could not
        // be told apart from it.
        if (s.name == "*") return where + ".name: '*' stands for any state and cannot name one";
        if (findState(s.name) >= 0) return where + ".name: a second state named '" + s.name + "'";
        // Zero and negative speeds pass; only infinities and NaN are refused.
        if (!std::isfinite(s.speed)) return where + ".speed: must be a number";
        // Length and loop from the data count only for an empty state, as a clip replaces both
        // below. The two zeros are the transition range, filled in once the transitions are laid
        // out.
        State st{s.name, s.tag, nullptr, s.speed, s.length, s.loop, 0, 0};
        if (!s.clip.empty()) {
            // Inline clips come before assets: the registry is asked only when no clip in the data
            // has the name.
            for (const AnimationClipData& c : data.clips)
                if (c.name == s.clip) st.clip = &c;
            if (!st.clip) {
                std::string err;
                const AnimationClip* asset = AssetRegistry::instance().find<AnimationClip>(s.clip, &err);
                if (!asset) return where + ".clip: " + err;
                st.clip = &asset->data();
            }
            st.length = st.clip->duration();
            st.loop = st.clip->wrapMode == WrapMode::Loop || st.clip->wrapMode == WrapMode::PingPong;
        } else if (!(s.length > 0)) {
            // The negated comparison also rejects a NaN length, which a test for length <= 0 would
            // let through.
            return where + ".length: an empty state needs a length above 0";
        }
        states.push_back(std::move(st));
    }

    // Without a name the default stays 0, the first state, which exists because an empty state
    // list was refused above.
    if (!data.defaultState.empty()) {
        int32_t d = findState(data.defaultState);
        if (d < 0) return "defaultState: unknown state '" + data.defaultState + "'";
        defaultState = static_cast<uint32_t>(d);
    }

    // Check every transition, then lay them out: any-state ones first, then by state.
    std::vector<int32_t> fromOf(data.transitions.size());
    for (size_t i = 0; i < data.transitions.size(); ++i) {
        const AnimatorTransitionData& t = data.transitions[i];
        std::string where = at("transitions", i);
        // A -1 kept in fromOf means any state. An unknown name also gives -1 but returns at once,
        // so after this loop the negative entries are just the '*' ones.
        if (t.from == "*") fromOf[i] = -1;
        else if ((fromOf[i] = findState(t.from)) < 0) return where + ".from: unknown state '" + t.from + "'";
        if (findState(t.to) < 0) return where + ".to: unknown state '" + t.to + "'";
        if (t.conditions.empty() && !t.hasExitTime)
            return where + ": needs a condition or an exit time (it would fire in every frame)";
        if (t.exitTime < 0) return where + ".exitTime: must not be negative";
        if (t.duration < 0) return where + ".duration: must not be negative";
        for (size_t j = 0; j < t.conditions.size(); ++j) {
            const AnimatorConditionData& c = t.conditions[j];
            std::string cw = where + "." + at("conditions", j);
            int32_t p = findParameter(c.parameter);
            if (p < 0) return cw + ".parameter: unknown parameter '" + c.parameter + "'";
            AnimatorParameterType type = parameters[static_cast<size_t>(p)].type;
            if (!modeFits(c.mode, type))
                return cw + ".mode: '" + ghostlineEnumInfo(static_cast<ConditionMode*>(nullptr)).nameOf(static_cast<int64_t>(c.mode)) +
                       "' does not apply to the " + parameterTypeName(type) + " parameter '" + c.parameter + "'";
        }
    }
    // Appends one transition and its conditions. The start index is taken before the conditions
    // are pushed, so they form one unbroken run from there. The lookups need no check, since the
    // loop above has already resolved the same names.
    auto emit = [&](size_t i) {
        const AnimatorTransitionData& t = data.transitions[i];
        Transition out{static_cast<uint32_t>(findState(t.to)), static_cast<uint32_t>(conditions.size()),
                       static_cast<uint32_t>(t.conditions.size()), t.hasExitTime, t.exitTime, t.duration,
                       t.canTransitionToSelf};
        for (const AnimatorConditionData& c : t.conditions)
            conditions.push_back({static_cast<uint32_t>(findParameter(c.parameter)), c.mode, c.threshold});
        transitions.push_back(out);
    };
    // With states A and B and transitions from B, '*' and A in the data, the order becomes '*', A,
    // B: anyCount is 1, A starts at 1 and B at 2. Within one group the data's order is kept.
    for (size_t i = 0; i < data.transitions.size(); ++i)
        if (fromOf[i] < 0) emit(i);
    anyCount = static_cast<uint32_t>(transitions.size());
    for (size_t s = 0; s < states.size(); ++s) {
        states[s].firstTransition = static_cast<uint32_t>(transitions.size());
        for (size_t i = 0; i < data.transitions.size(); ++i)
            if (fromOf[i] == static_cast<int32_t>(s)) emit(i);
        // A state without transitions gets a count of 0.
        states[s].transitionCount = static_cast<uint32_t>(transitions.size()) - states[s].firstTransition;
    }
    return {};
}

}  // namespace engine
