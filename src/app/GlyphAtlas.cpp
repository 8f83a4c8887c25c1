/*
 * Turns a font file's bytes into one square coverage atlas with stb_truetype and answers text
 * layout questions from it. bake() checks the bytes, picks an atlas size, packs two fixed
 * character ranges and copies the packer's results into the class's own tables. The const methods
 * then only read those tables: place() and advance() go through glyph(), and measure() feeds
 * advance() with what decodeUtf8() reads. Until a bake() has succeeded, glyph() finds nothing, so
 * advances are 0 and place() returns false.
 */
#include "app/GlyphAtlas.h"

#include <stb_truetype.h>

namespace app {

namespace {
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
/// stb_truetype trusts its input: check the signature and that the table directory fits
/// before handing it the bytes.
bool looksLikeFont(const std::vector<unsigned char>& f) {
    // The header is 12 bytes; without this test the reads of f[0] to f[5] could run past the end.
    if (f.size() < 12) return false;
    const uint32_t tag = uint32_t{f[0]} << 24 | uint32_t{f[1]} << 16 | uint32_t{f[2]} << 8 | f[3];
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) return false;
    const size_t tables = size_t{f[4]} << 8 | f[5];
    if (f.size() < 12 + 16 * tables) return false;
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* t = f.data() + 12 + 16 * i;
        const size_t offset = size_t{t[8]} << 24 | size_t{t[9]} << 16 | size_t{t[10]} << 8 | t[11];
        const size_t length = size_t{t[12]} << 24 | size_t{t[13]} << 16 | size_t{t[14]} << 8 | t[15];
        // Testing the offset first keeps the subtraction from wrapping. In a 1000-byte file a
        // table at 900 may be at most 100 bytes long.
        if (offset > f.size() || length > f.size() - offset) return false;
    }
    return true;
}

}  // namespace

bool GlyphAtlas::bake(const std::vector<unsigned char>& fontFile, float pixelHeight, std::string& error) {
    stbtt_fontinfo info;
    if (!looksLikeFont(fontFile) || !stbtt_InitFont(&info, fontFile.data(), 0)) {
        error = "not a TrueType font";
        return false;
    }
    if (pixelHeight < 1 || pixelHeight > 512) {
        error = "font size " + std::to_string(pixelHeight) + " is out of range (1 to 512 pixels)";
        return false;
    }
    // Two-times horizontal oversampling keeps small UI text crisp when it lands between pixels.
    const int over = pixelHeight < 40 ? 2 : 1;
    std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatinCount);
    // Start at the smallest square that holds the glyph boxes (a failed pack has already
    // drawn the glyphs it placed); double it in the rare case they do not pack.
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelHeight);
    long long area = 0;
    for (int range = 0; range < 2; ++range)
        for (int i = 0; i < (range ? kLatinCount : kAsciiCount); ++i) {
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBox(&info, (range ? kLatinFirst : kAsciiFirst) + i, scale * static_cast<float>(over),
                                        scale, &x0, &y0, &x1, &y1);
            // An empty box still counts: with over = 2 a space adds (0 + 2) * (0 + 1) = 2.
            area += static_cast<long long>(x1 - x0 + over) * (y1 - y0 + 1);  // + oversampling filter and padding
        }
    // An area of 20000 is more than 128 * 128 = 16384, so the search starts at 256.
    int first = 128;
    while (first < 4096 && static_cast<long long>(first) * first < area) first *= 2;
    for (int side = first; side <= 4096; side *= 2) {
        std::vector<uint8_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, pixels.data(), side, side, 0, 1, nullptr)) break;
        stbtt_PackSetOversampling(&pc, static_cast<unsigned>(over), 1);
        stbtt_pack_range ranges[2] = {};
        ranges[0].font_size = pixelHeight;
        ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
        ranges[0].num_chars = kAsciiCount;
        ranges[0].chardata_for_range = ascii.data();
        ranges[1].font_size = pixelHeight;
        ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
        ranges[1].num_chars = kLatinCount;
        ranges[1].chardata_for_range = latin.data();
        int ok = stbtt_PackFontRanges(&pc, fontFile.data(), 0, ranges, 2);
        stbtt_PackEnd(&pc);
        if (!ok) continue;
        // Members change only from here on, after the pack has succeeded, so a failed bake()
        // leaves an earlier atlas usable.
        width_ = height_ = side;
        pixels_ = std::move(pixels);
        auto copy = [](const std::vector<stbtt_packedchar>& in, std::vector<Glyph>& out) {
            out.clear();
            for (const stbtt_packedchar& c : in)
                out.push_back({c.x0, c.y0, c.x1, c.y1, c.xoff, c.yoff, c.xoff2, c.yoff2, c.xadvance});
        };
        copy(ascii, ascii_);
        copy(latin, latin1_);
        int a = 0, d = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &gap);
        pixelHeight_ = pixelHeight;
        // The font's descent is normally negative, hence the sign change below. With a = 1900, d =
        // -500, gap = 0 and 24 pixels, scale is 0.01: ascent 19, descent 5, line height 24.
        ascent_ = static_cast<float>(a) * scale;
        descent_ = -static_cast<float>(d) * scale;
        lineHeight_ = static_cast<float>(a - d + gap) * scale;
        return true;
    }
    error = "font size " + std::to_string(pixelHeight) + " does not fit a 4096 x 4096 atlas";
    return false;
}

