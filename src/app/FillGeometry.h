#pragma once
// The visible part of a filled image: a rectangle cut by a fill amount, either straight
// (horizontal / vertical) or by a sweeping angle about a corner, an edge's middle or the
// centre (radial 90 / 180 / 360). Plain geometry, in any 2D units with y up.
#include <cstdint>

namespace app {

struct FillPoint {
    float x, y;
};

enum class FillKind : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class FillGeometry {
public:
    static constexpr int kMaxPoints = 8;  ///< pivot, two sweep ends and up to four corners, +1

    /// A straight fill: the part of [x0,x1] x [y0,y1] that is shown. Horizontal origin 0
    /// starts at the left, 1 at the right; vertical 0 at the bottom, 1 at the top.
    static void straight(FillKind kind, int32_t origin, float amount, float& x0, float& y0, float& x1, float& y1);

    /// A radial fill as a fan: `out[0]` is the pivot, then the boundary points in sweep
    /// order; returns the number of points (0 when nothing shows). Origins: radial90 the
    /// corner 0 bottom left, 1 top left, 2 top right, 3 bottom right; radial180 the edge
    /// 0 bottom, 1 left, 2 top, 3 right; radial360 where the sweep starts, 0 bottom,
    /// 1 right, 2 top, 3 left.
    static int radial(FillKind kind, int32_t origin, bool clockwise, float amount, float x0, float y0, float x1,
                      float y1, FillPoint out[kMaxPoints]);
};

}  // namespace app
