#pragma once
// How a path tween moves and turns its object (see Tweens::path).
#include "platform/motion/AxisSet.h"
#include "platform/motion/Path.h"

namespace engine {

struct PathOptions {
    PathShape shape = PathShape::Curved;
    /// Continue from the last point back to the first.
    bool closed = false;
    /// Points and movement are relative to the object's parent (local position).
    bool local = false;
    /// Turn the object to face along the path while it moves.
    bool orientToPath = false;
    /// How far ahead the object looks while orienting, as a fraction of the path (0..1);
    /// 0 faces along the path's direction at the object.
    float lookAhead = 0;
    /// Rotation axes (Euler angles) that orienting leaves at the values they had when the
    /// tween started (X alone: turn without pitching).
    AxisSet lockRotation;
    /// Position axes that the movement leaves as they are.
    AxisSet lockPosition;
};

}  // namespace engine
