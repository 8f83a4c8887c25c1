#include "app/FillGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace app {
namespace {

float fanArea(const FillPoint* p, int n) {
    float a = 0;
    for (int i = 1; i + 1 < n; ++i)
        a += ((p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i + 1].x - p[0].x) * (p[i].y - p[0].y)) / 2;
    return std::abs(a);
}

bool inside(const FillPoint* p, int n, float x, float y) {
    // A point is shown when it lies in one of the fan's triangles.
    for (int i = 1; i + 1 < n; ++i) {
        auto side = [&](FillPoint a, FillPoint b) { return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x); };
        float s1 = side(p[0], p[i]), s2 = side(p[i], p[i + 1]), s3 = side(p[i + 1], p[0]);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
    }
    return false;
}

TEST(FillGeometry, RadialFillsCoverTheirShareOfASquare) {
    // On a square about its centre (radial360) or a corner (radial90) equal angles cover
    // equal areas at these amounts by symmetry.
    struct Case {
        FillKind kind;
        float amount;
        float share;
    };
    const Case cases[] = {
        {FillKind::Radial360, 1, 1},     {FillKind::Radial360, 0.5f, 0.5f}, {FillKind::Radial360, 0.25f, 0.25f},
        {FillKind::Radial360, 0.125f, 0.125f}, {FillKind::Radial360, 0.75f, 0.75f}, {FillKind::Radial90, 0.5f, 0.5f},
        {FillKind::Radial90, 1, 1},      {FillKind::Radial180, 0.5f, 0.5f}, {FillKind::Radial180, 1, 1},
    };
    for (const Case& c : cases)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                FillPoint p[FillGeometry::kMaxPoints];
                int n = FillGeometry::radial(c.kind, origin, cw, c.amount, 0, 0, 2, 2, p);
                EXPECT_NEAR(fanArea(p, n), 4 * c.share, 1e-3)
                    << "kind " << int(c.kind) << " amount " << c.amount << " origin " << origin << " cw " << cw;
            }
    FillPoint p[FillGeometry::kMaxPoints];
    EXPECT_EQ(FillGeometry::radial(FillKind::Radial360, 0, true, 0, 0, 0, 2, 2, p), 0);
}

TEST(FillGeometry, SweepsStartAtTheOriginAndTurnTheRightWay) {
    FillPoint p[FillGeometry::kMaxPoints];
    // A quarter from the bottom, clockwise on screen (y up): the bottom-left quadrant.
    int n = FillGeometry::radial(FillKind::Radial360, 0, true, 0.25f, 0, 0, 2, 2, p);
    EXPECT_TRUE(inside(p, n, 0.5f, 0.5f));
    EXPECT_FALSE(inside(p, n, 1.5f, 0.5f));
    EXPECT_FALSE(inside(p, n, 0.5f, 1.5f));
    // Counter-clockwise from the bottom: the bottom-right quadrant.
    n = FillGeometry::radial(FillKind::Radial360, 0, false, 0.25f, 0, 0, 2, 2, p);
    EXPECT_TRUE(inside(p, n, 1.5f, 0.5f));
    EXPECT_FALSE(inside(p, n, 0.5f, 0.5f));
    // Radial90 about the bottom-left corner, clockwise: from the left edge towards the bottom.
    n = FillGeometry::radial(FillKind::Radial90, 0, true, 0.5f, 0, 0, 2, 2, p);
    EXPECT_TRUE(inside(p, n, 0.2f, 1.8f));
    EXPECT_FALSE(inside(p, n, 1.8f, 0.2f));
    // Radial180 about the bottom edge, clockwise: from the left.
    n = FillGeometry::radial(FillKind::Radial180, 0, true, 0.5f, 0, 0, 2, 2, p);
    EXPECT_TRUE(inside(p, n, 0.3f, 0.5f));
    EXPECT_FALSE(inside(p, n, 1.7f, 0.5f));
}

TEST(FillGeometry, StraightFillsCutFromTheirOrigin) {
    struct Case {
        FillKind kind;
        int origin;
        float x0, y0, x1, y1;
    };
    const Case cases[] = {
        {FillKind::Horizontal, 0, 0, 0, 25, 10},
        {FillKind::Horizontal, 1, 75, 0, 100, 10},
        {FillKind::Vertical, 0, 0, 0, 100, 2.5f},
        {FillKind::Vertical, 1, 0, 7.5f, 100, 10},
    };
    for (const Case& c : cases) {
        float x0 = 0, y0 = 0, x1 = 100, y1 = 10;
        FillGeometry::straight(c.kind, c.origin, 0.25f, x0, y0, x1, y1);
        EXPECT_FLOAT_EQ(x0, c.x0);
        EXPECT_FLOAT_EQ(y0, c.y0);
        EXPECT_FLOAT_EQ(x1, c.x1);
        EXPECT_FLOAT_EQ(y1, c.y1);
    }
    float x0 = 0, y0 = 0, x1 = 100, y1 = 10;
    FillGeometry::straight(FillKind::Horizontal, 0, 3, x0, y0, x1, y1);
    EXPECT_FLOAT_EQ(x1, 100) << "amounts clamp to 1";
}

}  // namespace
}  // namespace app
