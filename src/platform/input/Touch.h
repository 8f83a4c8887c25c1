#pragma once
// One finger on the screen.
#include "platform/scene/Math.h"

#include <cstdint>

namespace engine {

enum class TouchPhase : uint8_t {
    Began,       ///< put down in this frame
    Moved,       ///< moved in this frame
    Stationary,  ///< down, not moved in this frame
    Ended,       ///< lifted in this frame (gone next frame)
    Cancelled,   ///< taken away by the system in this frame (gone next frame)
};

struct Touch {
    int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels, origin bottom left.
    Vec2 position{0};
    /// Movement since the previous frame, pixels (0 in the frame it began).
    Vec2 deltaPosition{0};
};

}  // namespace engine
