#pragma once
// The load-time check of a list that must hold one entry per level, weapon or dot.
#include <cstddef>
#include <string>

namespace game {

/// "" when the list fits, else "field: needs N entries, got M" (or "at least N"). An
/// empty list is one the scene left out, skipped like an empty reference.
std::string checkCount(const char* field, size_t count, size_t wanted, bool atLeast = false);

}  // namespace game
