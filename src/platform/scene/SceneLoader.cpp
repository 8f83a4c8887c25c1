/*
 * Turns JSON text into detached game objects, prefab templates, build lists and plain data
 * records. JSON nodes come from an arena, and a Loader runs inside guarded(), which turns a thrown
 * exception into one error text. The Loader builds the object tree recursively, writes values
 * through the reflection tables, and collects ids, created components and unresolved references in
 * its members. Once the last object exists, finish() resolves the references and then runs the
 * validators. Loading in one go and building over several steps share this path, and a failure
 * discards the objects built so far.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/NearestNames.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Printable.h"
#include "platform/scene/Reflection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory_resource>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

// A parsed scene is tens of thousands of small nodes that all die together. They are
// carved from one arena per load and released in one go: freeing them one by one took a
// quarter of the time of loading a large scene. Every document lives inside the function
// that opened the arena (declare the JsonArena before the json), so no node outlives it.
class JsonArena {
public:
    // The previous arena is restored by the destructor, so a load started inside another hands the
    // outer arena back. Scopes must therefore end in the reverse order of their start, which local
    // variables guarantee.
    JsonArena() : previous_(current()) { current() = &pool_; }
    ~JsonArena() { current() = previous_; }
    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;
    static std::pmr::memory_resource*& current() {
        // Per thread, so loads on two threads do not share an arena. It is null outside a load,
        // and ArenaAllocator then uses the heap. The reference lets the scope classes assign to
        // it.
        thread_local std::pmr::memory_resource* r = nullptr;
        return r;
    }

private:
    std::pmr::monotonic_buffer_resource pool_;
    std::pmr::memory_resource* previous_;
};

/// Makes an arena that outlives one call (a scene built over several frames) the current
/// one for a while: its nodes are made and dropped only inside such a scope.
class ArenaScope {
public:
    // The resource is borrowed, not owned, and must outlive the nodes allocated from it.
    explicit ArenaScope(std::pmr::memory_resource* r) : previous_(JsonArena::current()) { JsonArena::current() = r; }
    ~ArenaScope() { JsonArena::current() = previous_; }
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    std::pmr::memory_resource* previous_;
};

// Supplies the memory of the json type below. It has no state of its own and asks
// JsonArena::current() on each call, so memory has to be released in the same situation in which
// it was obtained: with an arena current, or with none.
template <class T>
struct ArenaAllocator {
    using value_type = T;
    ArenaAllocator() noexcept = default;
    template <class U> ArenaAllocator(const ArenaAllocator<U>&) noexcept {}
    T* allocate(size_t n) {
        if (auto* a = JsonArena::current()) return static_cast<T*>(a->allocate(n * sizeof(T), alignof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, size_t n) noexcept {
        // Does nothing under an arena, since a monotonic resource returns its memory when it is
        // destroyed. An arena node dropped with no arena current would reach std::allocator, which
        // did not allocate it.
        if (!JsonArena::current()) std::allocator<T>().deallocate(p, n);
    }
    // No instance holds a resource, so all are equal and containers may take over each other's
    // storage.
    template <class U> bool operator==(const ArenaAllocator<U>&) const noexcept { return true; }
};

using json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, double,
                                  ArenaAllocator>;

// Not a std::exception, so guarded() catches it separately and can tell a finished message from
// one that still lacks its location.
struct LoadError {
    std::string message;
};

// A reference whose target may not exist yet. The slot is an address inside a component or one of
// its arrays, so neither may move until resolveRefs() has written the id. The location is stored
// as text because where_ has moved on by then.
struct PendingRef {
    void* slot;  ///< the Ref<...> (its ObjectId)
    const ValueType* type;
    std::string target;
    std::string where;
};

/// Where the loader is, for error messages.
struct Where {
    std::string object;
    std::string component;
    std::string field;
    // Empty parts are left out. Object "Room/Door", component "Door" and field "leaf" in a.json
    // give "a.json: object 'Room/Door', component Door, field leaf".
    std::string text(const std::string& file) const {
        std::string s = printable(file);
        if (!object.empty()) s += ": object '" + printable(object) + "'";
        if (!component.empty()) s += ", component " + printable(component);
        if (!field.empty()) s += ", field " + printable(field);
        return s;
    }
};

constexpr int kMaxDepth = SceneLoader::kMaxDepth;

// The state of a single load. Methods report errors by throwing and leave where_ as it stood,
// because guarded() reads the position after the throw. The created objects hang below roots_,
// which the caller takes over on success or discards on failure.
class Loader {
public:
    // With a null engine just the parsing, value and record readers may be used, since
    // readObject() creates its objects through engine_. With allowRefs false, a non-empty object
    // reference is an error, as there are no objects to resolve it against.
    Loader(Engine* e, std::string file, bool allowRefs = true) : engine_(e), file_(std::move(file)), allowRefs_(allowRefs) {}

    [[noreturn]] void fail(const std::string& what) { throw LoadError{where_.text(file_) + ": " + what}; }

    /// Runs one load step. Whatever it throws becomes the load error: our own messages as
    /// they are, anything from the JSON or standard library (a range error, a failed
    /// allocation) with the file, object, component and field being read when it happened.
    template <class F>
    bool guarded(F&& step, std::string& error) {
        try {
            step();
            return true;
        } catch (const LoadError& err) {
            // The text already names its location, so it is passed on without adding where_ again.
            error = err.message;
        } catch (const std::exception& err) {
            error = where_.text(file_) + ": " + printable(err.what());
        }
        return false;
    }

    static std::string kindOf(const json& j) {
        switch (j.type()) {
            case json::value_t::null: return "null";
            case json::value_t::boolean: return "a boolean";
            case json::value_t::number_integer:
            case json::value_t::number_unsigned: return "an integer";
            case json::value_t::number_float: return "a number";
            case json::value_t::string: return "a string";
            case json::value_t::array: return "an array";
            case json::value_t::object: return "an object";
            default: return "something else";
        }
    }

    /// A JSON integer as int64; an unsigned value beyond int64 must not wrap to a negative.
    int64_t integer(const json& j) {
        // The library keeps non-negative literals as unsigned. 9223372036854775808, one above the
        // int64 maximum, therefore arrives as a valid uint64 and must be refused before the
        // conversion.
        if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            fail("integer " + std::to_string(j.get<uint64_t>()) + " does not fit in 32 bits");
        return j.get<int64_t>();
    }

    /// A short description of a value for a message: never the dump of a deep tree.
    static std::string shown(const json& j) {
        if (j.is_number_integer() || j.is_number_float() || j.is_boolean()) return j.dump();
        if (j.is_string()) return "\"" + printable(j.get_ref<const std::string&>()) + "\"";
        return kindOf(j);
    }

    float number(const json& j, const char* what) {
        if (!j.is_number()) fail(std::string("expected ") + what + ", got " + kindOf(j));
        double d = j.get<double>();
        // Tested while still a double, because converting a value outside the float range is
        // undefined. 1e39 is a normal double but lies above the float maximum of about 3.4e38, so
        // it is refused; extra digits are merely rounded.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
            fail(std::string("number out of range for ") + what);
        return static_cast<float>(d);
    }

    template <int N>
    glm::vec<N, float> vec(const json& j, const char* what) {
        if (!j.is_array() || j.size() != N)
            fail(std::string("expected ") + what + " as an array of " + std::to_string(N) + " numbers, got " + kindOf(j));
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) v[i] = number(j[static_cast<size_t>(i)], what);
        return v;
    }

    Quat rotation(const json& j) {
        if (j.is_array() && j.size() == 3) return math::euler(vec<3>(j, "Euler angles"));
        if (j.is_array() && j.size() == 4) {
            Vec4 v = vec<4>(j, "a quaternion");
            // The file lists x, y, z, w, while the glm constructor takes w first: [0, 0, 0, 1] is
            // the identity.
            Quat q(v.w, v.x, v.y, v.z);
            // Normalising divides by the length, so a length near zero is refused first. Other
            // lengths are scaled to 1: [0, 0, 0, 2] also ends as the identity.
            if (glm::length(q) < 1e-6f) fail("quaternion of zero length");
            return glm::normalize(q);
        }
        fail("expected a rotation as [x, y, z] Euler degrees or [x, y, z, w], got " + kindOf(j));
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    Color color(const json& j) {
        if (j.is_string()) {
            const std::string& s = j.get_ref<const std::string&>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') fail("colour '" + s + "' is not #RRGGBB or #RRGGBBAA");
            float c[4] = {1, 1, 1, 1};
            // Each pass reads the two digits after position i into channel i / 2. "#FF8000" runs
            // with i = 0, 2 and 4 and gives 255, 128 and 0, about (1, 0.5, 0), while alpha keeps
            // its preset 1. The nine-character form adds a pass with i = 6 for alpha.
            for (size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = hexDigit(s[i + 1]), lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0) fail("colour '" + s + "' has a non-hex digit");
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            return {c[0], c[1], c[2], c[3]};
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            float c[4] = {1, 1, 1, 1};
            // Numbers are taken as given, without scaling by 255 or clamping, so components above
            // 1 are possible.
            for (size_t i = 0; i < j.size(); ++i) c[i] = number(j[i], "a colour component");
            return {c[0], c[1], c[2], c[3]};
        }
        fail("expected a colour as [r, g, b(, a)] or \"#RRGGBB(AA)\", got " + kindOf(j));
    }

    // Writes one JSON value to addr, which must point at a living object of exactly the type that
    // t describes, since the casts check nothing. Arrays and records recurse; object references
    // are merely queued.
    void readValue(const json& j, const ValueType& t, void* addr) {
        switch (t.kind) {
            case ValueKind::Bool:
                if (!j.is_boolean()) fail("expected true or false, got " + kindOf(j));
                *static_cast<bool*>(addr) = j.get<bool>();
                return;
            case ValueKind::Int: {
                // The JSON type decides, not the value: 3.0 is a floating-point number to the
                // library and is refused.
                if (!j.is_number_integer()) fail("expected an integer, got " + kindOf(j));
                int64_t v = integer(j);
                // Compared while still 64 bits wide, so 2147483648 is reported instead of wrapping
                // to a negative number.
                if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                    fail("integer " + std::to_string(v) + " does not fit in 32 bits");
                *static_cast<int32_t*>(addr) = static_cast<int32_t>(v);
                return;
            }
            case ValueKind::Float: *static_cast<float*>(addr) = number(j, "a number"); return;
            case ValueKind::String:
                if (!j.is_string()) fail("expected a string, got " + kindOf(j));
                *static_cast<std::string*>(addr) = j.get<std::string>();
                return;
            case ValueKind::Vec2: *static_cast<Vec2*>(addr) = vec<2>(j, "a 2D vector"); return;
            case ValueKind::Vec3: *static_cast<Vec3*>(addr) = vec<3>(j, "a 3D vector"); return;
            case ValueKind::Vec4: *static_cast<Vec4*>(addr) = vec<4>(j, "a 4D vector"); return;
            case ValueKind::Quat: *static_cast<Quat*>(addr) = rotation(j); return;
            case ValueKind::Color: *static_cast<Color*>(addr) = color(j); return;
            case ValueKind::Enum: {
                const EnumInfo& e = *t.enumInfo;
                if (j.is_string()) {
                    auto* v = e.find(j.get_ref<const std::string&>());
                    if (!v) {
                        std::string names;
                        for (auto& [n, x] : e.values) names += (names.empty() ? "" : ", ") + n;
                        fail("unknown " + e.name + " '" + j.get<std::string>() + "' (one of: " + names + ")");
                    }
                    t.setEnum(addr, v->second);
                    return;
                }
                // A number must be one of the listed values, so setEnum is not given a value that
                // has no name.
                if (j.is_number_integer() && e.nameOf(integer(j))) {
                    t.setEnum(addr, integer(j));
                    return;
                }
                fail("expected a " + e.name + " name, got " + kindOf(j));
            }
            case ValueKind::ObjectRef:
            case ValueKind::TransformRef:
            // The slot is cleared first, so null or an empty string means no reference, even in a
            // prefab copy that already held one. Other targets are queued, because the object they
            // name may come later in the file.
            case ValueKind::ComponentRef: {
                *static_cast<ObjectId*>(addr) = {};
                if (j.is_null()) return;
                if (!j.is_string()) fail("expected a reference (object path or #id), got " + kindOf(j));
                std::string target = j.get<std::string>();
                if (target.empty()) return;
                if (!allowRefs_) fail("references to objects are not allowed here");
                refs_.push_back({addr, &t, std::move(target), where_.text(file_)});
                return;
            }
            // Assets do not depend on the order of the file, so they are looked up at once. Null
            // or an empty name leaves the pointer null.
            case ValueKind::AssetRef: {
                *static_cast<const Asset**>(addr) = nullptr;
                if (j.is_null()) return;
                if (!j.is_string()) fail("expected an asset name, got " + kindOf(j));
                std::string name = j.get<std::string>();
                if (name.empty()) return;
                const AssetKind* kind = t.assetKind();
                std::string err;
                const Asset* a = AssetRegistry::instance().find(*kind, name, &err);
                if (!a) fail(err);
                // A prefab's template is requested right away, so a failure is reported at the
                // field that names the prefab. This is skipped without an engine. Kinds can be
                // compared by address because Prefab::assetKind() returns one static object.
                if (kind == Prefab::assetKind() && engine_ && !engine_->prefabTemplate(static_cast<const Prefab&>(*a), &err))
                    fail(err);
                *static_cast<const Asset**>(addr) = a;
                return;
            }
            case ValueKind::Array: {
                if (!j.is_array()) fail("expected an array, got " + kindOf(j));
                // Sized once, before the first element is read, because a queued reference keeps
                // the address of its element and a later resize could move the storage. Elements
                // that were there already are overwritten in place, so a record among them keeps
                // the fields its JSON leaves out.
                t.resize(addr, j.size());
                std::string base = where_.field;
                for (size_t i = 0; i < j.size(); ++i) {
                    where_.field = base + "[" + std::to_string(i) + "]";
                    readValue(j[i], *t.element, t.at(addr, i));
                }
                where_.field = base;
                return;
            }
            case ValueKind::Record: readRecord(j, *t.record, addr); return;
        }
    }

    // Fields absent from the JSON keep the value already stored at addr, so the struct's
    // initialisers act as defaults.
    void readRecord(const json& j, const RecordInfo& r, void* addr) {
        if (!j.is_object()) fail("expected an object for " + r.name + ", got " + kindOf(j));
        std::string base = where_.field;
        for (auto& [key, value] : j.items()) {
            const FieldInfo* f = r.findField(key);
            // Key "pos" inside "points[2]" is reported as "points[2].pos". At the top of a data
            // file base is empty and the key stands alone.
            where_.field = base.empty() ? key : base + "." + key;
            if (!f) fail("unknown field of " + r.name + didYouMean(key, r.fieldNames()));
            readValue(value, *f->type, f->at(addr));
        }
        where_.field = base;
    }

    void readFields(const json& j, Component& c) {
        if (!j.is_object()) fail("\"fields\" must be an object, got " + kindOf(j));
        const TypeInfo& type = c.type();
        // Members come in alphabetical order, not file order, because the json type keeps objects
        // in a std::map. No field may rely on being set after another.
        for (auto& [key, value] : j.items()) {
            where_.field = key;
            const TypeInfo* owner = nullptr;
            const FieldInfo* f = type.findField(key, &owner);
            if (!f) fail("unknown field of " + type.name + didYouMean(key, type.fieldNames()));
            // The field may belong to a base class, and its member pointer applies to that class
            // alone, so owner->self first converts the component to the owner's own pointer.
            readValue(value, *f->type, f->at(owner->self(&c)));
        }
        where_.field.clear();
    }

    // Makes an unknown key an error, so a misspelt "postion" stops the load rather than leaving
    // the object at its default place.
    static void checkKeys(Loader& l, const json& j, std::initializer_list<const char*> allowed, const char* what) {
        for (auto& [key, value] : j.items()) {
            bool ok = false;
            for (const char* a : allowed) ok = ok || key == a;
            if (!ok) l.fail(std::string("unknown ") + what + " key \"" + key + "\"");
        }
    }

    void readComponent(const json& jc, GameObject& g) {
        if (!jc.is_object()) fail("a component must be an object, got " + kindOf(jc));
        checkKeys(*this, jc, {"type", "enabled", "fields"}, "component");
        if (!jc.contains("type") || !jc["type"].is_string()) fail("component without a \"type\" name");
        std::string typeName = jc["type"].get<std::string>();
        where_.component = typeName;
        const TypeInfo* t = TypeRegistry::instance().find(typeName);
        if (!t) fail("unknown component type" + didYouMean(typeName, TypeRegistry::instance().names()));
        // Registration leaves create null for abstract types and for those without a default
        // constructor.
        if (!t->create) fail("component type cannot be created from a scene file");
        // Attached before its fields are read, so the object already owns the component if a field
        // fails, and discarding the object tree covers it.
        Component* c = g.attach(std::unique_ptr<Component>(t->create()));
        if (jc.contains("enabled")) {
            if (!jc["enabled"].is_boolean()) fail("\"enabled\" must be true or false");
            c->setEnabled(jc["enabled"].get<bool>());
        }
        if (jc.contains("fields")) readFields(jc["fields"], *c);
        // Its validator has to wait until finish(), when references are filled in.
        created_.push_back(c);
        where_.component.clear();
    }

    // Serves new objects, prefab instances and overrides alike. An absent key changes nothing,
    // which preserves what a prefab set. Overrides cannot carry an "id", as their key check
    // rejects it before this call.
    void readObjectKeys(const json& j, GameObject& g) {
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) fail("\"tag\" must be a string");
            g.setTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            int64_t layer = -1;  // wide: a huge number must not wrap into 0..31
            // A non-negative literal is unsigned in the library, so one above 31 becomes -1 here.
            // A negative one passes through and fails the range test below, as does a value that
            // is neither integer nor string, which leaves the initial -1.
            if (l.is_number_integer()) layer = l.is_number_unsigned() && l.get<uint64_t>() > 31 ? -1 : l.get<int64_t>();
            else if (l.is_string()) layer = Layers::fromName(l.get<std::string>());
            if (layer < 0 || layer > 31) fail("unknown layer " + shown(l) + " (0 to 31 or a layer name)");
            g.setLayer(static_cast<int32_t>(layer));
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) fail("\"active\" must be true or false");
            g.SetActive(j["active"].get<bool>());  // detached: only the flag changes
        }
        Transform& t = g.transform();
        if (j.contains("position")) t.setLocalPosition(vec<3>(j["position"], "a position"));
        if (j.contains("rotation")) t.setLocalRotation(rotation(j["rotation"]));
        if (j.contains("scale")) t.setLocalScale(vec<3>(j["scale"], "a scale"));
        if (j.contains("id")) {
            if (!j["id"].is_string() || j["id"].get<std::string>().empty()) fail("\"id\" must be a non-empty string");
            std::string id = j["id"].get<std::string>();
            // emplace does not replace an existing entry, so the second use of an id is caught
            // wherever it stands. ids_ belongs to this Loader, so ids need to be unique within one
            // load.
            if (!ids_.emplace(id, &g).second) fail("duplicate id \"" + id + "\"");
        }
    }

    /// `index` is the entry's place in its list ("objects" or the parent's "children"),
    /// named when the entry has no usable name.
    GameObject* readObject(const json& j, Transform* parent, size_t index, int depth) {
        // where_.object grows and shrinks in place: a copy of the path per level would make
        // a deep hierarchy cost memory with the square of its depth.
        const size_t parentLength = where_.object.size();
        // Until the name is known, messages combine the parent's path with this position, as in
        // "object 'Room': children[2]: ...".
        const std::string entry = (parent ? "children[" : "objects[") + std::to_string(index) + "]";
        // Top-level objects have depth 0, so one at depth kMaxDepth still loads. The test comes
        // before anything is created and bounds the recursion.
        if (depth > kMaxDepth)
            fail(entry + ": children nested deeper than " + std::to_string(kMaxDepth) + " levels");
        if (!j.is_object()) fail(entry + ": an object entry must be a JSON object, got " + kindOf(j));
        if (!j.contains("name") || !j["name"].is_string())
            fail(entry + ": object without a \"name\" (a non-empty string)");
        std::string name = j["name"].get<std::string>();
        if (name.empty()) fail(entry + ": object with an empty \"name\"");
        // Under "Room", of length 4, the child "Door" makes the path "Room/Door", and the resize
        // at the end cuts it back to "Room". A throw skips that resize, which leaves the failing
        // object's path for the message.
        if (parent) where_.object += '/';
        where_.object += name;
        GameObject* g;
        if (j.contains("prefab")) {
            checkKeys(*this, j, {"prefab", "name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                 "overrides", "children", "components"},
                      "prefab instance");
            g = instantiatePrefab(j, name);
        } else {
            checkKeys(*this, j, {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children"},
                      "object");
            g = engine_->createDetached(name);
        }
        // Linked to its parent or listed in roots_ before further keys are read, so that a later
        // failure can reach the object through roots_ and discard it.
        if (parent) g->transform().setParent(parent, false);
        else roots_.push_back(g);
        readObjectKeys(j, *g);
        if (j.contains("components")) {
            if (!j["components"].is_array()) fail("\"components\" must be an array");
            for (const json& jc : j["components"]) readComponent(jc, *g);
        }
        // Runs before the children of this entry are created, so an override path cannot lead to
        // one of them.
        if (j.contains("overrides")) applyOverrides(j["overrides"], *g);
        if (j.contains("children")) {
            if (!j["children"].is_array()) fail("\"children\" must be an array");
            size_t i = 0;
            for (const json& jc : j["children"]) readObject(jc, &g->transform(), i++, depth + 1);
        }
        where_.object.resize(parentLength);
        return g;
    }

    GameObject* instantiatePrefab(const json& j, const std::string& name) {
        if (!j["prefab"].is_string()) fail("\"prefab\" must be a prefab name");
        std::string err;
        const Prefab* p = AssetRegistry::instance().find<Prefab>(j["prefab"].get<std::string>(), &err);
        if (!p) fail(err);
        GameObject* tmpl = engine_->prefabTemplate(*p, &err);
        if (!tmpl) fail(err);
        // The instance is a clone, so its name, keys and overrides are applied to the copy and not
        // to the template.
        GameObject* g = engine_->cloneDetached(*tmpl);
        g->setName(name);
        // Components of the copy count as created here so that their checks run too.
        std::vector<GameObject*> stack{g};
        // Visits the copy and all its descendants with an explicit stack. Later siblings come
        // first, which affects nothing but the order in which the validators run.
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (auto& c : o->components()) created_.push_back(c.get());
            for (Transform* k : o->transform().children()) stack.push_back(&k->gameObject());
        }
        return g;
    }

    void applyOverrides(const json& list, GameObject& root) {
        if (!list.is_array()) fail("\"overrides\" must be an array");
        std::string rootPath = where_.object;
        // A field written twice would leave a pending reference pointing into an array
        // that the second write reallocated: each component takes one override.
        std::vector<const Component*> overridden;
        for (const json& o : list) {
            if (!o.is_object()) fail("an override must be an object");
            checkKeys(*this, o, {"path", "type", "index", "fields", "active", "tag", "layer", "position", "rotation",
                                 "scale"},
                      "override");
            std::string path = o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : "";
            Transform* t = path.empty() ? &root.transform() : root.transform().find(path);
            // Set before the null test, so the message about a missing object shows the path that
            // was looked for.
            where_.object = path.empty() ? rootPath : rootPath + "/" + path;
            if (!t) fail("override names no object of the prefab");
            GameObject& target = t->gameObject();
            readObjectKeys(o, target);
            if (o.contains("type")) {
                if (!o["type"].is_string()) fail("override \"type\" must be a component type name");
                std::string typeName = o["type"].get<std::string>();
                where_.component = typeName;
                const TypeInfo* type = TypeRegistry::instance().find(typeName);
                if (!type) fail("unknown component type" + didYouMean(typeName, TypeRegistry::instance().names()));
                int64_t index = o.contains("index") && o["index"].is_number_integer() ? integer(o["index"]) : 0;
                Component* match = nullptr;
                // Only components of the named type or a type derived from it are counted, since
                // index is lowered after isA succeeds. With index 1, the first match compares 1
                // and leaves 0, and the second compares 0 and is taken. An index beyond the last
                // match leaves match null.
                for (auto& c : target.components())
                    if (c->type().isA(*type) && index-- == 0) { match = c.get(); break; }
                if (!match) fail("the prefab object has no such component to override");
                // Components are compared by address, so naming one by its own type and again by a
                // base type is still caught.
                if (std::find(overridden.begin(), overridden.end(), match) != overridden.end())
                    fail("component overridden twice: put its fields in one override");
                overridden.push_back(match);
                if (o.contains("fields")) readFields(o["fields"], *match);
                where_.component.clear();
            } else if (o.contains("fields")) {
                fail("override with \"fields\" needs a \"type\"");
            }
        }
        where_.object = rootPath;
    }

    /// Finds the object a reference path names among this file's objects.
    GameObject* resolvePath(const std::string& target, std::string& why) {
        // Reading the first character is allowed because readValue() does not queue empty targets.
        if (target[0] == '#') {
            auto it = ids_.find(target.substr(1));
            if (it == ids_.end()) { why = "no object with id \"" + target.substr(1) + "\""; return nullptr; }
            return it->second;
        }
        std::string_view path = target;
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        // Large scenes hold thousands of references: index the top-level names once
        // (nullptr marks a name that two objects share).
        if (rootsByName_.empty())
            for (GameObject* r : roots_) {
                // The keys are views that own no characters, so the objects must keep their names
                // while references are being resolved.
                auto [it, fresh] = rootsByName_.emplace(r->name(), r);
                if (!fresh) it->second = nullptr;
            }
        auto found = rootsByName_.find(first);
        GameObject* cur = found == rootsByName_.end() ? nullptr : found->second;
        if (found != rootsByName_.end() && !cur) {
            why = "path \"" + target + "\" is ambiguous: two top-level objects are named \"" + std::string(first) + "\"";
            return nullptr;
        }
        // Goes down one level per pass. For "Room/Door/Leaf", first is "Room"; the first pass
        // leaves "Door/Leaf" and looks for "Door", the second leaves "Leaf" and finds no further
        // slash, which ends the loop. A level without a match makes cur null and ends it too.
        while (cur && slash != std::string_view::npos) {
            path = path.substr(slash + 1);
            slash = path.find('/');
            std::string_view part = path.substr(0, slash);
            GameObject* next = nullptr;
            for (Transform* c : cur->transform().children())
                if (c->gameObject().name() == part) {
                    // The scan goes on after a match, because a second child of the same name
                    // makes the path ambiguous.
                    if (next) { why = "path \"" + target + "\" is ambiguous at \"" + std::string(part) + "\""; return nullptr; }
                    next = &c->gameObject();
                }
            cur = next;
        }
        if (!cur) why = "dangling reference: no object at \"" + target + "\"";
        return cur;
    }

    void resolveRefs() {
        for (PendingRef& r : refs_) {
            std::string why;
            GameObject* g = resolvePath(r.target, why);
            // Thrown directly rather than through fail(), which would report the place read last
            // instead of where this reference stood.
            if (!g) throw LoadError{r.where + ": " + why};
            // The three reference kinds each keep an ObjectId in the slot, as readValue() assumes
            // when it clears it. They differ in whose id is stored: the object's, its transform's
            // or that of a component of the declared type.
            ObjectId& id = *static_cast<ObjectId*>(r.slot);
            switch (r.type->kind) {
                case ValueKind::ObjectRef: id = g->id(); break;
                case ValueKind::TransformRef: id = g->transform().id(); break;
                default: {
                    Component* c = g->getComponent(*r.type->componentType);
                    if (!c)
                        throw LoadError{r.where + ": object \"" + r.target + "\" has no " + r.type->componentType->name};
                    id = c->id();
                }
            }
        }
        refs_.clear();
    }

    void validate() {
        for (Component* c : created_) {
            // Climbs from the component's own type to its bases, so a check registered for a base
            // class also covers derived ones. The message names the component's own type even when
            // a base check failed, and the first error ends the load.
            for (const TypeInfo* t = &c->type(); t; t = t->base) {
                if (!t->validate) continue;
                std::string err = t->validate(*c);
                if (!err.empty())
                    throw LoadError{printable(file_) + ": object '" + printable(c->gameObject().path()) +
                                    "', component " + c->type().name + ", field " + printable(err)};
            }
        }
    }

    json parse(std::string_view text) {
        try {
            return json::parse(text.begin(), text.end());
        } catch (const json::parse_error& e) {
            size_t line = 1, col = 1;
            // e.byte counts the offending character too: stop before it to name its column.
            for (size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
                if (text[i] == '\n') { ++line; col = 1; }
                else ++col;
            }
            std::string msg = e.what();
            size_t colon = msg.rfind(": ");
            throw LoadError{printable(file_) + ": line " + std::to_string(line) + ", column " + std::to_string(col) +
                            ": JSON syntax error" + printable(colon == std::string::npos ? "" : msg.substr(colon))};
        } catch (const json::out_of_range& e) {
            // "number overflow parsing '1e400'": the library gives no position, the literal
            // does.
            std::string msg = e.what();
            size_t open = msg.find('\''), close = msg.rfind('\'');
            std::string where;
            if (open != std::string::npos && close > open) {
                // Takes the text between the first and last quote of the message and searches the
                // file for it. If it is not found, the error goes out without a position.
                size_t at = text.find(std::string_view(msg).substr(open + 1, close - open - 1));
                if (at != std::string_view::npos) {
                    size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
                    size_t lineStart = text.rfind('\n', at);
                    size_t col = at - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
                    where = ": line " + std::to_string(line) + ", column " + std::to_string(col);
                }
            }
            // Skips the library's bracketed prefix by starting after the first "] ", or keeps the
            // whole text when there is none.
            throw LoadError{printable(file_) + where + ": number out of range: " +
                            printable(msg.substr(msg.find("] ") == std::string::npos ? 0 : msg.find("] ") + 2))};
        }
    }

    /// The file's top-level objects, once its shape is checked.
    const json& topLevel(const json& doc) {
        if (!doc.is_object()) fail("the file must hold a JSON object");
        for (auto& [key, value] : doc.items())
            if (key != "objects") fail("unknown top-level key \"" + key + "\"");
        if (!doc.contains("objects") || !doc["objects"].is_array()) fail("missing \"objects\" array");
        // Refers into doc, so the document must live as long as the result is used.
        return doc["objects"];
    }

    // Creates one top-level object with everything below it, which is the smallest unit of work
    // Build::step() can do.
    void readTopLevel(const json& objects, size_t i) { readObject(objects[i], nullptr, i, 0); }

    /// After the last object: references between objects, then each component's checks.
    void finish() {
        // References go first so that validators see them filled in. Both need the complete set of
        // objects, since a reference may point to one further down the file.
        resolveRefs();
        validate();
    }

    void loadObjects(const json& doc) {
        const json& objects = topLevel(doc);
        for (size_t i = 0; i < objects.size(); ++i) readTopLevel(objects, i);
        finish();
    }

    Engine* engine_;  ///< null when reading data files (no objects)
    std::string file_;
    bool allowRefs_;
    Where where_;
    std::vector<PendingRef> refs_;
    std::map<std::string, GameObject*> ids_;
    // Top-level objects in file order. The others are reachable through them, so this list is
    // enough to hand over or discard a load.
    std::vector<GameObject*> roots_;
    std::unordered_map<std::string_view, GameObject*> rootsByName_;  ///< built at the first path reference
    // Components read from the file and those that came with prefab copies, kept for validate().
    std::vector<Component*> created_;
};

bool readFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    // Asked first because opening a folder as a stream can succeed on some platforms. The
    // error_code overload reports trouble through ec instead of throwing, and the open below then
    // decides.
    if (std::filesystem::is_directory(path, ec)) {
        error = printable(path) + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = printable(path) + ": cannot open file";
        return false;
    }
    std::ostringstream ss;
    // An empty file inserts nothing and still counts as read, with empty text; the parser then
    // reports it as a syntax error.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

}  // namespace

bool SceneLoader::loadText(Engine& e, std::string_view text, const std::string& label, std::vector<GameObject*>& roots,
                           std::string& error) {
    // Declared first and so destroyed last, after the document, which lives inside the lambda
    // below.
    JsonArena arena;
    Loader l(&e, label);
    if (!l.guarded([&] { l.loadObjects(l.parse(text)); }, error)) {
        // Objects made before the error are still detached and known just to this Loader. The
        // caller's roots stay untouched on failure.
        e.discardDetached(l.roots_);
        return false;
    }
    roots = std::move(l.roots_);
    return true;
}

namespace {

/// Nodes in a JSON value, the measure of how much building an object takes.
size_t nodeCount(const json& j) {
    // Containers count as well as their contents: {"a": [1, 2]} is 4, for the object, the array
    // and two numbers. Keys are not counted.
    size_t n = 1;
    if (j.is_structured())
        for (const json& child : j) n += nodeCount(child);
    return n;
}

}  // namespace

// What a build keeps between steps. The nodes of doc live in pool, so code that creates or drops
// them has to run inside an ArenaScope on that pool.
struct SceneLoader::Build::State {
    State(Engine& e, std::string file, size_t step) : engine(e), loader(&e, std::move(file)), stepNodes(step) {}
    ~State() {
        ArenaScope scope(&pool);
        // The swap moves the tree into a temporary that ends with this statement. Left to the
        // member destructors, it would be freed after the scope had closed, and the allocator
        // would pass arena memory to the heap.
        json().swap(doc);  // the old tree dies here, while its arena is current
        // Covers a build that is dropped halfway or whose result nobody took. After a failed step
        // the list is already empty.
        if (!taken) engine.discardDetached(loader.roots_);
    }
    Engine& engine;
    std::pmr::monotonic_buffer_resource pool;  // before the document: it outlives it
    json doc;
    Loader loader;
    size_t stepNodes;
    std::vector<size_t> weights;  ///< node count of each top-level object
    size_t next = 0, built = 0, total = 0;
    bool started = false, finished = false, taken = false;
    std::string error;
};

SceneLoader::Build::Build(Engine& e, std::string path, size_t stepNodes)
    : s_(std::make_unique<State>(e, std::move(path), stepNodes)) {}
SceneLoader::Build::~Build() = default;

// Meant to be called repeatedly until it returns true, which signals the end but not success:
// error() is empty only if the build succeeded. Calls after that do nothing.
bool SceneLoader::Build::step() {
    State& s = *s_;
    if (s.finished) return true;
    ArenaScope scope(&s.pool);
    // Clearing roots_ keeps the destructor from discarding the same objects a second time. The
    // lambda returns true so that step() can report the build as over.
    auto fail = [&] {
        s.engine.discardDetached(s.loader.roots_);
        s.loader.roots_.clear();
        s.finished = true;
        return true;
    };
    if (!s.started) {
        // First step: read and parse the file, and weigh each object for the progress.
        s.started = true;
        std::string text;
        if (!readFile(s.loader.file_, text, s.error)) return fail();
        bool ok = s.loader.guarded([&] {
            s.doc = s.loader.parse(text);
            for (const json& j : s.loader.topLevel(s.doc)) s.weights.push_back(nodeCount(j));
        }, s.error);
        if (!ok) return fail();
        for (size_t w : s.weights) s.total += w;
        // The first step creates no objects, however small the file, so at least one more call is
        // needed.
        return false;
    }
    const json& objects = s.doc["objects"];
    size_t budget = 0;
    bool ok = s.loader.guarded([&] {
        // A budget of 0 lets the first object through whatever its weight, so each step makes
        // progress. With stepNodes 100 and weights 60, 30 and 50, one step builds the first two,
        // as 90 fits and 140 does not, and the next step builds the third. A top-level object is
        // not split across steps.
        while (s.next < s.weights.size() && (budget == 0 || budget + s.weights[s.next] <= s.stepNodes)) {
            s.loader.readTopLevel(objects, s.next);
            budget += s.weights[s.next];
            s.built += s.weights[s.next];
            ++s.next;
        }
        // Runs in the step that builds the last object, inside the same guard, so a bad reference
        // or failed check fails the build as well. An empty "objects" array skips the loop and
        // arrives here in the second step.
        if (s.next == s.weights.size()) s.loader.finish();
    }, s.error);
    if (!ok) return fail();
    s.finished = s.next == s.weights.size();
    return s.finished;
}

bool SceneLoader::Build::done() const { return s_->finished; }

float SceneLoader::Build::progress() const {
    const State& s = *s_;
    if (s.finished) return 1;
    // Covers the time before parsing and a file without objects, where the division below would be
    // by zero.
    if (!s.started || s.total == 0) return 0;
    return static_cast<float>(s.built) / static_cast<float>(s.total);
}

const std::string& SceneLoader::Build::error() const { return s_->error; }

std::vector<GameObject*> SceneLoader::Build::takeRoots() {
    // Gives nothing while the build is running or after it failed.
    if (!s_->finished || !s_->error.empty()) return {};
    // Ownership passes to the caller here; without this flag the destructor would still treat the
    // roots as its own to discard.
    s_->taken = true;
    return std::move(s_->loader.roots_);
}

bool SceneLoader::loadFile(Engine& e, const std::string& path, std::vector<GameObject*>& roots, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) return false;
    return loadText(e, text, path, roots, error);
}

GameObject* SceneLoader::buildPrefab(Engine& e, const Prefab& prefab, std::string& error) {
    std::vector<GameObject*> roots;
    // A prefab without a path is named in messages as "prefab" and its name.
    if (!loadText(e, prefab.text(), prefab.path().empty() ? "prefab " + prefab.name() : prefab.path(), roots, error))
        return nullptr;
    // Zero or several top-level objects parse without error, so the count is checked after loading
    // and surplus objects are discarded. The single root is returned still detached.
    if (roots.size() != 1) {
        error = prefab.path() + ": a prefab holds exactly one top-level object, found " + std::to_string(roots.size());
        e.discardDetached(roots);
        return nullptr;
    }
    return roots[0];
}

bool SceneLoader::readBuildList(const std::string& path, std::vector<std::string>& scenes, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) return false;
    JsonArena arena;
    // No engine and no references: this Loader serves just for parsing and error texts.
    Loader l(nullptr, path, false);
    bool ok = l.guarded([&] {
        json doc = l.parse(text);
        if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
            l.fail("expected { \"scenes\": [\"Splash\", ...] }");
        for (const json& s : doc["scenes"]) {
            if (!s.is_string()) l.fail("scene names must be strings");
            scenes.push_back(s.get<std::string>());
        }
    }, error);
    // Names are appended while reading, so a bad entry halfway leaves some behind. The list is
    // emptied on failure, including what it held before the call.
    if (!ok) scenes.clear();
    return ok;
}

bool SceneLoader::loadRecordText(const RecordInfo& record, void* out, std::string_view text, const std::string& label,
                                 std::string& error) {
    JsonArena arena;
    Loader l(nullptr, label, false);  // data records hold no object references
    // Fields are written straight into out, so a failed read can leave some already changed. out
    // must point at an object of the type that record describes.
    return l.guarded([&] { l.readRecord(l.parse(text), record, out); }, error);
}

bool SceneLoader::loadRecordFile(const RecordInfo& record, void* out, const std::string& path, std::string& error) {
    std::string text;
    if (!readFile(path, text, error)) return false;
    return loadRecordText(record, out, text, path, error);
}

// Describes how prefab files are loaded as assets. The function returns the address of one static
// object, which readValue() relies on when it compares kinds.
const AssetKind* Prefab::assetKind() {
    static const AssetKind kind{"prefab", "prefabs", {".json"}, [](const std::string& path, std::string& error) {
                                    std::string text;
                                    if (!readFile(path, text, error)) return std::unique_ptr<Asset>();
                                    auto p = std::make_unique<Prefab>();
                                    // The text is stored unparsed, so a syntax error shows up when
                                    // buildPrefab() loads it, not here.
                                    p->setText(std::move(text));
                                    return std::unique_ptr<Asset>(std::move(p));
                                }};
    return &kind;
}

}  // namespace engine
