#include "platform/scene/ObjectIndex.h"

#include "platform/scene/GameObject.h"

#include <cassert>

namespace engine {

void ObjectIndex::add(GameObject& g, std::string_view key) {
    auto it = lists_.find(key);
    if (it == lists_.end()) it = lists_.emplace(std::string(key), std::vector<GameObject*>{}).first;
    // The map's entries stay where they are (and are never erased before the engine
    // goes): the object keeps its list and its place in it.
    Slot& s = g.*slot_;
    assert(!s.list);
    s.list = &it->second;
    s.at = it->second.size();
    it->second.push_back(&g);
}

void ObjectIndex::remove(GameObject& g) {
    // Swap-remove by the object's own place: freeing many objects of one key (a wide
    // parent's children) stays linear. Emptied lists stay: the values a level uses come
    // back (a footstep's sound object), and keeping them saves a string allocation.
    Slot& s = g.*slot_;
    if (!s.list) return;
    std::vector<GameObject*>& list = *s.list;
    assert(s.at < list.size() && list[s.at] == &g);
    list[s.at] = list.back();
    (list[s.at]->*slot_).at = s.at;
    list.pop_back();
    s = {};
}

std::span<GameObject* const> ObjectIndex::find(std::string_view key) const {
    auto it = lists_.find(key);
    if (it == lists_.end()) return {};
    return it->second;
}

}  // namespace engine
