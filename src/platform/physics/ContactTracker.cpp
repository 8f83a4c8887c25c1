/*
 * Gathers a step's raw touches, sorts and merges them to one touch per pair, then walks that list
 * beside the previous step's to derive events. Each step calls begin, then add per point, then
 * finish. A touch's contactBegin indexes rawContacts_ before the merge and contacts_ after it.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

namespace engine::physics_detail {

void ContactTracker::begin() {
    raw_.clear();
    rawContacts_.clear();
}

void ContactTracker::add(uint64_t a, uint64_t b, bool trigger, Vec3 va, Vec3 vb, Vec3 impulseOnA,
                         const StoredContact* c, bool stayHeard) {
    Touch t;
    t.stayHeard = stayHeard;
    // Reordering the ids must also swap velocities and negate impulse and normal: ids 9 and 4 with
    // impulse +3 on 9 become a=4, b=9, impulse -3.
    bool swap = b < a;
    t.a = swap ? b : a;
    t.b = swap ? a : b;
    t.trigger = trigger;
    t.velocityA = swap ? vb : va;
    t.velocityB = swap ? va : vb;
    t.impulseOnA = swap ? -impulseOnA : impulseOnA;
    if (c) {
        StoredContact s = *c;
        if (swap) s.normalOnB = -s.normalOnB;
        t.contactBegin = static_cast<uint32_t>(rawContacts_.size());
        t.contactCount = 1;
        rawContacts_.push_back(s);
    }
    raw_.push_back(t);
}

void ContactTracker::finish() {
    // Puts points of one pair side by side for the merge, and gives the order the event walk
    // relies on.
    std::sort(raw_.begin(), raw_.end());
    touches_.clear();
    contacts_.clear();
    for (size_t i = 0; i < raw_.size();) {
        Touch merged = raw_[i];
        merged.contactBegin = static_cast<uint32_t>(contacts_.size());
        merged.contactCount = 0;
        merged.impulseOnA = Vec3(0);
        size_t j = i;
        for (; j < raw_.size() && raw_[j].samePair(merged); ++j) {
            merged.impulseOnA += raw_[j].impulseOnA;
            if (raw_[j].contactCount) {
                contacts_.push_back(rawContacts_[raw_[j].contactBegin]);
                ++merged.contactCount;
            }
        }
        touches_.push_back(merged);
        i = j;
    }
    events_.clear();
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < touches_.size()) {
        // Previous pairs {1-2, 1-3} against current {1-3, 1-4} yield Exit, Stay, Enter.
        if (j == touches_.size() || (i < previous_.size() && previous_[i] < touches_[j])) {
            Touch gone = previous_[i++];
            // The old contactBegin refers to contacts_ already replaced above, so an exit must
            // offer no contacts.
            gone.contactCount = 0;
            gone.velocityA = gone.velocityB = gone.impulseOnA = Vec3(0);
            events_.push_back({gone, ContactEvent::Exit});
        } else if (i == previous_.size() || touches_[j] < previous_[i]) {
            events_.push_back({touches_[j++], ContactEvent::Enter});
        } else {
            events_.push_back({touches_[j++], ContactEvent::Stay});
            ++i;
        }
    }
    // This step's pairs become the next comparison's baseline.
    previous_.swap(touches_);
}

void ContactTracker::reset() {
    raw_.clear();
    touches_.clear();
    previous_.clear();
    events_.clear();
}

}  // namespace engine::physics_detail
