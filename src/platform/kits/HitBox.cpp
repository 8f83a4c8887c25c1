#include "platform/kits/HitBox.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace engine {

GHOSTLINE_REFLECT_RECORD(HitInfo, t) {
    t.field("hitBarPoint", &HitInfo::hitBarPoint).field("hitPoint", &HitInfo::hitPoint).field("hitCollider", &HitInfo::hitCollider);
}

GHOSTLINE_REFLECT(HitBox, t) { t.field("hitBarPoint", &HitBox::hitBarPoint); }

void HitBox::setSource(Component* source) { source_ = source; }

MeleeHitSource* HitBox::source() const { return dynamic_cast<MeleeHitSource*>(source_.get()); }

void HitBox::OnTriggerEnter(Collider& other) {
    MeleeHitSource* src = source();
    if (!src || !src->hitSourceActive()) return;
    // A blade swung through its own wielder (or its own other boxes) hits nothing.
    if (other.transform().isChildOf(*transform().root())) return;
    HitInfo hit;
    hit.hitBarPoint = hitBarPoint;
    hit.hitPoint = other.ClosestPoint(transform().position());
    hit.hitCollider = &other;
    GameObject& self = gameObject();
    if (src->damagesTag(other.tag())) self.SendMessageUpwards("OnDamageHit", recordArg(hit));
    // The message may have deactivated or destroyed things: re-read the source.
    src = source();
    if (hitBarPoint == HitBoxArea::bottom && src && (src->recoilLayers() & (1 << other.gameObject().layer())))
        self.SendMessageUpwards("OnRecoilHit", recordArg(hit));
}

}  // namespace engine
