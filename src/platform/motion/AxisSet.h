#pragma once
// A set of the three axes X, Y, Z: which rotation or position axes a tween may change or
// must leave alone. A reflected record, so components can expose it in scene files as
// { "x": true, "z": true }.
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

namespace engine {

struct AxisSet {
    GHOSTLINE_RECORD(AxisSet)

    bool x = false;
    bool y = false;
    bool z = false;

    static constexpr AxisSet none() { return {}; }
    static constexpr AxisSet all() { return {true, true, true}; }
    static constexpr AxisSet only(bool ax, bool ay, bool az) {
        AxisSet s;
        s.x = ax;
        s.y = ay;
        s.z = az;
        return s;
    }
    static constexpr AxisSet X() { return only(true, false, false); }
    static constexpr AxisSet Y() { return only(false, true, false); }
    static constexpr AxisSet Z() { return only(false, false, true); }

    bool any() const { return x || y || z; }
    bool allSet() const { return x && y && z; }
    bool has(int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

    /// `from` with the components named by this set replaced by those of `with`.
    Vec3 replace(Vec3 from, Vec3 with) const {
        return {x ? with.x : from.x, y ? with.y : from.y, z ? with.z : from.z};
    }
    friend bool operator==(const AxisSet&, const AxisSet&) = default;
};

}  // namespace engine
