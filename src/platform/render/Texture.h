#pragma once
// Texture: a picture used by materials and raw images, a PNG file in assets/textures/.
#include "platform/render/Picture.h"

namespace engine {

class Texture final : public Picture {
public:
    static const AssetKind* assetKind();
    Texture(int width, int height) : Picture(width, height) {}
};

}  // namespace engine
