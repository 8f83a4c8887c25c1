/*
 * Describes textures to the asset registry, under a kind separate from that of sprites.
 */
#include "platform/render/Texture.h"

#include "platform/render/PngHeader.h"

namespace engine {

const AssetKind* Texture::assetKind() {
    static const AssetKind kind{"texture", "textures", {".png"}, &loadPicture<Texture>};
    return &kind;
}

}  // namespace engine
