#pragma once
// Texture: a picture used by materials and raw images, a PNG file in assets/textures/, or
// one made in memory (the pictures packed into a model file).
#include "platform/render/Picture.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture final : public Picture {
public:
    static const AssetKind* assetKind();
    Texture(int width, int height) : Picture(width, height) {}
    /// A picture in memory: `rgba` holds width x height x 4 bytes, rows top first.
    Texture(int width, int height, std::vector<uint8_t> rgba) : Picture(width, height), pixels_(std::move(rgba)) {}

    /// The pixels of a picture made in memory; empty for a file (decoded from path()).
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<uint8_t> pixels_;
};

}  // namespace engine
