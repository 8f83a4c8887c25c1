/*
 * Finds assets by kind and name, loading a file on first request and handing back the same pointer
 * after that. find() and add() share one table, keyed by the address of the AssetKind and then by
 * name, so a kind must be one lasting object. The table owns the assets and no method here erases
 * them, so raw pointers to them stay usable.
 */
#include "platform/scene/AssetRegistry.h"

#include <cstdlib>
#include <algorithm>
#include <filesystem>

#ifndef GHOSTLINE_DEFAULT_ASSETS
#define GHOSTLINE_DEFAULT_ASSETS "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

AssetRegistry& AssetRegistry::instance() {
    static AssetRegistry r;
    return r;
}

AssetRegistry::AssetRegistry() {
    const char* env = std::getenv("GHOSTLINE_ASSETS");
    // A variable set to an empty string counts as unset.
    root_ = env && *env ? env : GHOSTLINE_DEFAULT_ASSETS;
}

// Affects later file lookups only; assets already in the table stay.
void AssetRegistry::setRoot(std::string root) { root_ = std::move(root); }

bool AssetRegistry::checkRoot(std::string& error) const {
    std::error_code ec;
    if (fs::is_directory(root_, ec)) return true;
    error = "no assets folder at '" + root_ + "'" + (fs::exists(root_, ec) ? " (it is not a folder)" : "") +
            ": give one with --assets DIR or $GHOSTLINE_ASSETS";
    return false;
}

const Asset* AssetRegistry::find(const AssetKind& kind, std::string_view name, std::string* error) {
    auto& byName = assets_[&kind];
    auto it = byName.find(name);
    if (it != byName.end()) return it->second.get();
    // Comes after the table lookup, so an asset registered through add() can be found under a name
    // refused here.
    if (name.empty() || name.find("..") != std::string_view::npos) {
        if (error) *error = "bad " + kind.name + " name '" + std::string(name) + "'";
        return nullptr;
    }
    for (const std::string& ext : kind.extensions) {
        fs::path p = fs::path(root_) / kind.folder / (std::string(name) + ext);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) continue;
        std::string loadError;
        std::unique_ptr<Asset> a = kind.load ? kind.load(p.string(), loadError) : nullptr;
        // The first extension with a file decides: a failed load ends the search, and nothing is
        // cached, so the next request tries again.
        if (!a) {
            if (error) *error = "cannot load " + kind.name + " '" + p.string() + "': " + loadError;
            return nullptr;
        }
        a->name_ = std::string(name);
        a->path_ = p.string();
        const Asset* raw = a.get();
        byName[std::string(name)] = std::move(a);
        return raw;
    }
    if (error) *error = "unknown " + kind.name + " '" + std::string(name) + "' (no file in " +
                        (fs::path(root_) / kind.folder).string() + ")";
    return nullptr;
}

const Asset* AssetRegistry::add(const AssetKind& kind, std::string name, std::unique_ptr<Asset> asset) {
    auto& byName = assets_[&kind];
    auto it = byName.find(name);
    // The asset passed in is destroyed on this return, so callers must go on with the returned
    // pointer.
    if (it != byName.end()) return it->second.get();
    asset->name_ = name;
    const Asset* raw = asset.get();
    byName[std::move(name)] = std::move(asset);
    return raw;
}

std::vector<std::string> AssetRegistry::list(const AssetKind& kind) const {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error code given, a folder that cannot be opened yields an empty list instead of a
    // throw.
    for (auto& e : fs::directory_iterator(fs::path(root_) / kind.folder, ec)) {
        for (const std::string& ext : kind.extensions)
            if (e.path().extension() == ext) out.push_back(e.path().stem().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
