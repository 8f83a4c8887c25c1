#pragma once
// Picture: what sprites and textures share, a PNG file whose size is read at load (the
// window build decodes the pixels from path()).
#include "platform/scene/Asset.h"
#include "platform/scene/Math.h"

namespace engine {

class Picture : public Asset {
public:
    /// Pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    Vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

protected:
    Picture(int width, int height) : width_(width), height_(height) {}

private:
    int width_;
    int height_;
};

}  // namespace engine
