#pragma once
// The reflection registry: the one place where a component's scene name, its fields and
// its operations are written down. Scene loading, copies, object messages, invokes, button
// bindings and the scenario runner all read it.
//
// Next to a component class:
//
//   class Door : public engine::Component {
//       GHOSTLINE_COMPONENT(Door, engine::Component)
//   public:
//       float openAngle = 90;            // degrees
//       engine::Ref<engine::GameObject> leaf;
//       void Open();
//   };
//
//   // Door.cpp
//   GHOSTLINE_REFLECT(Door, t) {
//       t.field("openAngle", &Door::openAngle)
//        .field("leaf", &Door::leaf)
//        .op("Open", &Door::Open);
//   }
//
// Plain records nested in fields use GHOSTLINE_RECORD(Type) inside the struct and
// GHOSTLINE_REFLECT_RECORD(Type, t) in a .cpp; enums use GHOSTLINE_ENUM after the enum.
#include "platform/scene/Math.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Value.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
struct TypeInfo;
class Collider;
struct Collision;
struct RecordInfo;
struct AssetKind;

enum class ValueKind : uint8_t {
    Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, Color, Enum,
    ObjectRef,     ///< Ref<GameObject>
    TransformRef,  ///< Ref<Transform>
    ComponentRef,  ///< Ref<SomeComponent>
    AssetRef,      ///< AssetRef<SomeAsset>
    Array,         ///< std::vector<element>
    Record,        ///< a plain struct with its own field table
};

/// Hash for maps keyed by std::string that are searched with a string_view (no temporary
/// string per lookup: messages and invokes look operations up by name at run time).
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
template <class V> using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;
    const std::pair<std::string, int64_t>* find(std::string_view n) const;
    const char* nameOf(int64_t v) const;
};

/// How to read, write and copy one value type stored at an address.
struct ValueType {
    ValueKind kind;
    std::string name;                           ///< "float", "Vec3", "array of Sprite", ...
    const ValueType* element = nullptr;         ///< Array
    const RecordInfo* record = nullptr;         ///< Record
    const EnumInfo* enumInfo = nullptr;         ///< Enum
    const TypeInfo* componentType = nullptr;    ///< ComponentRef
    const AssetKind* (*assetKind)() = nullptr;  ///< AssetRef
    void (*copy)(void* dst, const void* src) = nullptr;
    // Arrays only.
    size_t (*size)(const void*) = nullptr;
    void* (*at)(void*, size_t) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    // Enums only (values are stored as their underlying integer).
    int64_t (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int64_t) = nullptr;
};

/// One field: its scene name, its value type and where it sits inside its owner.
struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    void* (*address)(void* owner, const unsigned char* member) = nullptr;
    alignas(void*) unsigned char member[16] = {};  // the pointer-to-member, type-erased

    void* at(void* owner) const { return address(owner, member); }
};

/// One operation callable by name (messages, invokes, buttons, the scenario runner).
/// Messages, invokes and buttons pass at most one argument; an operation of two or more
/// (an editing tool's, such as GetMessageOption(waypoint, slot)) is reached through
/// invokeOperationWith, which the scenario runner's `call` uses.
struct OpInfo {
    std::string name;
    const ValueType* param = nullptr;  ///< the argument of a one-argument operation; else nullptr
    std::vector<const ValueType*> params;  ///< every parameter, in order (empty: none)
    /// `args` holds params.size() values, each already checked with argumentFits.
    void (*invoke)(void* self, const unsigned char* fn, const Value* args) = nullptr;
    alignas(void*) unsigned char fn[16] = {};
};

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    const FieldInfo* findField(std::string_view n) const;
    /// Every field's name (for the suggestions of an error message).
    std::vector<std::string_view> fieldNames() const;
};

/// Everything the engine knows about one component type.
struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    Component* (*create)() = nullptr;
    void* (*self)(Component*) = nullptr;               ///< the object as the type's own pointer
    bool (*isInstance)(const Component*) = nullptr;    ///< dynamic type test
    std::vector<FieldInfo> fields;                      ///< own fields, not the base's
    std::vector<OpInfo> ops;                            ///< own operations
    StringMap<size_t> opIndex;
    bool hasFixedUpdate = false, hasUpdate = false, hasLateUpdate = false;
    /// Declares (or inherits below Component) a 3D trigger or collision callback: physics
    /// keeps the pairs that nobody hears out of its broadphase.
    bool hasTriggerHooks = false, hasCollisionHooks = false;
    /// Declares OnTriggerStay / OnCollisionStay: stay events nobody hears are not delivered.
    bool hasTriggerStay = false, hasCollisionStay = false;
    /// Optional check run after a scene file set the fields; returns "" or an error text
    /// naming the field ("mass: must be above 0").
    std::string (*validate)(Component&) = nullptr;
    bool registered = false;

    const FieldInfo* findField(std::string_view n, const TypeInfo** owner = nullptr) const;
    const OpInfo* findOp(std::string_view n, const TypeInfo** owner = nullptr) const;
    bool isA(const TypeInfo& other) const;
    /// Every field of the type, base fields first, with the type that owns each.
    void forEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const;
    /// Every field's name, base fields first (for the suggestions of an error message).
    std::vector<std::string_view> fieldNames() const;
};