// Code points outside both ranges share the entry of '?', at index 63 - 32 = 31. The result points
// into the tables, so the next successful bake() invalidates it.
const GlyphAtlas::Glyph* GlyphAtlas::glyph(uint32_t cp) const {
    if (cp >= kAsciiFirst && cp < kAsciiFirst + kAsciiCount && !ascii_.empty()) return &ascii_[cp - kAsciiFirst];
    if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount && !latin1_.empty()) return &latin1_[cp - kLatinFirst];
    if (ascii_.empty()) return nullptr;
    return &ascii_['?' - kAsciiFirst];
}

float GlyphAtlas::advance(uint32_t codepoint) const {
    const Glyph* g = glyph(codepoint);
    return g ? g->xadvance : 0;
}

bool GlyphAtlas::place(uint32_t codepoint, float& penX, float baseline, GlyphQuad& out) const {
    const Glyph* g = glyph(codepoint);
    if (!g) return false;
    float x = penX;
    penX += g->xadvance;
    // The pen has already moved, so a blank character still leaves its gap; `out` stays untouched.
    if (g->x1 == g->x0 || g->y1 == g->y0) return false;
    // Texel positions become fractions of the atlas side: x0 = 64 in a 256 atlas gives 0.25.
    const float iw = 1.0f / static_cast<float>(width_), ih = 1.0f / static_cast<float>(height_);
    out = {x + g->xoff, baseline + g->yoff, x + g->xoff2, baseline + g->yoff2,
           g->x0 * iw,  g->y0 * ih,        g->x1 * iw,    g->y1 * ih};
    return true;
}

// Sums plain advances without kerning. A line break is no special case: it falls outside the
// ranges and adds the width of '?'.
float GlyphAtlas::measure(std::string_view utf8) const {
    float w = 0;
    for (size_t pos = 0; pos < utf8.size();) w += advance(decodeUtf8(utf8, pos));
    return w;
}

// `pos` must be below s.size() on entry. It moves on by at least one byte, which is what ends the
// loop in measure().
uint32_t GlyphAtlas::decodeUtf8(std::string_view s, size_t& pos) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(pos);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Only the one byte is skipped, so reading resumes at the very next one: a three-byte sequence
    // cut off after two bytes gives two '?'.
    if (extra < 0 || pos + static_cast<size_t>(extra) >= s.size()) {
        ++pos;
        return '?';
    }
    if (extra == 0) {
        ++pos;
        return c;
    }
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3 A9
    // starts as 3 and becomes 3 * 64 + 41 = 233.
    uint32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char b = byte(pos + static_cast<size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return '?';
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    pos += static_cast<size_t>(extra) + 1;
    return cp;
}

}  // namespace app
