/*
 * Keeps names and values in two parallel arrays whose shared index is the axis id, so both must
 * grow together and an entry must keep its place once its id is handed out.
 */
#include "platform/kits/VirtualAxes.h"

#include <algorithm>

namespace engine {

int32_t VirtualAxes::axisId(std::string_view name) {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int32_t>(i);
    names_.emplace_back(name);
    values_.push_back(0);
    return static_cast<int32_t>(names_.size() - 1);
}

float VirtualAxes::value(int32_t id) const {
    return id >= 0 && static_cast<size_t>(id) < values_.size() ? values_[static_cast<size_t>(id)] : 0.0f;
}

void VirtualAxes::set(int32_t id, float v) {
    // An id outside the table is ignored, just as value reads 0 for it.
    if (id < 0 || static_cast<size_t>(id) >= values_.size()) return;
    values_[static_cast<size_t>(id)] = std::clamp(v, -1.0f, 1.0f);
}

const std::string& VirtualAxes::nameOf(int32_t id) const {
    static const std::string none;
    return id >= 0 && static_cast<size_t>(id) < names_.size() ? names_[static_cast<size_t>(id)] : none;
}

}  // namespace engine