/// Process-wide table of component types by scene name.
class TypeRegistry {
public:
    static TypeRegistry& instance();
    const TypeInfo* find(std::string_view name) const;
    void add(TypeInfo& t);
    const std::vector<TypeInfo*>& all() const { return types_; }
    /// Every registered type's name (for the suggestions of an error message).
    std::vector<std::string_view> names() const;

private:
    std::vector<TypeInfo*> types_;
    StringMap<TypeInfo*> byName_;
};

// ---------------------------------------------------------------------------------------
// Value types of C++ types.

template <class T> const ValueType& valueTypeOf();

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Elem = T; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> concept Record = requires { T::ghostlineRecordInfo(); };
template <class T> concept AssetRefType = requires { typename T::AssetType; T::isAssetRef; };
template <class T> concept Enum = std::is_enum_v<T>;

template <class T> void copyValue(void* d, const void* s) { *static_cast<T*>(d) = *static_cast<const T*>(s); }

template <class T>
ValueType makeBasic(ValueKind k, const char* name) {
    ValueType v{k, name};
    v.copy = &copyValue<T>;
    return v;
}

template <class T, class M>
void* fieldAddress(void* owner, const unsigned char* member) {
    M T::*p;
    std::memcpy(&p, member, sizeof(p));
    return &(static_cast<T*>(owner)->*p);
}

template <class T, class M>
FieldInfo makeField(const char* name, M T::*member) {
    static_assert(sizeof(member) <= sizeof(FieldInfo::member));
    FieldInfo f;
    f.name = name;
    f.type = &valueTypeOf<M>();
    f.address = &fieldAddress<T, M>;
    std::memcpy(f.member, &member, sizeof(member));
    return f;
}

}  // namespace detail

/// Reads an argument of type A out of a Value, converting int to float where sensible.
/// Returns false when the value holds something else.
bool argumentFrom(const Value& v, bool& out);
bool argumentFrom(const Value& v, int32_t& out);
bool argumentFrom(const Value& v, float& out);
bool argumentFrom(const Value& v, std::string& out);
bool argumentFrom(const Value& v, Vec2& out);
bool argumentFrom(const Value& v, Vec3& out);
bool argumentFrom(const Value& v, GameObject*& out);
/// A record argument (see RecordArg): copied out when `v` lends a record of type T.
template <class T>
    requires requires { T::ghostlineRecordInfo(); }
bool argumentFrom(const Value& v, T& out) {
    if (auto* r = std::get_if<RecordArg>(&v); r && r->info == &T::ghostlineRecordInfo() && r->data) {
        out = *static_cast<const T*>(r->data);
        return true;
    }
    return false;
}
/// True when `v` can be passed to a parameter of type `param`.
bool argumentFits(const ValueType& param, const Value& v);

namespace detail {
template <class A> std::remove_cvref_t<A> argumentAt(const Value* args, size_t i) {
    std::remove_cvref_t<A> a{};
    argumentFrom(args[i], a);  // the caller checked the kinds already
    return a;
}
template <class T, class R, class... A, size_t... I>
void invokeWith(void* self, const unsigned char* fn, [[maybe_unused]] const Value* args, std::index_sequence<I...>) {
    R (T::*f)(A...);
    std::memcpy(&f, fn, sizeof(f));
    (static_cast<T*>(self)->*f)(argumentAt<A>(args, I)...);
}
template <class T, class R, class... A>
void invokeArgs(void* self, const unsigned char* fn, const Value* args) {
    invokeWith<T, R, A...>(self, fn, args, std::index_sequence_for<A...>{});
}
template <class A> const ValueType* paramType() {
    using P = std::remove_cvref_t<A>;
    static_assert(std::is_same_v<P, bool> || std::is_same_v<P, int32_t> || std::is_same_v<P, float> ||
                      std::is_same_v<P, std::string> || std::is_same_v<P, Vec2> ||
                      std::is_same_v<P, Vec3> || std::is_same_v<P, GameObject*> || Record<P>,
                  "operation arguments are bool, int32_t, float, std::string, Vec2, Vec3, GameObject* "
                  "or a GHOSTLINE_RECORD struct (passed by const reference)");
    if constexpr (std::is_same_v<P, GameObject*>) return &valueTypeOf<Ref<GameObject>>();
    else return &valueTypeOf<P>();
}
}  // namespace detail

