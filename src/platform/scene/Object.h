#pragma once
// Base of everything a scene reference can point at (game objects and components),
// and the generational id table that makes such references safe.
//
// Every live Object owns one slot in a process-wide table. An ObjectId is (slot,
// generation); when an object is freed its slot's generation moves on, so every id that
// still names it resolves to nullptr instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;       ///< slot in the object table; 0 is never used
    uint32_t generation = 0;  ///< must match the slot's generation to resolve
    explicit operator bool() const { return index != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    /// The live object with this id, or nullptr once it has been freed. Inline: scene
    /// references are followed many thousand times a frame.
    static Object* resolve(ObjectId id) {
        if (id.index >= slotCount_) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

    /// True from the moment Destroy is requested until the object is freed.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    bool destroyRequested_ = false;

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    // The table's storage as the frame loop reads it; kept by Object.cpp, which owns the
    // table. Zero before the first object is made (no slot resolves then).
    static inline const Slot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    friend struct ObjectTable;
    ObjectId id_;
};

}  // namespace engine
