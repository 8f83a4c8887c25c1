#include "app/GlTexture.h"

#include "app/Gl.h"
#include <stb_image.h>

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

void GlTexture::upload(int width, int height, int internalFormat, int format, const uint8_t* pixels, bool mipmaps,
                       int filter, int wrap) {
    release();
    width_ = width;
    height_ = height;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, static_cast<GLenum>(format), GL_UNSIGNED_BYTE,
                 pixels);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTexture::createRgba(int width, int height, const uint8_t* rgba, TextureFilter filter) {
    const bool linear = filter == TextureFilter::Linear;
    upload(width, height, GL_RGBA8, GL_RGBA, rgba, linear, linear ? GL_LINEAR : GL_NEAREST, GL_REPEAT);
}

void GlTexture::createR8(int width, int height, const uint8_t* pixels) {
    upload(width, height, GL_R8, GL_RED, pixels, false, GL_LINEAR, GL_CLAMP_TO_EDGE);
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
