#pragma once
// DoorType: how a lockpicked door's leaf turns open: `y` about the vertical axis (a
// swinging door), `x` about its horizontal x axis (a hatch).
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace game {

enum class DoorType : int32_t { y = 0, x = 1 };
GHOSTLINE_ENUM(DoorType, {"y", 0}, {"x", 1})

}  // namespace game
