#pragma once
// Material: how a surface or a full-screen pass is drawn: a shader name, a colour, a main
// texture with offset and scale, and named float parameters. A JSON file in
// assets/materials/:
//   { "shader": "unlit", "color": "#FFFFFF", "mainTexture": "arrow1",
//     "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1], "normalMap": "brick_n",
//     "parameters": [ { "name": "intensity", "value": 0.8 } ] }
//
// Lit surfaces ("lit") read these parameters (defaults in brackets): "worldTiling", world
// units one repeat of the textures spans on every face, whatever the object's scale
// (0: the mesh's own texture coordinates) [0]; "normalStrength" [1]; "specular", the
// highlight's strength [0.15]; "smoothness", 0 broad .. 1 sharp highlight [0.3];
// "emission", how much of the surface's colour it gives off itself (lamp glass) [0].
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
    /// Tangent-space normal map (RGB = XYZ * 0.5 + 0.5, green up), tiled like the main
    /// texture; nullptr: flat.
    const Texture* normalMap() const { return normalMap_.get(); }
    void setNormalMap(const Texture* t) const;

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
    mutable AssetRef<Texture> normalMap_;
    mutable std::vector<MaterialParameter> parameters_;
    mutable uint32_t version_ = 1;
};

}  // namespace engine
