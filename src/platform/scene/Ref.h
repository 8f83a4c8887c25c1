#pragma once
// Ref<T>: a reference to a game object, a transform or a component that reads as empty
// once its target has been freed. This is the type of every reference field that a scene
// file or a copy can set; components test optional references with `if (ref)`.
#include "platform/scene/Object.h"

#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}

    /// The target, or nullptr when unset or freed.
    T* get() const {
        // Checked here rather than on the class: a component may hold a Ref to its own,
        // still incomplete, type (a guard's partner, a waypoint's next one).
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a scene object type");
        return static_cast<T*>(Object::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    ObjectId id_;
};

}  // namespace engine
