#pragma once
// Sprite: a picture shown by user-interface images, a PNG file in assets/sprites/.
// Only the size is read at load; the window build decodes the pixels from path().
#include "platform/scene/Asset.h"
#include "platform/scene/Math.h"

namespace engine {

class Sprite final : public Asset {
public:
    static const AssetKind* assetKind();
    Sprite(int width, int height) : width_(width), height_(height) {}
    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

private:
    int width_;
    int height_;
};

}  // namespace engine
