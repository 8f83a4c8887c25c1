#pragma once
// Names of the 32 object layers. Scene files may give a layer by number or by name.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Layers {

inline constexpr int32_t kDefault = 0;
inline constexpr int32_t kIgnoreRaycast = 2;  ///< left out of the default query mask
inline constexpr int32_t kUI = 5;

/// The layer's name ("" when unnamed).
const std::string& nameOf(int32_t layer);
/// The layer with that name, or -1.
int32_t fromName(std::string_view name);
/// Names a layer (6..31 are free for the game).
void define(int32_t layer, std::string name);
/// Bit mask of the named layers; unknown names are skipped.
uint32_t mask(std::initializer_list<std::string_view> names);

}  // namespace engine::Layers