/// Fills a record's or a component's field and operation tables.
template <class T, class Info>
class Builder {
public:
    explicit Builder(Info& info) : info_(info) {}

    template <class M>
    Builder& field(const char* name, M T::*member) {
        info_.fields.push_back(detail::makeField<T, M>(name, member));
        return *this;
    }

    /// An operation of any number of arguments; the return value, if any, is dropped.
    template <class R, class... A>
    Builder& op(const char* name, R (T::*fn)(A...)) {
        OpInfo o;
        o.name = name;
        o.params = {detail::paramType<A>()...};
        if (o.params.size() == 1) o.param = o.params[0];
        o.invoke = &detail::invokeArgs<T, R, A...>;
        std::memcpy(o.fn, &fn, sizeof(fn));
        addOp(std::move(o));
        return *this;
    }

    /// Load-time check of field values; return "" when fine, else "field: what is wrong".
    Builder& validate(std::string (*check)(T&)) {
        if constexpr (std::is_same_v<Info, TypeInfo>) {
            static std::string (*stored)(T&) = nullptr;
            stored = check;
            info_.validate = [](Component& c) { return stored(static_cast<T&>(c)); };
        }
        return *this;
    }

private:
    void addOp(OpInfo o) {
        if constexpr (std::is_same_v<Info, TypeInfo>) {
            info_.opIndex[o.name] = info_.ops.size();
            info_.ops.push_back(std::move(o));
        }
    }
    Info& info_;
};

template <class T> using TypeBuilder = Builder<T, TypeInfo>;
template <class T> using RecordBuilder = Builder<T, RecordInfo>;

/// The TypeInfo of a component class (filled in by its registration).
template <class T>
TypeInfo& typeInfoOf() {
    static TypeInfo info;
    return info;
}

template <class T>
const ValueType& valueTypeOf() {
    using detail::makeBasic;
    if constexpr (std::is_same_v<T, bool>) { static const ValueType v = makeBasic<T>(ValueKind::Bool, "bool"); return v; }
    else if constexpr (std::is_same_v<T, int32_t>) { static const ValueType v = makeBasic<T>(ValueKind::Int, "int"); return v; }
    else if constexpr (std::is_same_v<T, float>) { static const ValueType v = makeBasic<T>(ValueKind::Float, "float"); return v; }
    else if constexpr (std::is_same_v<T, std::string>) { static const ValueType v = makeBasic<T>(ValueKind::String, "string"); return v; }
    else if constexpr (std::is_same_v<T, Vec2>) { static const ValueType v = makeBasic<T>(ValueKind::Vec2, "Vec2"); return v; }
    else if constexpr (std::is_same_v<T, Vec3>) { static const ValueType v = makeBasic<T>(ValueKind::Vec3, "Vec3"); return v; }
    else if constexpr (std::is_same_v<T, Vec4>) { static const ValueType v = makeBasic<T>(ValueKind::Vec4, "Vec4"); return v; }
    else if constexpr (std::is_same_v<T, Quat>) { static const ValueType v = makeBasic<T>(ValueKind::Quat, "Quat"); return v; }
    else if constexpr (std::is_same_v<T, Color>) { static const ValueType v = makeBasic<T>(ValueKind::Color, "Color"); return v; }
    else if constexpr (std::is_same_v<T, Ref<GameObject>>) { static const ValueType v = makeBasic<T>(ValueKind::ObjectRef, "GameObject"); return v; }
    else if constexpr (std::is_same_v<T, Ref<Transform>>) { static const ValueType v = makeBasic<T>(ValueKind::TransformRef, "Transform"); return v; }
    else if constexpr (detail::IsRef<T>::value) {
        using C = typename detail::IsRef<T>::Target;
        static const ValueType v = [] {
            ValueType t = makeBasic<T>(ValueKind::ComponentRef, "component");
            t.componentType = &typeInfoOf<C>();
            return t;
        }();
        return v;
    } else if constexpr (detail::AssetRefType<T>) {
        static const ValueType v = [] {
            ValueType t = makeBasic<T>(ValueKind::AssetRef, "asset");
            t.assetKind = &T::AssetType::assetKind;
            return t;
        }();
        return v;
    } else if constexpr (detail::Enum<T>) {
        static const ValueType v = [] {
            ValueType t = makeBasic<T>(ValueKind::Enum, "enum");
            t.enumInfo = &ghostlineEnumInfo(static_cast<T*>(nullptr));
            t.name = t.enumInfo->name;
            t.getEnum = [](const void* p) { return static_cast<int64_t>(*static_cast<const T*>(p)); };
            t.setEnum = [](void* p, int64_t x) { *static_cast<T*>(p) = static_cast<T>(x); };
            return t;
        }();
        return v;
    } else if constexpr (detail::Record<T>) {
        static const ValueType v = [] {
            ValueType t = makeBasic<T>(ValueKind::Record, "record");
            t.record = &T::ghostlineRecordInfo();
            t.name = t.record->name;
            return t;
        }();
        return v;
    } else if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Elem;
        static const ValueType v = [] {
            ValueType t = makeBasic<T>(ValueKind::Array, "array");
            t.element = &valueTypeOf<E>();
            t.size = [](const void* p) { return static_cast<const T*>(p)->size(); };
            t.at = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
            t.resize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            return t;
        }();
        return v;
    } else {
        static_assert(sizeof(T) == 0,
                      "unsupported field type: use bool, int32_t, float, std::string, Vec2/3/4, "
                      "Quat, Color, an enum with GHOSTLINE_ENUM, Ref<...>, AssetRef<...>, "
                      "std::vector of these, or a GHOSTLINE_RECORD struct");
    }
}

