#pragma once
// Suggestions for a name that matched nothing: the known names closest to it. Scene files
// and scripts share names with the code exactly, odd spellings included ("hintButotn",
// "LevelConstans"), so a designer who writes the natural spelling is told the real one.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Up to three of `known` within a few edits of `name` (letter case ignored), closest
/// first; empty when none is close.
std::vector<std::string> nearestNames(std::string_view name, const std::vector<std::string_view>& known);

/// " (did you mean "A" or "B"?)" for the nearest names, or "" when there are none: to
/// append to an "unknown ..." message.
std::string didYouMean(std::string_view name, const std::vector<std::string_view>& known);

}  // namespace engine
