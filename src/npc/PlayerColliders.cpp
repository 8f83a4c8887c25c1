#include "npc/PlayerColliders.h"

#include "core/GameNames.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace game {

PlayerColliders::PlayerColliders(engine::Engine& e) : engine_(e) {}

void PlayerColliders::refresh() {
    tagged_.clear();
    boxes_.clear();
    // Inactive ones too: the first-person rig and the car wait switched off until used,
    // and switching one on gives no tag. The engine's list holds objects outside the scene
    // as well (a scene built in the background): they are never active in the hierarchy,
    // so any() passes over them until they join.
    for (engine::GameObject* g : engine_.objectsTagged(Tags::player)) {
        const auto first = static_cast<uint32_t>(boxes_.size());
        for (auto& c : g->components())
            if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) boxes_.push_back({collider});
        tagged_.push_back({engine::Ref<engine::GameObject>(g), g, g->componentsVersion(), first,
                           static_cast<uint32_t>(boxes_.size()) - first});
    }
    tagVersion_ = engine_.tagVersion();
    hierarchyVersion_ = engine_.hierarchyVersion();
}

void PlayerColliders::update() {
    if (tagVersion_ != engine_.tagVersion()) return refresh();
    // Objects are freed only with a hierarchy change: until then the pointers hold.
    if (hierarchyVersion_ != engine_.hierarchyVersion()) {
        for (Tagged& t : tagged_) t.live = t.object.get();
        hierarchyVersion_ = engine_.hierarchyVersion();
    }
    for (const Tagged& t : tagged_)
        if (t.live && t.live->componentsVersion() != t.componentsVersion) return refresh();
}

template <class F>
bool PlayerColliders::any(F&& test) {
    update();
    const uint64_t frame = engine_.time().frameCount;
    const engine::Vec3 slack(kSlack);
    for (const Tagged& t : tagged_) {
        const engine::GameObject* g = t.live;
        if (!g || !g->activeInHierarchy()) continue;  // freed, or switched off: not in the world
        const uint32_t pose = g->transform().version();
        for (uint32_t i = t.first; i < t.first + t.count; ++i) {
            Box& b = boxes_[i];
            if (b.frame != frame || b.poseVersion != pose) {
                b.collider->worldBounds(b.min, b.max);
                b.min -= slack;
                b.max += slack;
                b.frame = frame;
                b.poseVersion = pose;
            }
            if (test(b)) return true;
        }
    }
    return false;
}

bool PlayerColliders::anyWithin(engine::Vec3 point, float reach) {
    const float reach2 = reach * reach;
    return any([&](const Box& b) {
        const engine::Vec3 gap = glm::max(glm::max(b.min - point, point - b.max), engine::Vec3(0));
        return glm::dot(gap, gap) <= reach2;
    });
}

bool PlayerColliders::mayMeet(engine::Vec3 origin, engine::Vec3 direction, float length) {
    return any([&](const Box& b) { return engine::math::segmentMeetsBox(b.min, b.max, origin, direction, length); });
}

}  // namespace game
