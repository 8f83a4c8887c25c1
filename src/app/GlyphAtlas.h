#pragma once
// One font at one pixel size, baked with stb_truetype into a single-channel atlas
// (printable ASCII and Latin-1). Baking costs a few milliseconds: do it once per size,
// never per frame. Metrics are in pixels with y growing downwards from the baseline.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One glyph placed on screen: pixel rectangle (y down) and atlas coordinates (0..1).
struct GlyphQuad {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
};

class GlyphAtlas {
public:
    /// Bakes `fontFile` (a TrueType file's bytes; must outlive the call only) at
    /// `pixelHeight` (ascent to descent). False with `error` when the font is unreadable.
    bool bake(const std::vector<unsigned char>& fontFile, float pixelHeight, std::string& error);

    float pixelHeight() const { return pixelHeight_; }
    float ascent() const { return ascent_; }    ///< pixels above the baseline (positive)
    float descent() const { return descent_; }  ///< pixels below the baseline (positive)
    float lineHeight() const { return lineHeight_; }

    int width() const { return width_; }
    int height() const { return height_; }
    /// Coverage, one byte a pixel, rows top to bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    /// Horizontal advance of one character in pixels (unknown ones advance like '?').
    float advance(uint32_t codepoint) const;
    /// Places `codepoint` with its origin at (penX, baseline) and moves penX on.
    /// False for characters with nothing to draw (space); penX still moves.
    bool place(uint32_t codepoint, float& penX, float baseline, GlyphQuad& out) const;
    /// Width in pixels of one line of UTF-8 text.
    float measure(std::string_view utf8) const;

    /// Next code point of UTF-8 `text` from `pos` (moved past it); malformed bytes read as '?'.
    static uint32_t decodeUtf8(std::string_view text, size_t& pos);

private:
    struct Glyph {
        uint16_t x0, y0, x1, y1;
        float xoff, yoff, xoff2, yoff2, xadvance;
    };
    const Glyph* glyph(uint32_t codepoint) const;

    float pixelHeight_ = 0, ascent_ = 0, descent_ = 0, lineHeight_ = 0;
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    std::vector<Glyph> ascii_;   ///< 32..126
    std::vector<Glyph> latin1_;  ///< 160..255
};

}  // namespace app
