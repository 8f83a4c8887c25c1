/*
 * Registers the font asset kind: the "fonts" folder, the two accepted extensions and a loader. The
 * loader reads only the first four bytes and compares them with known font signatures, so a wrong
 * file is refused at load. The Font it returns is empty: neither the path nor the bytes are kept
 * in it.
 */
#include "platform/ui/Font.h"

#include <cstring>
#include <fstream>

namespace engine {

const AssetKind* Font::assetKind() {
    static const AssetKind kind{"font", "fonts", {".ttf", ".otf"}, [](const std::string& path, std::string& error) {
                                    std::ifstream in(path, std::ios::binary);
                                    char tag[4] = {};
                                    in.read(tag, 4);
                                    static const char kTrueType[4] = {0, 1, 0, 0};
                                    // gcount must be checked first: a shorter file leaves zeros in
                                    // the rest of tag.
                                    bool ok = in.gcount() == 4 && (std::memcmp(tag, kTrueType, 4) == 0 ||
                                                                   std::memcmp(tag, "OTTO", 4) == 0 ||
                                                                   std::memcmp(tag, "true", 4) == 0);
                                    if (!ok) {
                                        error = in ? "not a TrueType or OpenType font" : "cannot read file";
                                        return std::unique_ptr<Asset>();
                                    }
                                    return std::unique_ptr<Asset>(std::make_unique<Font>());
                                }};
    return &kind;
}

}  // namespace engine
