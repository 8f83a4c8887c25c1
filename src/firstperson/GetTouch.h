#pragma once
// GetTouch: the movement of the first moving finger, scaled by `smoothness`.
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace game {

class GetTouch : public engine::Component {
    GHOSTLINE_COMPONENT(GetTouch, engine::Component)
public:
    engine::Vec2 touchData{0};  ///< the last value returned
    float smoothness = 1;       ///< scale of the finger movement

    /// The movement since the last frame (screen pixels) of the first touch in the
    /// "moved" phase, times smoothness, also kept in touchData; (0, 0) when no touch moved
    /// (touchData then stays).
    engine::Vec2 right();
};

}  // namespace game
