#pragma once
// Switching optional scene objects: an empty reference (not set in the scene, or its
// object destroyed) is skipped, as every component of the game expects.
#include "platform/scene/GameObject.h"

namespace game {

inline void setActive(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}
inline void show(engine::GameObject* g) { setActive(g, true); }
inline void hide(engine::GameObject* g) { setActive(g, false); }

/// The object a component sits on, or nullptr for an empty reference.
template <class C>
engine::GameObject* objectOf(const engine::Ref<C>& c) {
    C* p = c.get();
    return p ? &p->gameObject() : nullptr;
}

/// Element `i` of a per-level (or per-weapon) list, or an empty value when the list is
/// shorter: a scene that leaves a list short loses that entry, never reads past it.
template <class T>
T entry(const std::vector<T>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : T{};
}

}  // namespace game
