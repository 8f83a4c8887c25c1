/*
 * Swaps the cone's material when the guard's isDead flag flips. Start looks up the guard on the
 * direct parent and keeps the renderer's own material, which Update puts back when the flag
 * clears.
 */
#include "npc/GuardViewCone.h"

#include "npc/Enemy.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Debug.h"
#include "platform/scene/GameObject.h"

namespace game {

GHOSTLINE_REFLECT(GuardViewCone, t) { t.field("dimMaterial", &GuardViewCone::dimMaterial); }

void GuardViewCone::Start() {
    engine::Transform* parent = transform().parent();
    guard_ = parent ? parent->gameObject().getComponent<Enemy>() : nullptr;
    if (!guard_)
        engine::Debug::log("GuardViewCone on '" + gameObject().path() +
                           "' is not on a direct child of a guard (an object with Enemy): it never dims.");
    if (auto* r = getComponent<engine::Renderer>()) liveMaterial_ = r->material();
}

void GuardViewCone::Update() {
    const Enemy* guard = guard_.get();
    const bool out = guard && guard->isDead;
    if (out == dimmed_) return;
    // Recorded before the renderer lookup, so a cone without a Renderer repeats that lookup once
    // per change, not every frame.
    dimmed_ = out;
    auto* r = getComponent<engine::Renderer>();
    if (!r) return;
    if (out && !dimMaterial) {
        r->setEnabled(false);
        return;
    }
    r->setMaterial(out ? dimMaterial.get() : liveMaterial_);
}

}  // namespace game
