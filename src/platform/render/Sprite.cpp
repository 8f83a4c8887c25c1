#include "platform/render/Sprite.h"

#include "platform/render/PngHeader.h"

namespace engine {

const AssetKind* Sprite::assetKind() {
    static const AssetKind kind{"sprite", "sprites", {".png"}, [](const std::string& path, std::string& error) {
                                    PngSize size;
                                    if (!readPngSize(path, size, error)) return std::unique_ptr<Asset>();
                                    return std::unique_ptr<Asset>(std::make_unique<Sprite>(size.width, size.height));
                                }};
    return &kind;
}

}  // namespace engine
