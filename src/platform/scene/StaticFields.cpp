/*
 * Keeps a flat list of registered static fields, searched linearly by owner and name, whose saved
 * initial values resetAll copies back.
 */
#include "platform/scene/StaticFields.h"

namespace engine {

StaticFields& StaticFields::instance() {
    // Built on first use, so registrations running during static initialisation find it ready.
    static StaticFields r;
    return r;
}

void StaticFields::add(const std::string& owner, StaticField f) { entries_.push_back({owner, std::move(f)}); }

void StaticFields::limitLast(int64_t lowest, int64_t highest) {
    if (entries_.empty()) return;
    entries_.back().field.lowest = lowest;
    entries_.back().field.highest = highest;
}

// The pointer refers into entries_, so a later add may invalidate it.
const StaticField* StaticFields::find(std::string_view owner, std::string_view name) const {
    for (auto& e : entries_)
        if (e.owner == owner && e.field.name == name) return &e.field;
    return nullptr;
}

void StaticFields::resetAll() {
    for (auto& e : entries_) e.field.type->copy(e.field.address, e.field.initial.get());
}

bool StaticFields::hasClass(std::string_view owner) const {
    for (auto& e : entries_)
        if (e.owner == owner) return true;
    return false;
}

}  // namespace engine
