// Animator parameters as scenario fields: `Animator.parameters.NAME` reads and sets the
// parameter called NAME, of whatever type the controller gives it.
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerGraph.h"
#include "platform/sim/Scenario.h"

namespace engine {
namespace {

// The dot belongs to the prefix, so cutting it off "parameters.Speed" leaves the bare name Speed.
constexpr std::string_view kPrefix = "parameters.";

/// The parameter's type, or nullptr when `rest` does not name one (throws when it names a
/// parameter the controller lacks).
const AnimatorParameterType* parameterType(Animator& a, std::string_view name) {
    // A negative index means no such name. The message then lists the names the controller does
    // have, to make a misspelling easy to spot.
    const int32_t i = a.parameterIndex(name);
    if (i < 0) {
        std::string known;
        if (const ControllerGraph* g = a.graph())
            for (const auto& p : g->parameters) known += (known.empty() ? "" : ", ") + p.name;
        throw ScenarioError("the Animator on '" + a.gameObject().path() + "' has no parameter '" + std::string(name) +
                            "' (" + (known.empty() ? std::string("it has none") : "it has " + known) + ")");
    }
    // Points into the graph's own list, so it is for immediate use: both callers dereference it at
    // once and keep a copy at most.
    return &a.graph()->parameters[static_cast<size_t>(i)].type;
}

}  // namespace

// False means the field is not an Animator parameter, and `out` is untouched. A name the
// controller lacks throws instead, from parameterType.
bool readAnimatorParameter(Component& c, std::string_view rest, Value& out) {
    auto* a = dynamic_cast<Animator*>(&c);
    if (!a || !rest.starts_with(kPrefix)) return false;
    const std::string_view name = rest.substr(kPrefix.size());
    switch (*parameterType(*a, name)) {
        case AnimatorParameterType::Bool: out = a->GetBool(name); break;
        case AnimatorParameterType::Float: out = a->GetFloat(name); break;
        case AnimatorParameterType::Int: out = a->GetInteger(name); break;
        case AnimatorParameterType::Trigger: out = a->GetTrigger(name); break;
    }
    return true;
}

bool writeAnimatorParameter(Component& c, std::string_view rest, const Token& value) {
    auto* a = dynamic_cast<Animator*>(&c);
    if (!a || !rest.starts_with(kPrefix)) return false;
    // Parsed before the name is looked up, so a malformed value is reported ahead of an unknown
    // parameter.
    const Value v = parseValue(value);
    const std::string_view name = rest.substr(kPrefix.size());
    const AnimatorParameterType type = *parameterType(*a, name);
    // Only builds the error; the cases throw it before they reach a setter, so a value of the
    // wrong kind changes nothing.
    auto wrong = [&](const char* want) {
        return ScenarioError("parameter '" + std::string(name) + "' is a " + parameterTypeName(type) + ": it takes " +
                             want + ", not " + valueKindName(v));
    };
    switch (type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: {
            auto* b = std::get_if<bool>(&v);
            if (!b) throw wrong("true or false");
            // For a trigger, true sets it and false resets it.
            if (type == AnimatorParameterType::Bool) a->SetBool(name, *b);
            else if (*b) a->SetTrigger(name);
            else a->ResetTrigger(name);
            break;
        }
        case AnimatorParameterType::Float: {
            float f = 0;
            if (!argumentFrom(v, f)) throw wrong("a number");
            a->SetFloat(name, f);
            break;
        }
        case AnimatorParameterType::Int: {
            // Goes by the parsed kind, not the amount: 3 is an int32_t and passes, 3.0 is a float
            // and is refused.
            auto* i = std::get_if<int32_t>(&v);
            if (!i) throw wrong("a whole number");
            a->SetInteger(name, *i);
            break;
        }
    }
    return true;
}

}  // namespace engine
