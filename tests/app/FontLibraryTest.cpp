/*
 * Checks font baking, text measuring, wrapping and UTF-8 decoding. The fixture opens the default
 * font before each of its tests, which then ask for a face by size and read metrics from its
 * atlas. The GlyphAtlas tests stand apart from the fixture: they decode bytes directly or feed in
 * data that must be refused with a set message.
 */
#include "app/FontLibrary.h"

#include <gtest/gtest.h>

namespace app {
namespace {

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(fonts.open(FontLibrary::kDefaultFont, error)) << error;
    }
    FontLibrary fonts;
};

TEST_F(FontLibraryTest, BakesEachSizeOnce) {
    FontLibrary::Face* a = fonts.face(20);
    ASSERT_NE(a, nullptr);
    // 20.2 must return the very face made for 20, so near sizes share one atlas. With 32 that
    // leaves two baked sizes.
    EXPECT_EQ(fonts.face(20.2f), a);
    EXPECT_NE(fonts.face(32), a);
    EXPECT_EQ(fonts.bakedSizes(), 2u);
    EXPECT_GT(a->atlas.ascent(), 10.0f);
    EXPECT_GT(a->atlas.lineHeight(), a->atlas.ascent());
    // The atlas holds glyph coverage, not an empty picture.
    size_t inked = 0;
    for (uint8_t p : a->atlas.pixels()) inked += p > 128;
    EXPECT_GT(inked, 500u);
}

TEST_F(FontLibraryTest, MeasuresProportionalText) {
    const GlyphAtlas& atlas = fonts.face(20)->atlas;
    EXPECT_LT(atlas.measure("iiii"), atlas.measure("WWWW"));
    EXPECT_FLOAT_EQ(atlas.measure("ab"), atlas.advance('a') + atlas.advance('b'));
    // Latin-1 letters have their own glyphs; characters beyond fall back to '?'.
    EXPECT_GT(atlas.advance(0xE9), 0.0f);
    EXPECT_FLOAT_EQ(atlas.advance(0x4E2D), atlas.advance('?'));
}

TEST_F(FontLibraryTest, WrapsAtSpacesAndNewlines) {
    float w = 0, h = 0;
    const float line = fonts.face(20)->atlas.lineHeight();
    EXPECT_EQ(fonts.measure("Mission complete", 20, 1000, true, w, h), 1);
    EXPECT_FLOAT_EQ(h, line);
    const float oneLine = w;
    EXPECT_EQ(fonts.measure("Mission complete", 20, oneLine * 0.7f, true, w, h), 2);
    EXPECT_LE(w, oneLine * 0.7f);
    // With wrapping off the width limit must not matter: the same text and width that gave two
    // lines give one.
    EXPECT_EQ(fonts.measure("Mission complete", 20, oneLine * 0.7f, false, w, h), 1);
    // Three newlines make four lines, the empty one between b and c included.
    EXPECT_EQ(fonts.measure("a\nb\n\nc", 20, 1000, true, w, h), 4);
    // A single word wider than the box breaks inside the word rather than overflowing.
    EXPECT_EQ(fonts.measure("WWWWWWWW", 20, fonts.face(20)->atlas.measure("WWW") + 1, true, w, h), 3);
}

TEST(GlyphAtlas, DecodesUtf8AndReplacesMalformedBytes) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        {"Az", {'A', 'z'}},
        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"\xC3", {'?'}},                 // cut short
        {"\xC3(", {'?', '('}},           // bad continuation
        {"\xFF" "a", {'?', 'a'}},        // never valid
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // decodeUtf8 moves pos past what it read, and only that ends the loop, so a malformed byte
        // has to advance it too.
        for (size_t pos = 0; pos < c.text.size();) got.push_back(GlyphAtlas::decodeUtf8(c.text, pos));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

TEST(GlyphAtlas, RejectsWhatIsNotAFont) {
    GlyphAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.bake({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, 20, error));
    EXPECT_EQ(error, "not a TrueType font");
    FontLibrary fonts;
    EXPECT_FALSE(fonts.open("/nonexistent/font.ttf", error));
    EXPECT_EQ(error, "/nonexistent/font.ttf: cannot open the font file");
}

}  // namespace
}  // namespace app
