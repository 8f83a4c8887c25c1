#pragma once
// Font: a TrueType or OpenType file in assets/fonts/. Texts without a font use the
// window build's default face.
#include "platform/scene/Asset.h"

namespace engine {

class Font final : public Asset {
public:
    static const AssetKind* assetKind();
};

}  // namespace engine
