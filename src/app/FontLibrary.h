#pragma once
// The UI font (DejaVu Sans) with one glyph atlas per pixel size, baked on first use of a
// size and kept for the run, and text layout into a UiBatch: lines split at '\n' and,
// when asked, wrapped at spaces to the rectangle's width; nine-way alignment.
#include "app/GlTexture.h"
#include "app/GlyphAtlas.h"
#include "app/UiBatch.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class TextAlign : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float pixelSize = 14;  ///< ascent to descent, in window pixels
    UiColor color{};
    TextAlign align = TextAlign::UpperLeft;
    bool wrap = true;      ///< break lines at spaces to fit the rectangle's width
    float lineSpacing = 1; ///< multiple of the font's line height
};

class FontLibrary {
public:
    /// The system DejaVu Sans (fonts-dejavu-core).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// Reads the font file; false with `error` naming it when it is missing or not a font.
    bool open(const std::string& path, std::string& error);

    struct Face {
        GlyphAtlas atlas;
        GlTexture texture;  ///< uploaded on the first draw
    };
    /// The face for a pixel size (rounded to whole pixels, 4..256), baked on first use.
    /// Never null once open() succeeded.
    Face* face(float pixelSize);

    /// Lays `text` out inside `rect` and queues its glyphs. Needs a current GL context.
    void drawText(UiBatch& batch, std::string_view text, const PixelRect& rect, const TextStyle& style);
    /// Size of the laid-out text block in pixels (width of the widest line, lines times
    /// the line height) and its number of lines.
    int measure(std::string_view text, float pixelSize, float maxWidth, bool wrap, float& width, float& height);

    size_t bakedSizes() const { return faces_.size(); }

private:
    struct Line {
        size_t begin, end;  ///< byte range without the break
        float width;
    };
    /// The line that starts at `pos`; moves `pos` past it and its break.
    static Line nextLine(const GlyphAtlas& atlas, std::string_view text, size_t& pos, float maxWidth, bool wrap);

    std::vector<unsigned char> file_;
    std::string path_;
    std::vector<std::pair<int, std::unique_ptr<Face>>> faces_;
};

}  // namespace app
