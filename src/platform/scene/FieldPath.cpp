/*
 * Turns a text path into the type and address of one reflected value, then copies that value out
 * to, or in from, a Value. walkFieldPath moves a FieldCursor along step by step and leaves it on
 * the part named last; readField and writeField then switch on the kind found there. The cursor
 * points straight into the live object, so a write takes effect at once and the object must
 * outlive the cursor. Failures return false with a message in error.
 */
#include "platform/scene/FieldPath.h"

#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <charconv>

namespace engine {
namespace {

const ValueType& floatType() { return valueTypeOf<float>(); }

// Steps from a vector or colour to one of its floats. False leaves the cursor untouched, so
// walkFieldPath can go on to try a record field of the same name.
bool vectorPart(FieldCursor& c, std::string_view part) {
    static const char* xyzw = "xyzw";
    static const char* rgba = "rgba";
    if (part.size() != 1) return false;
    int n = 0;
    const char* names = xyzw;
    switch (c.type->kind) {
        case ValueKind::Vec2: n = 2; break;
        case ValueKind::Vec3: n = 3; break;
        case ValueKind::Vec4: n = 4; break;
        case ValueKind::Color: n = 4; names = rgba; break;
        default: return false;
    }
    // Only the first n letters count: on a Vec2, "y" matches at i = 1 and "z" is refused.
    for (int i = 0; i < n; ++i)
        if (part[0] == names[i]) {
            // Counts in floats, which relies on the components lying one after another from the
            // start of the value: "z" of a Vec3 is i = 2, two floats in.
            c.address = static_cast<float*>(c.address) + i;
            c.type = &floatType();
            return true;
        }
    return false;
}

}  // namespace

// The path must start with '.' or '[': ".bars[2].fill" goes through field bars, element 2 and
// field fill, while a bare "bars" is refused. An empty path succeeds without moving. The cursor is
// changed in place, so after a failure it stays at the last part reached.
bool walkFieldPath(FieldCursor& c, std::string_view path, std::string& error, int32_t* arrayLength) {
    while (!path.empty()) {
        if (path[0] == '[') {
            size_t close = path.find(']');
            if (close == std::string_view::npos) { error = "missing ']'"; return false; }
            if (c.type->kind != ValueKind::Array) { error = "'" + c.type->name + "' is not an array"; return false; }
            size_t index = 0;
            auto num = path.substr(1, close - 1);
            auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
            // from_chars stops at the first character it cannot use, so p must have reached the
            // end: "[2x]" is refused here. "[]" and "[-1]" fail through ec, as index is unsigned.
            if (ec != std::errc() || p != num.data() + num.size()) { error = "bad index '" + std::string(num) + "'"; return false; }
            size_t n = c.type->size(c.address);
            if (index >= n) { error = "index " + std::to_string(index) + " out of range (size " + std::to_string(n) + ")"; return false; }
            c.address = c.type->at(c.address, index);
            c.type = c.type->element;
            path = path.substr(close + 1);
            continue;
        }
        if (path[0] != '.') { error = "expected '.' or '[' in field path"; return false; }
        path = path.substr(1);
        size_t end = path.find_first_of(".[");
        std::string_view part = path.substr(0, end);
        path = end == std::string_view::npos ? std::string_view{} : path.substr(end);
        // A size has no address to point at, so it leaves through arrayLength and the type becomes
        // null. Callers must check for that before readField or writeField, which dereference the
        // type.
        if (c.type->kind == ValueKind::Array && part == "length" && arrayLength && path.empty()) {
            *arrayLength = static_cast<int32_t>(c.type->size(c.address));
            c.type = nullptr;
            return true;
        }
        if (vectorPart(c, part)) continue;
        if (c.type->kind != ValueKind::Record) { error = "'" + c.type->name + "' has no part '" + std::string(part) + "'"; return false; }
        const FieldInfo* f = c.type->record->findField(part);
        if (!f) { error = c.type->record->name + " has no field '" + std::string(part) + "'"; return false; }
        c.address = f->at(c.address);
        c.type = f->type;
    }
    return true;
}

bool readField(const FieldCursor& c, Value& out, std::string& error) {
    const ValueType& t = *c.type;
    switch (t.kind) {
        case ValueKind::Bool: out = *static_cast<const bool*>(c.address); return true;
        case ValueKind::Int: out = *static_cast<const int32_t*>(c.address); return true;
        case ValueKind::Float: out = *static_cast<const float*>(c.address); return true;
        case ValueKind::String: out = *static_cast<const std::string*>(c.address); return true;
        case ValueKind::Vec2: out = *static_cast<const Vec2*>(c.address); return true;
        case ValueKind::Vec3: out = *static_cast<const Vec3*>(c.address); return true;
        case ValueKind::Enum: {
            // A number that has no name still reads, as its digits.
            const char* n = t.enumInfo->nameOf(t.getEnum(c.address));
            out = std::string(n ? n : std::to_string(t.getEnum(c.address)));
            return true;
        }
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: {
            // The id may belong to a GameObject, a Transform or a Component; each ends as the
            // owning GameObject. A null o fails every cast, so an id that resolves to nothing
            // reads as an empty ObjectArg and not as an error.
            Object* o = Object::resolve(*static_cast<const ObjectId*>(c.address));
            GameObject* g = dynamic_cast<GameObject*>(o);
            if (auto* tr = dynamic_cast<Transform*>(o)) g = &tr->gameObject();
            if (auto* comp = dynamic_cast<Component*>(o)) g = &comp->gameObject();
            out = ObjectArg{g ? g->id() : ObjectId{}};
            return true;
        }
        case ValueKind::AssetRef: {
            const Asset* a = *static_cast<const Asset* const*>(c.address);
            out = std::string(a ? a->name() : "");
            return true;
        }
        // Vec4 and Color end here too, but ".a" on a colour makes the cursor a Float, which reads.
        default: error = "cannot read a " + t.name + " as a single value; name a part of it"; return false;
    }
}

bool writeField(const FieldCursor& c, const Value& v, std::string& error) {
    const ValueType& t = *c.type;
    switch (t.kind) {
        case ValueKind::Bool:
            // A value that does not convert breaks out to the shared "expected ..., got ..."
            // message below the switch.
            if (!argumentFrom(v, *static_cast<bool*>(c.address))) break;
            return true;
        case ValueKind::Int:
            if (!argumentFrom(v, *static_cast<int32_t*>(c.address))) break;
            return true;
        case ValueKind::Float:
            if (!argumentFrom(v, *static_cast<float*>(c.address))) break;
            return true;
        case ValueKind::String:
            if (!argumentFrom(v, *static_cast<std::string*>(c.address))) break;
            return true;
        case ValueKind::Enum: {
            auto* s = std::get_if<std::string>(&v);
            auto* e = s ? t.enumInfo->find(*s) : nullptr;
            if (!e) { error = "expected a " + t.enumInfo->name + " name as a string"; return false; }
            t.setEnum(c.address, e->second);
            return true;
        }
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: {
            // An object (or none); a component reference takes that object's component.
            ObjectId& id = *static_cast<ObjectId*>(c.address);
            if (std::holds_alternative<std::monostate>(v)) {
                id = {};
                return true;
            }
            auto* o = std::get_if<ObjectArg>(&v);
            if (!o) break;
            auto* g = dynamic_cast<GameObject*>(Object::resolve(o->id));
            if (!g) { error = "the object is gone"; return false; }
            // Each kind stores a different id: the object's, its transform's or its component's.
            // getComponent returns the first match, so of two fitting components the one attached
            // earlier is taken.
            if (t.kind == ValueKind::ObjectRef) id = g->id();
            else if (t.kind == ValueKind::TransformRef) id = g->transform().id();
            else if (Component* comp = g->getComponent(*t.componentType)) id = comp->id();
            else { error = "'" + g->path() + "' has no " + t.componentType->name; return false; }
            return true;
        }
        default: error = "cannot set a " + t.name + " from a scenario value"; return false;
    }
    error = std::string("expected ") + t.name + ", got " + valueKindName(v);
    return false;
}

}  // namespace engine
