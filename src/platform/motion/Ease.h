#pragma once
// Easing curves: map a tween's time fraction (0..1) to its progress (0 at the start, 1 at
// the end; Back and Elastic overshoot in between). Ease::OutQuad is the default of every
// tween that is not told otherwise.
#include "platform/scene/Reflection.h"

#include <cstdint>

namespace engine {

enum class Ease : int32_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Scene files name curves as written here ("linear", "outQuad"); an unknown name is a
// load error that lists the valid ones.
GHOSTLINE_ENUM(Ease, {"linear", 0}, {"inSine", 1}, {"outSine", 2}, {"inOutSine", 3}, {"inQuad", 4},
               {"outQuad", 5}, {"inOutQuad", 6}, {"inCubic", 7}, {"outCubic", 8}, {"inOutCubic", 9},
               {"inQuart", 10}, {"outQuart", 11}, {"inOutQuart", 12}, {"inQuint", 13}, {"outQuint", 14},
               {"inOutQuint", 15}, {"inExpo", 16}, {"outExpo", 17}, {"inOutExpo", 18}, {"inCirc", 19},
               {"outCirc", 20}, {"inOutCirc", 21}, {"inBack", 22}, {"outBack", 23}, {"inOutBack", 24},
               {"inElastic", 25}, {"outElastic", 26}, {"inOutElastic", 27}, {"inBounce", 28},
               {"outBounce", 29}, {"inOutBounce", 30})

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at time fraction `t` (clamped to 0..1). Exactly 0 at 0 and 1 at 1.
float evaluateEase(Ease ease, float t);

/// The first time fraction at which `ease` reaches `progress` (0..1), found by bisection;
/// exact for Linear. Curves that overshoot give their first crossing.
float easeTimeAt(Ease ease, float progress);

}  // namespace engine
