#include "platform/anim/PoseBuffer.h"

#include "platform/scene/Transform.h"

namespace engine {

uint32_t PoseBuffer::add(PoseChannel channel, ObjectId owner, float* field) {
    for (uint32_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].channel == channel && targets_[i].owner == owner && targets_[i].field == field) return i;
    targets_.push_back({channel, owner, field, Vec3(0), 0});
    return static_cast<uint32_t>(targets_.size() - 1);
}

void PoseBuffer::begin() {
    for (Target& t : targets_) {
        t.sum = Vec3(0);
        t.weight = 0;
    }
}

void PoseBuffer::apply() {
    for (Target& t : targets_) {
        if (t.weight <= 0) continue;
        Object* owner = Object::resolve(t.owner);
        if (!owner) continue;
        Vec3 v = t.sum / t.weight;
        switch (t.channel) {
            case PoseChannel::LocalPosition: static_cast<Transform*>(owner)->setLocalPosition(v); break;
            case PoseChannel::LocalEulerAngles: static_cast<Transform*>(owner)->setLocalEulerAngles(v); break;
            case PoseChannel::LocalScale: static_cast<Transform*>(owner)->setLocalScale(v); break;
            case PoseChannel::Field: *t.field = v.x; break;
        }
    }
}

}  // namespace engine
