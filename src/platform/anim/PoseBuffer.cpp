/*
 * Blends the values of a frame and writes them to transforms and fields. Targets are added once,
 * then each frame runs begin, accumulate for each sampled value, and apply, which divides each
 * weighted sum by its total weight.
 */
#include "platform/anim/PoseBuffer.h"

#include "platform/scene/Transform.h"

namespace engine {

// A slot packs the target index above a two-bit channel: scale of target 3 is 3 * 4 + 2 = 14,
// which accumulate splits again.
uint32_t PoseBuffer::add(PoseChannel channel, ObjectId owner, float* field) {
    const bool isField = channel == PoseChannel::Field;
    const uint32_t lane = isField ? 0 : static_cast<uint32_t>(channel);
    for (uint32_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].owner == owner && targets_[i].field == (isField ? field : nullptr)) return i << 2 | lane;
    Target t;
    t.owner = owner;
    t.field = isField ? field : nullptr;
    targets_.push_back(t);
    return static_cast<uint32_t>(targets_.size() - 1) << 2 | lane;
}

// Clears only sums and weights; the remembered rotation has to survive into the next frame.
void PoseBuffer::begin() {
    for (Target& t : targets_)
        for (Channel& c : t.channels) c = {};
}

void PoseBuffer::write(Target& t) {
    const Channel& pos = t.channels[0];
    const Channel& rot = t.channels[1];
    const Channel& scale = t.channels[2];
    if (pos.weight <= 0 && rot.weight <= 0 && scale.weight <= 0) return;
    Object* owner = Object::resolve(t.owner);
    if (!owner) return;
    if (t.field) {
        *t.field = pos.sum.x / pos.weight;
        return;
    }
    auto* tr = static_cast<Transform*>(owner);
    Vec3 p = tr->localPosition();
    Quat q = tr->localRotation();
    Vec3 s = tr->localScale();
    bool changed = false;
    if (pos.weight > 0) {
        Vec3 v = pos.sum / pos.weight;
        changed |= v != p;
        p = v;
    }
    if (rot.weight > 0) {
        Vec3 e = rot.sum / rot.weight;
        // The stored quaternion can stand in only if the angles are the same and the transform
        // still has that rotation; if other code turned it, the angles are converted and written
        // again.
        if (e != t.lastEuler || q != t.lastRotation) {
            t.lastEuler = e;
            t.lastRotation = glm::normalize(math::euler(e));
            changed |= t.lastRotation != q;
            q = t.lastRotation;
        }
    }
    if (scale.weight > 0) {
        Vec3 v = scale.sum / scale.weight;
        changed |= v != s;
        s = v;
    }
    if (changed) tr->setLocalPose(p, q, s);
}

void PoseBuffer::apply() {
    for (Target& t : targets_) write(t);
}

}  // namespace engine
