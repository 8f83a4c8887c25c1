/*
 * Gives each Object a table slot on construction and takes it back on destruction. Freed slots
 * form a linked list that the constructor uses before growing the table, and their raised
 * generation makes Object::resolve reject old ids.
 */
#include "platform/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {

// The game runs on one thread (the frame loop); the table is not locked.
struct ObjectTable {
    std::vector<Object::Slot> slots = std::vector<Object::Slot>(1);  // slot 0 stays empty
    uint32_t freeHead = 0;
    void publish() {
        Object::slots_ = slots.data();
        Object::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};

namespace {

ObjectTable& table() {
    static ObjectTable t;
    return t;
}

}  // namespace

Object::Object() {
    ObjectTable& t = table();
    uint32_t index;
    if (t.freeHead != 0) {
        index = t.freeHead;
        t.freeHead = t.slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
        // Growth may move the storage, so resolve needs the new pointer and count.
        t.publish();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    ObjectTable& t = table();
    Slot& s = t.slots[id_.index];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    // Generation 0 is skipped on wrap-around, so no slot ever matches an id carrying it.
    if (s.generation == 0) s.generation = 1;
    s.nextFree = t.freeHead;
    t.freeHead = id_.index;
}

}  // namespace engine
