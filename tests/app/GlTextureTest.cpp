// The mipmap levels made on the CPU: sizes as OpenGL's, each pixel the rounded mean of
// its block, no reads past the source's edge (an odd row or column, a side of one).
#include "app/GlTexture.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

/// A grey picture, one channel value a pixel repeated into R, G, B and A.
std::vector<uint8_t> grey(std::initializer_list<uint8_t> values) {
    std::vector<uint8_t> out;
    for (uint8_t v : values) out.insert(out.end(), {v, v, v, v});
    return out;
}

TEST(GlTexture, EachLevelHalvesThePictureByMeansOfItsBlocks) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<uint8_t> source;
        int nextWidth, nextHeight;
        std::vector<uint8_t> next;
    };
    const Case cases[] = {
        {"2 x 2, mean rounded", 2, 2, grey({0, 1, 1, 1}), 1, 1, grey({1})},
        {"4 x 2 into two blocks", 4, 2, grey({0, 0, 100, 200, 0, 0, 100, 200}), 2, 1, grey({0, 150})},
        {"odd column left out", 3, 2, grey({10, 30, 255, 10, 30, 255}), 1, 1, grey({20})},
        {"one row", 4, 1, grey({0, 40, 80, 120}), 2, 1, grey({20, 100})},
        {"one column", 1, 3, grey({8, 16, 255}), 1, 1, grey({12})},
        {"one pixel stays", 1, 1, grey({77}), 1, 1, grey({77})},
    };
    std::vector<uint8_t> out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        halveRgba(c.source.data(), c.width, c.height, out);
        EXPECT_EQ(out, c.next);
        EXPECT_EQ(out.size(), static_cast<size_t>(c.nextWidth * c.nextHeight * 4));
    }
}

TEST(GlTexture, ChannelsAreAveragedApart) {
    const std::vector<uint8_t> src{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0};  // 2 x 2
    std::vector<uint8_t> out;
    halveRgba(src.data(), 2, 2, out);
    EXPECT_EQ(out, (std::vector<uint8_t>{64, 64, 64, 128}));
}

}  // namespace
}  // namespace app
