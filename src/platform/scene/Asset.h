#pragma once
// Assets: pictures, sounds, prefabs and other data that scene files name. Every asset type
// has one AssetKind (its folder under assets/ and how to load a file); scene fields hold
// AssetRef<T>, resolved by name when the scene loads, so an unknown name is a load error
// rather than a failure later in play.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    /// File it was loaded from ("" for assets made in code).
    const std::string& path() const { return path_; }

private:
    friend class AssetRegistry;
    std::string name_;
    std::string path_;
};

struct AssetKind {
    std::string name;                     ///< "sprite", "audio clip", "prefab", ...
    std::string folder;                   ///< below the asset root: "sprites"
    std::vector<std::string> extensions;  ///< tried in order: {".png"}
    /// Loads one file; on failure returns nullptr and sets `error`.
    std::function<std::unique_ptr<Asset>(const std::string& path, std::string& error)> load;
};

/// A reference to an asset of type T (T has `static const AssetKind* assetKind()`).
/// Assets live as long as the process, so the pointer never dangles.
template <class T>
class AssetRef {
public:
    using AssetType = T;
    static constexpr bool isAssetRef = true;

    AssetRef() = default;
    AssetRef(const T* a) : asset_(a) {}
    const T* get() const { return static_cast<const T*>(asset_); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *get(); }
    explicit operator bool() const { return asset_ != nullptr; }
    friend bool operator==(const AssetRef&, const AssetRef&) = default;

private:
    // Stored as the base pointer so the scene loader can set any AssetRef the same way.
    const Asset* asset_ = nullptr;
};

}  // namespace engine
