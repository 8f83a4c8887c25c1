/*
 * Checks that the camera looking down on a level shows all of it with little border, whatever the
 * shape of level and picture. The height needed is the larger of the half depth and the half width
 * over the aspect.
 */
#include "app/LevelMap.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(LevelMap, FramesTheWholeLevelOnAnyPictureShape) {
    struct Case {
        const char* what;
        engine::Bounds bounds;
        float aspect;
        float halfHeight;  // before the margin
    };
    // For the last row the width needs 20 / 0.5 = 40, far more than the depth's 5. At 16:9 a half
    // width of 20 needs only 11.25, so the depth's 20 decides.
    const Case cases[] = {
        {"a square level on a square picture", {{60, 1, 0}, {20, 1, 20}}, 1, 20},
        {"a square level on a wide picture: its depth decides", {{0, 1, 0}, {20, 1, 20}}, 16.f / 9, 20},
        {"a wide level on a square picture: its width decides", {{0, 1, 0}, {27, 1, 10}}, 1, 27},
        {"a deep level on a tall picture: the width over the aspect", {{0, 1, 0}, {20, 1, 5}}, 0.5f, 40},
    };
    for (const Case& c : cases) {
        const LevelMap::Framing f = LevelMap::frame(c.bounds, c.aspect);
        EXPECT_GE(f.orthographicSize, c.halfHeight) << c.what << ": part of the level is cut off";
        EXPECT_LE(f.orthographicSize, c.halfHeight * 1.1f) << c.what << ": the level is lost in a wide border";
        EXPECT_FLOAT_EQ(f.position.x, c.bounds.center.x) << c.what;
        EXPECT_FLOAT_EQ(f.position.z, c.bounds.center.z) << c.what;
        // The eye is above everything, and the far plane reaches below the floor.
        EXPECT_GT(f.position.y, c.bounds.max().y) << c.what;
        EXPECT_LT(f.position.y - f.farClip, c.bounds.min().y) << c.what << ": the far plane is above the floor";
    }
}

}  // namespace
}  // namespace app
