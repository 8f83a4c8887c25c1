#pragma once
// Process-wide table of loaded assets, by kind and name. Files are found as
// <root>/<kind folder>/<name><extension> and loaded on first use.
#include "platform/scene/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class AssetRegistry {
public:
    static AssetRegistry& instance();

    /// The assets/ folder. Defaults to $GHOSTLINE_ASSETS, else the source tree's assets/.
    void setRoot(std::string root);
    const std::string& root() const { return root_; }
    /// False, with `error` naming the folder, when the root is not an existing folder:
    /// programs check it before anything else, so a wrong path gives one clear message.
    bool checkRoot(std::string& error) const;

    /// The asset, loading it on first use; nullptr and `error` set when there is none.
    const Asset* find(const AssetKind& kind, std::string_view name, std::string* error = nullptr);
    template <class T> const T* find(std::string_view name, std::string* error = nullptr) {
        return static_cast<const T*>(find(*T::assetKind(), name, error));
    }
    /// Registers an asset made in code (generated pictures, test fixtures). An asset of
    /// that kind and name that already exists is kept (references to it must not
    /// dangle) and returned instead.
    const Asset* add(const AssetKind& kind, std::string name, std::unique_ptr<Asset> asset);
    /// Every file name (without extension) of a kind's folder.
    std::vector<std::string> list(const AssetKind& kind) const;

private:
    AssetRegistry();
    std::string root_;
    std::map<const AssetKind*, std::map<std::string, std::unique_ptr<Asset>, std::less<>>> assets_;
};

}  // namespace engine
