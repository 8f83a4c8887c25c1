#pragma once
// Which clock an Animation or Animator advances by.
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace engine {

enum class AnimationUpdateMode : int32_t {
    Normal = 0,          ///< each frame, by scaled game time (time scale 0 holds it)
    AnimatePhysics = 1,  ///< each fixed step, in step with physics
    UnscaledTime = 2,    ///< each frame, by real time
};
GHOSTLINE_ENUM(AnimationUpdateMode, {"normal", 0}, {"animatePhysics", 1}, {"unscaledTime", 2})

}  // namespace engine
