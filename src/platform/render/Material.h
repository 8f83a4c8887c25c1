#pragma once
// Material: how a surface or a full-screen pass is drawn: a shader name, a colour, a main
// texture with offset and scale, and named float parameters. A JSON file in
// assets/materials/:
//   { "shader": "unlit", "color": "#FFFFFF", "mainTexture": "arrow1",
//     "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1],
//     "parameters": [ { "name": "intensity", "value": 0.8 } ] }
//
// A material is shared, live state: scripts change it at run time (scrolling offsets,
// swapped textures) and every renderer and pass that uses it shows the change at once,
// for the rest of the process. Scene fields hold materials as const assets, so the
// setters are const; version() moves on with every change so that the renderer can
// re-upload lazily.
#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Math.h"
#include "platform/scene/Reflection.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialParameter {
    std::string name;
    float value = 0;
    GHOSTLINE_RECORD(MaterialParameter)
};

class Material final : public Asset {
public:
    static const AssetKind* assetKind();

    /// Shader name the window build looks up ("unlit" when the file gives none).
    const std::string& shader() const { return shader_; }
    void setShader(std::string name) const;

    Color color() const { return color_; }
    void setColor(Color c) const;
    /// nullptr: untextured.
    const Texture* mainTexture() const { return mainTexture_.get(); }
    void setMainTexture(const Texture* t) const;
    /// In texture widths (0..1 is one repeat); the texture wraps.
    Vec2 mainTextureOffset() const { return mainTextureOffset_; }
    void setMainTextureOffset(Vec2 o) const;
    Vec2 mainTextureScale() const { return mainTextureScale_; }
    void setMainTextureScale(Vec2 s) const;

    /// A named parameter, `fallback` when the material has none of that name.
    float getFloat(std::string_view name, float fallback = 0) const;
    /// Sets (or adds) a named parameter.
    void setFloat(std::string_view name, float value) const;
    const std::vector<MaterialParameter>& parameters() const { return parameters_; }

    uint32_t version() const { return version_; }

    GHOSTLINE_RECORD(Material)

private:
    mutable std::string shader_ = "unlit";
    mutable Color color_;
    mutable AssetRef<Texture> mainTexture_;
    mutable Vec2 mainTextureOffset_{0, 0};
    mutable Vec2 mainTextureScale_{1, 1};
    mutable std::vector<MaterialParameter> parameters_;
    mutable uint32_t version_ = 1;
};

}  // namespace engine
