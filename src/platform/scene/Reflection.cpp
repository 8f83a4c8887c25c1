/*
 * Looks up fields, operations, enum names and component types by name, and copies loosely typed
 * Values into typed operation arguments. Lookups on a component type climb from the derived type
 * through its bases and return pointers into the registration tables, or null for a miss. A caller
 * tests an argument with argumentFits, and the invoke code then reads it with argumentFrom and
 * ignores the result, so the two must accept the same values.
 */
#include "platform/scene/Reflection.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {

const std::pair<std::string, int64_t>* EnumInfo::find(std::string_view n) const {
    for (auto& v : values)
        if (v.first == n) return &v;
    return nullptr;
}

// When two names share a value, the one listed first is returned.
const char* EnumInfo::nameOf(int64_t x) const {
    for (auto& v : values)
        if (v.second == x) return v.first.c_str();
    return nullptr;
}

const FieldInfo* RecordInfo::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

std::vector<std::string_view> RecordInfo::fieldNames() const {
    std::vector<std::string_view> out;
    for (auto& f : fields) out.push_back(f.name);
    return out;
}

const FieldInfo* TypeInfo::findField(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (f.name == n) {
                // A member pointer fits just the type that declared it, so the caller needs the
                // owner to convert the component through owner->self before using FieldInfo::at.
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const OpInfo* TypeInfo::findOp(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base) {
        // opIndex holds positions, not pointers, because ops may move its elements as it grows.
        auto it = t->opIndex.find(n);
        if (it != t->opIndex.end()) {
            if (owner) *owner = t;
            return &t->ops[it->second];
        }
    }
    return nullptr;
}

bool TypeInfo::isA(const TypeInfo& other) const {
    // Types are compared by address, which works because typeInfoOf keeps one TypeInfo per class.
    // A type counts as being itself.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

void TypeInfo::forEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    // A name declared in both base and derived type is visited twice here, while findField stops
    // at the derived one.
    if (base) base->forEachField(fn);
    for (auto& f : fields) fn(*this, f);
}

std::vector<std::string_view> TypeInfo::fieldNames() const {
    std::vector<std::string_view> out;
    forEachField([&](const TypeInfo&, const FieldInfo& f) { out.push_back(f.name); });
    return out;
}

std::vector<std::string_view> TypeRegistry::names() const {
    std::vector<std::string_view> out;
    for (const TypeInfo* t : types_) out.push_back(t->name);
    return out;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on first use, so registrations running during static initialisation of other source
    // files find it ready.
    static TypeRegistry r;
    return r;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void TypeRegistry::add(TypeInfo& t) {
    // The first registration of a name wins, and types_ and byName_ stay in step.
    if (byName_.count(t.name)) return;
    byName_[t.name] = &t;
    types_.push_back(&t);
}

bool argumentFrom(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) { out = *b; return true; }
    return false;
}
bool argumentFrom(const Value& v, int32_t& out) {
    if (auto* i = std::get_if<int32_t>(&v)) { out = *i; return true; }
    return false;
}
bool argumentFrom(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) { out = *f; return true; }
    // An integer widens to float; a float is not accepted for an integer parameter.
    if (auto* i = std::get_if<int32_t>(&v)) { out = static_cast<float>(*i); return true; }
    return false;
}
bool argumentFrom(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) { out = *s; return true; }
    return false;
}
bool argumentFrom(const Value& v, Vec2& out) {
    if (auto* p = std::get_if<Vec2>(&v)) { out = *p; return true; }
    return false;
}
bool argumentFrom(const Value& v, Vec3& out) {
    if (auto* p = std::get_if<Vec3>(&v)) { out = *p; return true; }
    if (auto* q = std::get_if<Vec2>(&v)) { out = Vec3(q->x, q->y, 0); return true; }
    return false;
}
bool argumentFrom(const Value& v, GameObject*& out) {
    if (auto* o = std::get_if<ObjectArg>(&v)) {
        // An id that yields no GameObject passes null, yet the argument still counts as read.
        out = dynamic_cast<GameObject*>(Object::resolve(o->id));
        return true;
    }
    if (std::holds_alternative<std::monostate>(v)) { out = nullptr; return true; }
    return false;
}

bool argumentFits(const ValueType& param, const Value& v) {
    switch (param.kind) {
        case ValueKind::Bool: return std::holds_alternative<bool>(v);
        case ValueKind::Int: return std::holds_alternative<int32_t>(v);
        case ValueKind::Float: return std::holds_alternative<float>(v) || std::holds_alternative<int32_t>(v);
        case ValueKind::String: return std::holds_alternative<std::string>(v);
        case ValueKind::Vec2: return std::holds_alternative<Vec2>(v);
        case ValueKind::Vec3: return std::holds_alternative<Vec3>(v) || std::holds_alternative<Vec2>(v);
        case ValueKind::ObjectRef:
            return std::holds_alternative<ObjectArg>(v) || std::holds_alternative<std::monostate>(v);
        case ValueKind::Record: {
            // Records match by the address of their RecordInfo, not by name.
            auto* r = std::get_if<RecordArg>(&v);
            return r && r->data && r->info == param.record;
        }
        default: return false;
    }
}

}  // namespace engine
