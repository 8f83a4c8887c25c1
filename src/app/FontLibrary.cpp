/*
 * Turns one font file into glyph atlases and places text as textured quads. The bytes read by
 * open() stay in memory, because face() bakes another atlas from them whenever a new pixel size is
 * asked for, so open() has to succeed first. Measuring and drawing share nextLine(), which keeps
 * their line breaks the same for equal size, width and wrap. Measuring needs only the atlas, while
 * drawing also uploads it as a texture the first time.
 */
#include "app/FontLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace app {

bool FontLibrary::open(const std::string& path, std::string& error) {
    // Opening at the end makes tellg() give the file's size; an empty file is then refused along
    // with a failed read.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot open the font file";
        return false;
    }
    // One read of the whole file (a stream iterator reads it a byte at a time: milliseconds
    // of the start-up for a 750 kB face).
    const std::streamoff size = in.tellg();
    file_.resize(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (size <= 0 || !in.read(reinterpret_cast<char*>(file_.data()), size)) {
        error = path + ": cannot read the font file";
        file_.clear();
        return false;
    }
    // A throwaway bake at 8 pixels shows that the bytes are a usable font before any face depends
    // on them.
    GlyphAtlas probe;
    if (!probe.bake(file_, 8, error)) {
        error = path + ": " + error;
        file_.clear();
        return false;
    }
    path_ = path;
    return true;
}

FontLibrary::Face* FontLibrary::face(float pixelSize) {
    int px = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
    // Sizes are compared after rounding, so 13.6 and 14.2 share the 14 pixel face. Faces are held
    // by pointer, so one handed out earlier stays valid when the vector grows.
    for (auto& [size, f] : faces_)
        if (size == px) return f.get();
    auto f = std::make_unique<Face>();
    std::string error;
    // A size that fails to bake falls back to the first face baked, and is tried again on the next
    // call because nothing is stored for it.
    if (!f->atlas.bake(file_, static_cast<float>(px), error)) return faces_.empty() ? nullptr : faces_.front().second.get();
    faces_.emplace_back(px, std::move(f));
    return faces_.back().second.get();
}

FontLibrary::Line FontLibrary::nextLine(const GlyphAtlas& atlas, std::string_view text, size_t& pos, float maxWidth,
                                        bool wrap) {
    const size_t begin = pos;
    float width = 0;
    size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0;
    while (pos < text.size()) {
        if (text[pos] == '\n') {
            Line l{begin, pos, width};
            ++pos;
            return l;
        }
        size_t at = pos;
        uint32_t cp = GlyphAtlas::decodeUtf8(text, pos);
        float adv = atlas.advance(cp);
        if (cp == ' ') {
            lastSpace = at;
            // The width before the space is kept, so a line broken here is aligned without its
            // trailing blank. With advances of 10 and a limit of 35, "ab cd" overflows at 'c' and
            // yields "ab", width 20, with pos on 'c'.
            widthAtSpace = width;
        } else if (wrap && width + adv > maxWidth && at > begin) {
            if (lastSpace != std::string_view::npos) {
                pos = lastSpace + 1;
                return {begin, lastSpace, widthAtSpace};
            }
            pos = at;  // one word wider than the box: break inside it
            return {begin, at, width};
        }
        width += adv;
    }
    return {begin, pos, width};
}

int FontLibrary::measure(std::string_view text, float pixelSize, float maxWidth, bool wrap, float& width,
                         float& height) {
    width = height = 0;
    const Face* f = face(pixelSize);
    if (!f) return 0;
    int lines = 0;
    // Empty text still counts as one line, and a final '\n' adds none.
    for (size_t pos = 0; pos < text.size() || lines == 0;) {
        Line l = nextLine(f->atlas, text, pos, maxWidth, wrap);
        width = std::max(width, l.width);
        ++lines;
        if (pos >= text.size()) break;
    }
    height = f->atlas.lineHeight() * static_cast<float>(lines);
    return lines;
}

void FontLibrary::drawText(UiBatch& batch, std::string_view text, const PixelRect& rect, const TextStyle& style) {
    if (text.empty() || style.color.a <= 0) return;
    Face* f = face(style.pixelSize);
    if (!f) return;
    if (!f->texture) f->texture.createCoverage(f->atlas.width(), f->atlas.height(), f->atlas.pixels().data());
    const GlyphAtlas& atlas = f->atlas;
    const float boxWidth = rect.x1 - rect.x0;
    const float lineHeight = atlas.lineHeight() * style.lineSpacing;
    // First pass counts the lines for vertical alignment; the second places the glyphs.
    int lines = 0;
    for (size_t pos = 0; pos < text.size();) {
        nextLine(atlas, text, pos, boxWidth, style.wrap);
        ++lines;
    }
    // The enum runs row by row in threes: LowerCenter is 7, giving column 1 and row 2.
    const int column = static_cast<int>(style.align) % 3;
    const int row = static_cast<int>(style.align) / 3;
    // Line spacing applies only between baselines, so a single line is centred by its ascent and
    // descent alone.
    const float blockHeight = static_cast<float>(lines - 1) * lineHeight + atlas.ascent() + atlas.descent();
    float top = rect.y0;
    if (row == 1) top = (rect.y0 + rect.y1 - blockHeight) / 2;
    if (row == 2) top = rect.y1 - blockHeight;
    float baseline = std::round(top + atlas.ascent());
    for (size_t pos = 0; pos < text.size();) {
        Line l = nextLine(atlas, text, pos, boxWidth, style.wrap);
        float x = rect.x0;
        if (column == 1) x = (rect.x0 + rect.x1 - l.width) / 2;
        if (column == 2) x = rect.x1 - l.width;
        x = std::round(x);
        GlyphQuad q;
        for (size_t i = l.begin; i < l.end;) {
            uint32_t cp = GlyphAtlas::decodeUtf8(text, i);
            if (atlas.place(cp, x, baseline, q))
                batch.image({q.x0, q.y0, q.x1, q.y1}, {q.s0, q.t0, q.s1, q.t1}, style.color, f->texture.id(),
                            UiSampling::Coverage);
        }
        baseline += lineHeight;
    }
}

}  // namespace app
