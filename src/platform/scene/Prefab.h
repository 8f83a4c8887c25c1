#pragma once
// Prefab: an object tree kept as a file in assets/prefabs/, copied into scenes by
// name (scene files) or by Instantiate (at run time).
#include "platform/scene/Asset.h"

#include <string>

namespace engine {

class Prefab final : public Asset {
public:
    static const AssetKind* assetKind();
    /// The file's text; parsed and checked when an engine first builds its template.
    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

private:
    std::string text_;
};

}  // namespace engine
