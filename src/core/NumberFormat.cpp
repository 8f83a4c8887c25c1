#include "core/NumberFormat.h"

#include <charconv>

namespace game {

std::string formatNumber(float value) {
    // Formatting as float (not double) matters: 0.7f printed as a double is 0.699999988.
    char buf[32];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

}  // namespace game
