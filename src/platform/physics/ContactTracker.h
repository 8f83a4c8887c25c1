#pragma once
// ContactTracker: turns the pairs that touch in each step into enter / stay / exit
// events, for the 3D and the 2D world alike. Pairs are keyed by the two colliders'
// generational ids, so a collider that left (or was destroyed) still ends its pairs with
// an exit and a stale id can never be mistaken for a new collider. Internal to physics.
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

inline uint64_t packId(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
inline ObjectId unpackId(uint64_t v) { return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v)}; }

struct StoredContact {
    Vec3 point{0};
    Vec3 normalOnB{0};  ///< from b toward a
    float separation = 0;
};

/// One touching pair of colliders in a step; `a` sorts before `b`.
struct Touch {
    uint64_t a = 0, b = 0;  ///< packed collider ids
    bool trigger = false;
    uint32_t contactBegin = 0, contactCount = 0;
    Vec3 velocityA{0}, velocityB{0};  ///< before the step
    Vec3 impulseOnA{0};
    bool stayHeard = true;  ///< false: no receiver has a stay hook, so a stay goes undelivered
    bool operator<(const Touch& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
    bool samePair(const Touch& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

enum class ContactEvent : uint8_t { Enter, Stay, Exit };

struct PendingEvent {
    Touch touch;
    ContactEvent kind;
};

class ContactTracker {
public:
    /// Starts a step's collection.
    void begin();
    /// One touching point (or, for triggers, just the fact) between colliders `a` and `b`.
    /// `normalOnB` points from b toward a; `impulseOnA` is what the solver gave a.
    void add(uint64_t a, uint64_t b, bool trigger, Vec3 velocityA, Vec3 velocityB, Vec3 impulseOnA,
             const StoredContact* contact, bool stayHeard = true);
    /// Merges the step's points per pair and compares with the last step.
    void finish();
    const std::vector<PendingEvent>& events() const { return events_; }
    const StoredContact& contact(uint32_t i) const { return contacts_[i]; }
    /// Forgets every pair (no exits follow).
    void reset();

private:
    std::vector<Touch> raw_, touches_, previous_;
    std::vector<StoredContact> rawContacts_, contacts_;
    std::vector<PendingEvent> events_;
};

}  // namespace engine::physics_detail
