/*
 * Keeps one table of 32 layer names, built on first use, and turns names into indices or bit masks
 * by searching it from layer 0 up. define writes the same table, so later look-ups see its names.
 */
#include "platform/scene/Layers.h"

#include <array>

namespace engine::Layers {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

const std::string& nameOf(int32_t layer) {
    static const std::string none;
    return layer >= 0 && layer < 32 ? names()[static_cast<size_t>(layer)] : none;
}

int32_t fromName(std::string_view name) {
    // Unnamed layers hold empty strings, so without the empty check "" would match the first gap.
    for (int32_t i = 0; i < 32; ++i)
        if (!name.empty() && names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

void define(int32_t layer, std::string name) {
    if (layer >= 0 && layer < 32) names()[static_cast<size_t>(layer)] = std::move(name);
}

uint32_t mask(std::initializer_list<std::string_view> list) {
    uint32_t m = 0;
    // "Default" and "UI" give 1 | 32 = 33.
    for (auto n : list)
        if (int32_t l = fromName(n); l >= 0) m |= 1u << l;
    return m;
}

}  // namespace engine::Layers
