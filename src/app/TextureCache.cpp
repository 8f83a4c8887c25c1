/*
 * Turns a picture asset into a GL texture on its first request, from its pixels in memory if it
 * has them, else from its file, and answers later requests from the map.
 */
#include "app/TextureCache.h"

#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"

namespace app {

uint32_t TextureCache::get(const engine::Asset* asset, uint32_t fallback) {
    if (!asset) return fallback;
    auto it = textures_.find(asset);
    if (it == textures_.end()) {
        auto t = std::make_unique<GlTexture>();
        std::string error;
        const auto* texture = dynamic_cast<const engine::Texture*>(asset);
        if (texture && !texture->pixels().empty()) {
            t->createRgba(texture->width(), texture->height(), texture->pixels().data());
        } else if (asset->path().empty()) {
            error = asset->name() + ": picture made in code has no file to draw from";
        } else if (t->loadFile(asset->path(), error)) {
            error.clear();
        }
        if (!error.empty() && report_) report_(error);
        // Stored even after a failure, so a broken picture is neither decoded nor reported again.
        it = textures_.emplace(asset, std::move(t)).first;
    }
    return it->second->id() ? it->second->id() : fallback;
}

}  // namespace app
