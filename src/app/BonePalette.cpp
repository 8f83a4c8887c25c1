/*
 * Packs joint matrices into a float texture, one row for each add call, so that a shader can fetch
 * them. Callers first add their matrices and keep the returned row numbers, then upload once, then
 * bind the texture to a unit.
 */
#include "app/BonePalette.h"

#include "app/Gl.h"

#include <algorithm>

namespace app {

namespace {
// Each joint takes three RGBA texels, which is 12 floats.
constexpr size_t kRowFloats = BonePalette::kJointsPerRow * 3 * 4;
}

BonePalette::~BonePalette() {
    if (texture_) glDeleteTextures(1, &texture_);
}

uint32_t BonePalette::add(const engine::Mat4* matrices, size_t count) {
    const uint32_t row = rows_++;
    if (texels_.size() < rows_ * kRowFloats) texels_.resize(rows_ * kRowFloats);
    // Taken after the resize, which may move the storage.
    float* out = texels_.data() + row * kRowFloats;
    // Joints beyond the row's width are dropped, as they would spill into the next row.
    count = std::min(count, static_cast<size_t>(kJointsPerRow));
    for (size_t j = 0; j < count; ++j) {
        const engine::Mat4& m = matrices[j];
        // Matrices are indexed column first, so each texel gets one matrix row; the fourth row is
        // left out.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) *out++ = m[c][r];
    }
    return row;
}

void BonePalette::upload() {
    if (rows_ == 0) return;
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Float textures are not filterable on OpenGL ES 3.0: fetched texel by texel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (rows_ > textureRows_) {
        // Grows in steps of a power of two so a crowd coming into view re-creates it rarely.
        textureRows_ = std::max<uint32_t>(16, textureRows_);
        while (textureRows_ < rows_) textureRows_ *= 2;
        // Allocates without data, for example 32 rows when 17 are needed; the call below then
        // fills the rows in use.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kJointsPerRow * 3, static_cast<GLsizei>(textureRows_), 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kJointsPerRow * 3, static_cast<GLsizei>(rows_), GL_RGBA, GL_FLOAT,
                    texels_.data());
}

void BonePalette::bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Makes unit 0 active again, so later texture binds do not land on `unit`.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace app
