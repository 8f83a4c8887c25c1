#pragma once
// Sprite: a picture shown by user-interface images, a PNG file in assets/sprites/.
#include "platform/render/Picture.h"

namespace engine {

class Sprite final : public Picture {
public:
    static const AssetKind* assetKind();
    Sprite(int width, int height) : Picture(width, height) {}
};

}  // namespace engine
