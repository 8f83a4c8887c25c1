#include "app/GlTexture.h"

#include "app/Gl.h"
#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace app {

GlTexture::~GlTexture() { release(); }

GlTexture::GlTexture(GlTexture&& o) noexcept
    : id_(std::exchange(o.id_, 0)), width_(o.width_), height_(o.height_) {}

GlTexture& GlTexture::operator=(GlTexture&& o) noexcept {
    if (this != &o) {
        release();
        id_ = std::exchange(o.id_, 0);
        width_ = o.width_;
        height_ = o.height_;
    }
    return *this;
}

void GlTexture::release() {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
}

void GlTexture::upload(int width, int height, const uint8_t* rgba, bool mipmaps, int filter) {
    release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    int levels = 1;
    if (mipmaps) {
        // The levels are made here rather than by glGenerateMipmap: a software renderer
        // compiles a shader for that blit on first use, about 100 ms of the first frame.
        thread_local std::vector<uint8_t> halves[2];
        const uint8_t* src = rgba;
        for (int w = width, h = height; w > 1 || h > 1; ++levels) {
            std::vector<uint8_t>& dst = halves[levels % 2];
            halveRgba(src, w, h, dst);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, dst.data());
            src = dst.data();
        }
    }
    // Linear textures are filtered within the nearest level, not blended between two: a
    // software renderer reads half the texels a look-up, and the step between levels hardly
    // shows on the level surfaces' fine-grained pictures. All of them take this one state
    // (their level count set), so the UI's textures share the renderer's shader variants.
    const bool linear = filter == GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

void halveRgba(const uint8_t* rgba, int width, int height, std::vector<uint8_t>& out) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<unsigned>(rgba[(static_cast<size_t>(std::min(y, height - 1)) * static_cast<size_t>(width) +
                                           static_cast<size_t>(std::min(x, width - 1))) * 4 + static_cast<size_t>(c)]);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                // A side of one pixel repeats it: the block is that pixel and its neighbour.
                const int x0 = 2 * x, y0 = 2 * y, x1 = width > 1 ? x0 + 1 : x0, y1 = height > 1 ? y0 + 1 : y0;
                const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
                out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
}

void GlTexture::createRgba(int width, int height, const uint8_t* rgba, TextureFilter filter) {
    const bool linear = filter == TextureFilter::Linear;
    upload(width, height, rgba, linear, linear ? GL_LINEAR : GL_NEAREST);
}

void GlTexture::createCoverage(int width, int height, const uint8_t* coverage) {
    // One level only: glyphs are baked at twice the width they are drawn at, which would
    // sample a smaller level's blend of neighbouring glyphs. The glyph packer leaves the
    // atlas's last column and row empty, so a glyph on the first ones, repeated at the
    // edge, blends with nothing but empty texels.
    thread_local std::vector<uint8_t> rgba;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    rgba.resize(n * 4);
    for (size_t i = 0; i < n; ++i) std::memset(&rgba[i * 4], coverage[i], 4);
    upload(width, height, rgba.data(), false, GL_LINEAR);
}

bool GlTexture::loadFile(const std::string& path, std::string& error) {
    int w = 0, h = 0, n = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        error = path + ": cannot read the picture (" + stbi_failure_reason() + ")";
        return false;
    }
    createRgba(w, h, data);
    stbi_image_free(data);
    return true;
}

}  // namespace app
