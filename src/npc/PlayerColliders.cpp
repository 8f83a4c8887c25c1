#include "npc/PlayerColliders.h"

#include "core/GameNames.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace game {

PlayerColliders::PlayerColliders(engine::Engine& e) : engine_(e) {}

void PlayerColliders::refresh() {
    tagged_.clear();
    colliders_.clear();
    // Inactive ones too: the first-person rig and the car wait switched off until used,
    // and switching one on changes no hierarchy.
    engine_.forEachObject([&](engine::GameObject& g) {
        if (!g.CompareTag(Tags::player)) return true;
        const auto first = static_cast<uint32_t>(colliders_.size());
        for (auto& c : g.components())
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) colliders_.push_back(collider);
        tagged_.push_back({&g, g.componentsVersion(), first, static_cast<uint32_t>(colliders_.size()) - first});
        return true;
    });
    hierarchyVersion_ = engine_.hierarchyVersion();
}

bool PlayerColliders::anyWithin(engine::Vec3 point, float range) {
    if (hierarchyVersion_ != engine_.hierarchyVersion()) refresh();
    for (const Tagged& t : tagged_)
        if (t.object->componentsVersion() != t.componentsVersion) {
            refresh();
            break;
        }
    // A hair of slack: the ray meets the shape at its synced pose, these bounds are worked
    // out from the transform again, and the two may round apart.
    const float reach = range + 1e-3f, reach2 = reach * reach;
    for (const Tagged& t : tagged_) {
        if (!t.object->activeInHierarchy()) continue;
        for (uint32_t i = t.first; i < t.first + t.count; ++i) {
            engine::Vec3 lo, hi;
            colliders_[i]->worldBounds(lo, hi);
            const engine::Vec3 gap = glm::max(glm::max(lo - point, point - hi), engine::Vec3(0));
            if (glm::dot(gap, gap) <= reach2) return true;
        }
    }
    return false;
}

}  // namespace game
