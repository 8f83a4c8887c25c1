#include "core/NumberFormat.h"

#include "platform/scene/FloatText.h"

namespace game {

std::string formatNumber(float value) {
    // Formatting as float (not double) matters: 0.7f printed as a double is 0.699999988.
    return engine::shortestFloatText(value);
}

}  // namespace game
