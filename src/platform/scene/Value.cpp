/*
 * Turns a Value into text for messages: the name of the kind it holds, or its content. Both follow
 * the variant's active alternative, one through a table and one through a visitor.
 */
#include "platform/scene/Value.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"

#include <cstdio>

namespace engine {

const char* valueKindName(const Value& v) {
    // Indexed by the variant's position, so a kind added to Value needs its name at the same place
    // here.
    static const char* names[] = {"nothing", "bool", "int", "float", "string", "Vec2", "Vec3", "object", "record"};
    return names[v.index()];
}

namespace {
std::string num(float f) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 prints as 2.5, 1234567 as
    // 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}
}  // namespace

std::string valueToString(const Value& v) {
    // Built by appending: g++ 12 gives a false -Wrestrict on `"(" + std::string` chains.
    struct Printer {
        static std::string wrap(const char* open, const std::string& inner, const char* close) {
            std::string s = open;
            s += inner;
            s += close;
            return s;
        }
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return num(f); }
        std::string operator()(const std::string& s) const { return wrap("\"", s, "\""); }
        std::string operator()(Vec2 p) const { return wrap("(", num(p.x) + ", " + num(p.y), ")"); }
        std::string operator()(Vec3 p) const { return wrap("(", num(p.x) + ", " + num(p.y) + ", " + num(p.z), ")"); }
        std::string operator()(ObjectArg o) const {
            // Resolved only now, so an id that no longer leads to a GameObject prints as none.
            auto* g = dynamic_cast<GameObject*>(Object::resolve(o.id));
            return g ? wrap("'", g->path(), "'") : "none";
        }
        std::string operator()(RecordArg r) const { return wrap("<", r.info ? r.info->name : "record", ">"); }
    };
    return std::visit(Printer{}, v);
}

}  // namespace engine
