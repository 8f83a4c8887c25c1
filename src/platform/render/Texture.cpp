#include "platform/render/Texture.h"

#include "platform/render/PngHeader.h"

namespace engine {

const AssetKind* Texture::assetKind() {
    static const AssetKind kind{"texture", "textures", {".png"}, [](const std::string& path, std::string& error) {
                                    PngSize size;
                                    if (!readPngSize(path, size, error)) return std::unique_ptr<Asset>();
                                    return std::unique_ptr<Asset>(std::make_unique<Texture>(size.width, size.height));
                                }};
    return &kind;
}

}  // namespace engine
