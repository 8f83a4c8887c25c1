#pragma once
// GPU copies of picture assets (textures of materials, sprites of UI images), decoded
// from the asset's file on first use and kept for the run. A picture that cannot be
// decoded is reported once and drawn as plain white, so a broken file never stops a frame.
#include "app/GlTexture.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {
class Asset;
}

namespace app {

class TextureCache {
public:
    /// `report` receives one line per picture that cannot be read.
    using Reporter = std::function<void(const std::string&)>;
    void setReporter(Reporter r) { report_ = std::move(r); }

    /// The GL texture name for a picture asset; `fallback` (white) for nullptr or a broken file.
    uint32_t get(const engine::Asset* asset, uint32_t fallback);
    size_t size() const { return textures_.size(); }

private:
    std::unordered_map<const engine::Asset*, std::unique_ptr<GlTexture>> textures_;
    Reporter report_;
};

}  // namespace app
