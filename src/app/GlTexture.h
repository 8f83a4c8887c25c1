#pragma once
// A 2D texture on the GPU, always RGBA8 (a format OpenGL ES 3.0 has), font atlases too,
// and all linear ones sampled alike (linear within the nearest level, repeating): a software renderer compiles
// a shader variant per texture format and sampler state it meets, so the UI's glyphs and
// its white texel share one, its pictures (which have smaller levels) another.
#include <cstdint>
#include <string>
#include <vector>

namespace app {

enum class TextureFilter { Linear, Nearest };

/// The next mipmap level of an RGBA8 picture (rows top to bottom): max(1, w / 2) by
/// max(1, h / 2), each pixel the rounded mean of the 2 x 2 block above it (an odd last
/// row or column of the source is left out, as OpenGL sizes its levels), into `out`.
void halveRgba(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out);

class GlTexture {
public:
    GlTexture() = default;
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    GlTexture(GlTexture&& o) noexcept;
    GlTexture& operator=(GlTexture&& o) noexcept;

    /// `rgba`: width x height x 4 bytes, rows top to bottom. Repeats at the edges (texture
    /// scale above 1 tiles) and builds mipmaps for linear filtering.
    void createRgba(int width, int height, const uint8_t* rgba, TextureFilter filter = TextureFilter::Linear);
    /// One byte a pixel of coverage, stored in all four channels (read as .r or .a), with
    /// the pictures' sampler state and no smaller levels.
    void createCoverage(int width, int height, const uint8_t* coverage);
    /// PNG / JPEG / BMP / TGA through stb_image; false with `error` naming the file.
    bool loadFile(const std::string& path, std::string& error);

    uint32_t id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return id_ != 0; }

private:
    void release();
    void upload(int width, int height, const uint8_t* rgba, bool mipmaps, int filter);
    uint32_t id_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
