/*
 * Collects the colliders of a character's bone hit boxes once at start, then turns them on or off
 * as a group. Update asks wanted() at intervals and calls apply() only when the answer differs
 * from boxesOn.
 */
#include "platform/kits/BoneHitBoxSwitch.h"

#include "platform/kits/BoneHitBox.h"
#include "platform/kits/FirstPersonPlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

GHOSTLINE_REFLECT(BoneHitBoxSwitch, t) {
    t.field("reach", &BoneHitBoxSwitch::reach)
        .field("period", &BoneHitBoxSwitch::period)
        .field("boxesOn", &BoneHitBoxSwitch::boxesOn)
        .validate([](BoneHitBoxSwitch& s) -> std::string {
            // The negated comparison also rejects NaN, which would pass a plain "reach < 0" test.
            if (!(s.reach >= 0)) return "reach: must not be negative";
            if (!(s.period > 0)) return "period: must be above 0";
            return "";
        });
}

void BoneHitBoxSwitch::Start() {
    for (BoneHitBox* b : gameObject().getComponentsInChildren<BoneHitBox>(true))
        if (auto* box = b->getComponent<BoxCollider>()) boxes_.emplace_back(box);
    if (GameObject* a = GameObject::FindWithTag("Player")) agent_ = &a->transform();
    boxesOn = !wanted();  // so that apply() sets every box
    apply(!boxesOn);
    nextCheck_ = static_cast<float>(gameObject().engine().time().time) + period;
}

void BoneHitBoxSwitch::Update() {
    float now = static_cast<float>(gameObject().engine().time().time);
    if (now < nextCheck_) return;
    // Counting from now rather than from the missed deadline means a long frame causes one check,
    // not several.
    nextCheck_ = now + period;
    bool on = wanted();
    if (on != boxesOn) apply(on);
}

bool BoneHitBoxSwitch::wanted() const {
    if (FirstPersonPlayer::activeCount() > 0) return true;
    const Transform* a = agent_.get();
    if (!a) return true;
    Vec3 d = a->position() - transform().position();
    // Squared lengths avoid a square root: with reach 4, an offset of (3, 0, 2) gives 13 <= 16, so
    // the boxes are on.
    return glm::dot(d, d) <= reach * reach;
}

void BoneHitBoxSwitch::apply(bool on) {
    boxesOn = on;
    for (const Ref<BoxCollider>& b : boxes_)
        if (BoxCollider* box = b.get()) box->setEnabled(on);
}

}  // namespace engine
