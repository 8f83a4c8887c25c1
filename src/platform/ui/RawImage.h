#pragma once
// RawImage: shows a texture (not a sprite) through uvRect, the part of the texture
// mapped onto the rect (0..1; the texture repeats beyond, so scrolling strips move y).
#include "platform/render/Rect.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
    GHOSTLINE_COMPONENT(RawImage, Graphic)
public:
    AssetRef<Texture> texture;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