namespace detail {
template <class T, class Base>
void registerComponent(const char* name) {
    TypeInfo& t = typeInfoOf<T>();
    t.name = name;
    if constexpr (!std::is_same_v<Base, void>) t.base = &typeInfoOf<Base>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        t.create = []() -> Component* { return new T(); };
    t.self = [](Component* c) -> void* { return static_cast<T*>(c); };
    t.isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    // A hook counts as present when T (or a base below Component) declares it; the
    // frame loop then keeps the component in that hook's list.
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    t.hasTriggerStay = !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
    t.hasTriggerHooks = t.hasTriggerStay ||
                        !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                        !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
    t.hasCollisionStay = !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>;
    t.hasCollisionHooks =
        t.hasCollisionStay ||
        !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
        !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>;
    TypeBuilder<T> b(t);
    T::ghostlineReflect(b);
    t.registered = true;
    TypeRegistry::instance().add(t);
}
template <class T> struct Registrar {
    template <class Base> static bool run(const char* name) { registerComponent<T, Base>(name); return true; }
};
}  // namespace detail

}  // namespace engine

/// Inside a component class body: declares its type hooks. `Base` is the registered
/// component class it derives from (engine::Component for direct children).
#define GHOSTLINE_COMPONENT(Type, Base)                                              \
public:                                                                              \
    using GhostlineBase = Base;                                                      \
    static const ::engine::TypeInfo& staticType() { return ::engine::typeInfoOf<Type>(); } \
    const ::engine::TypeInfo& type() const override { return ::engine::typeInfoOf<Type>(); } \
    static void ghostlineReflect(::engine::TypeBuilder<Type>& t);                    \
                                                                                     \
private:

/// In the component's .cpp: registers the type under its class name and opens the body
/// of its field/operation table, with `t` naming the builder.
#define GHOSTLINE_REFLECT(Type, t)                                                   \
    static const bool ghostline_registered_##Type =                                  \
        ::engine::detail::Registrar<Type>::run<                                      \
            std::conditional_t<std::is_same_v<Type::GhostlineBase, ::engine::Component>, \
                               void, Type::GhostlineBase>>(#Type);                   \
    void Type::ghostlineReflect([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

/// Inside a plain struct used as a field value (a nested record).
#define GHOSTLINE_RECORD(Type)                                                       \
    static const ::engine::RecordInfo& ghostlineRecordInfo();                        \
    static void ghostlineReflect(::engine::RecordBuilder<Type>& t);

/// In a .cpp: the record's field table.
#define GHOSTLINE_REFLECT_RECORD(Type, t)                                            \
    const ::engine::RecordInfo& Type::ghostlineRecordInfo() {                        \
        static const ::engine::RecordInfo info = [] {                                \
            ::engine::RecordInfo r;                                                  \
            r.name = #Type;                                                          \
            ::engine::RecordBuilder<Type> b(r);                                      \
            Type::ghostlineReflect(b);                                               \
            return r;                                                                \
        }();                                                                         \
        return info;                                                                 \
    }                                                                                \
    void Type::ghostlineReflect([[maybe_unused]] ::engine::RecordBuilder<Type>& t)

/// After an enum declaration (same namespace): its names for scene files.
/// GHOSTLINE_ENUM(LoopType, {"none", 0}, {"loop", 1})
#define GHOSTLINE_ENUM(Type, ...)                                                    \
    inline const ::engine::EnumInfo& ghostlineEnumInfo(Type*) {                      \
        static const ::engine::EnumInfo e{#Type, {__VA_ARGS__}};                     \
        return e;                                                                    \
    }
