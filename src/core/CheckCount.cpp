/*
 * Turns a list's length into an error text, or into an empty string when acceptable.
 */
#include "core/CheckCount.h"

namespace game {

std::string checkCount(const char* field, size_t count, size_t wanted, bool atLeast) {
    // With 10 wanted, 12 passes only under atLeast, while 0 passes either way.
    if (count == 0 || (atLeast ? count >= wanted : count == wanted)) return "";
    return std::string(field) + ": needs " + (atLeast ? "at least " : "") + std::to_string(wanted) + " entries, got " +
           std::to_string(count);
}

}  // namespace game
