/*
 * Describes sprites to the asset registry through one static kind, whose address keys its table.
 */
#include "platform/render/Sprite.h"

#include "platform/render/PngHeader.h"

namespace engine {

const AssetKind* Sprite::assetKind() {
    static const AssetKind kind{"sprite", "sprites", {".png"}, &loadPicture<Sprite>};
    return &kind;
}

}  // namespace engine
