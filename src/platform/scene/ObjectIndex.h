#pragma once
// ObjectIndex: the engine's objects grouped by one of their strings (their name, their
// tag), so that a look-up checks the few bearers of a value instead of walking every
// object. Each object keeps its place in its list (a Slot of its own, one per index), so
// that changing the value or freeing the object is constant-time.
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

class ObjectIndex {
public:
    /// An object's place in one index.
    struct Slot {
        std::vector<GameObject*>* list = nullptr;
        size_t at = 0;
    };
    /// `slot` picks the object's Slot for this index.
    explicit ObjectIndex(Slot GameObject::*slot) : slot_(slot) {}

    /// Files `g` under `key` (it must not be filed already).
    void add(GameObject& g, std::string_view key);
    /// Takes `g` out; nothing happens when it is not filed.
    void remove(GameObject& g);
    /// Every object filed under `key`, in no particular order.
    std::span<GameObject* const> find(std::string_view key) const;
    void clear() { lists_.clear(); }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    Slot GameObject::*slot_;
    std::unordered_map<std::string, std::vector<GameObject*>, Hash, std::equal_to<>> lists_;
};

}  // namespace engine
