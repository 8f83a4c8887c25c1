#pragma once
// Texture: a picture used by materials and raw images, a PNG file in assets/textures/.
// Only the size is read at load; the window build decodes the pixels from path().
#include "platform/scene/Asset.h"

namespace engine {

class Texture final : public Asset {
public:
    static const AssetKind* assetKind();
    Texture(int width, int height) : width_(width), height_(height) {}
    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace engine
