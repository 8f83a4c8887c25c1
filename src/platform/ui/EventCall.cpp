/*
 * Checks and runs calls that scene data describes as text: a target object, a component type, an
 * operation and an argument. Resolving a call looks up the type and operation, converts the
 * argument text to the parameter's kind, and caches the result in the call itself. Validation
 * resolves afresh and returns the first problem, while invocation reuses the cache, logs a call
 * that cannot run and goes on with the next.
 */
#include "platform/ui/EventCall.h"

#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

GHOSTLINE_REFLECT_RECORD(EventCall, t) {
    t.field("target", &EventCall::target)
        .field("component", &EventCall::component)
        .field("operation", &EventCall::operation)
        .field("argument", &EventCall::argument)
        .field("objectArgument", &EventCall::objectArgument);
}

namespace {

// Reads exactly n finite numbers separated by spaces or commas. For n = 2, "1, 2" and "1 2" both
// pass, while "1 2 3" fails on the leftover token. After a failure, out may already hold some of
// the numbers.
bool parseFloats(std::string_view text, float* out, int n) {
    std::string s(text);
    for (char& c : s)
        if (c == ',') c = ' ';
    std::istringstream in(s);
    for (int i = 0; i < n; ++i)
        if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
    std::string rest;
    return !(in >> rest);
}

/// Fills the call's cache; "" or the problem (without the field prefix).
std::string resolve(const EventCall& c, bool dynamicFloat) {
    // A resolved call skips all the lookups below, so a change to its text fields takes effect
    // only once this flag is cleared.
    if (c.resolved) return "";
    const TypeInfo* type = TypeRegistry::instance().find(c.component);
    if (!type) return "component: unknown component type '" + c.component + "'";
    const OpInfo* op = type->findOp(c.operation);
    if (!op) return "operation: " + c.component + " has no operation '" + c.operation + "'";
    Value arg;
    bool dynamic = false, object = false;
    const std::string& a = c.argument;
    if (op->params.size() > 1)
        return "operation: " + c.component + "." + c.operation + " takes " + std::to_string(op->params.size()) +
               " arguments; a button passes at most one";
    if (!op->param) {
        // An argument the operation would ignore is refused, whether it is text or an object.
        if (!a.empty() || c.objectArgument.id()) return "argument: " + c.component + "." + c.operation + " takes no argument";
    } else {
        const std::string what = c.component + "." + c.operation + " takes ";
        switch (op->param->kind) {
            case ValueKind::Bool:
                if (a != "true" && a != "false") return "argument: " + what + "true or false, got '" + a + "'";
                arg = a == "true";
                break;
            case ValueKind::Int: {
                int32_t v = 0;
                // The end pointer must reach the end of the text, so "12px" is refused; a number
                // outside 32 bits, such as 3000000000, fails through the error code.
                auto r = std::from_chars(a.data(), a.data() + a.size(), v);
                if (a.empty() || r.ec != std::errc() || r.ptr != a.data() + a.size())
                    return "argument: " + what + "an integer, got '" + a + "'";
                arg = v;
                break;
            }
            case ValueKind::Float: {
                // Only an empty argument takes the value supplied by the event; a written one such
                // as "0.5" is passed as a fixed number instead.
                if (a.empty() && dynamicFloat) {
                    dynamic = true;
                    break;
                }
                float v = 0;
                if (!parseFloats(a, &v, 1)) return "argument: " + what + "a number, got '" + a + "'";
                arg = v;
                break;
            }
            case ValueKind::String: arg = a; break;
            case ValueKind::Vec2: {
                float v[2];
                if (!parseFloats(a, v, 2)) return "argument: " + what + "a 2D vector \"x y\", got '" + a + "'";
                arg = Vec2(v[0], v[1]);
                break;
            }
            case ValueKind::Vec3: {
                float v[3];
                if (!parseFloats(a, v, 3)) return "argument: " + what + "a 3D vector \"x y z\", got '" + a + "'";
                arg = Vec3(v[0], v[1], v[2]);
                break;
            }
            case ValueKind::ObjectRef:
                if (!a.empty()) return "argument: " + what + "an object: set objectArgument instead";
                object = true;  // read from objectArgument at call time
                break;
            default: return "operation: " + c.component + "." + c.operation + " has a parameter events cannot pass";
        }
    }
    // The cache is filled only after every check has passed, so a failed call stays unresolved and
    // is tried again next time.
    c.resolvedType = type;
    c.resolvedArgument = std::move(arg);
    c.takesDynamic = dynamic;
    c.takesObject = object;
    c.resolved = true;
    return "";
}

}  // namespace

std::string validateEventCalls(const std::vector<EventCall>& calls, std::string_view field, bool dynamicFloat) {
    for (size_t i = 0; i < calls.size(); ++i) {
        const EventCall& c = calls[i];
        std::string at = std::string(field) + "[" + std::to_string(i) + "].";
        GameObject* target = c.target.get();
        if (!target) return at + "target: not set";
        // Clearing the flag forces a new lookup, since the fields may have changed since the call
        // was last resolved.
        c.resolved = false;
        std::string err = resolve(c, dynamicFloat);
        if (!err.empty()) return at + err;
        // Resolving proves only that the type and operation exist; whether this target carries
        // such a component is a separate question.
        if (!target->getComponent(*c.resolvedType))
            return at + "component: object '" + target->path() + "' has no " + c.component;
    }
    return "";
}

void invokeEventCalls(const std::vector<EventCall>& calls, const Value& dynamicValue) {
    for (size_t i = 0; i < calls.size(); ++i) {
        const EventCall& c = calls[i];
        GameObject* target = c.target.get();
        if (!target) continue;
        // A monostate value means the event supplies nothing, so an empty float argument is then
        // an error.
        std::string err = resolve(c, !std::holds_alternative<std::monostate>(dynamicValue));
        if (!err.empty()) {
            Debug::log("event call on '" + target->path() + "': " + err);
            continue;
        }
        // Only the type is cached, so the component is looked up on the target for each invocation
        // and may be absent by now.
        Component* comp = target->getComponent(*c.resolvedType);
        if (!comp) {
            Debug::log("event call: no " + c.component + " on '" + target->path() + "'");
            continue;
        }
        // Working on a copy keeps the cached argument intact for the next invocation.
        Value arg = c.resolvedArgument;
        if (c.takesDynamic) arg = dynamicValue;
        else if (c.takesObject) arg = c.objectArgument ? Value(ObjectArg{c.objectArgument.id()}) : Value{};
        invokeOperation(*comp, c.operation, arg, true);
    }
}

}  // namespace engine
