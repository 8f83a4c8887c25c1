/*
 * Loads materials from JSON records and lets const holders change them afterwards. The setters
 * write mutable fields and raise the version counter that tells a renderer its copy is stale.
 */
#include "platform/render/Material.h"

#include "platform/scene/SceneLoader.h"


namespace engine {

GHOSTLINE_REFLECT_RECORD(MaterialParameter, t) {
    t.field("name", &MaterialParameter::name).field("value", &MaterialParameter::value);
}

GHOSTLINE_REFLECT_RECORD(Material, t) {
    t.field("shader", &Material::shader_)
        .field("color", &Material::color_)
        .field("mainTexture", &Material::mainTexture_)
        .field("mainTextureOffset", &Material::mainTextureOffset_)
        .field("mainTextureScale", &Material::mainTextureScale_)
        .field("normalMap", &Material::normalMap_)
        .field("parameters", &Material::parameters_);
}

const AssetKind* Material::assetKind() {
    static const AssetKind kind{
        "material", "materials", {".json"}, [](const std::string& path, std::string& error) {
            auto m = std::make_unique<Material>();
            if (!SceneLoader::loadRecordFile(Material::ghostlineRecordInfo(), m.get(), path, error))
                return std::unique_ptr<Asset>();
            // A file without a shader field keeps the default "unlit", so this catches a name
            // explicitly set to empty.
            if (m->shader_.empty()) {
                error = path + ": field shader: must not be empty";
                return std::unique_ptr<Asset>();
            }
            return std::unique_ptr<Asset>(std::move(m));
        }};
    return &kind;
}

// Like the other setters, raises the version even when the new value equals the old one.
void Material::setShader(std::string name) const {
    shader_ = std::move(name);
    ++version_;
}
void Material::setColor(Color c) const {
    color_ = c;
    ++version_;
}
void Material::setMainTexture(const Texture* t) const {
    mainTexture_ = AssetRef<Texture>(t);
    ++version_;
}
void Material::setNormalMap(const Texture* t) const {
    normalMap_ = AssetRef<Texture>(t);
    ++version_;
}
void Material::setMainTextureOffset(Vec2 o) const {
    mainTextureOffset_ = o;
    ++version_;
}
void Material::setMainTextureScale(Vec2 s) const {
    mainTextureScale_ = s;
    ++version_;
}

// Linear search; the first entry of that name wins, as in setFloat().
float Material::getFloat(std::string_view name, float fallback) const {
    for (const MaterialParameter& p : parameters_)
        if (p.name == name) return p.value;
    return fallback;
}

void Material::setFloat(std::string_view name, float value) const {
    // Raised up front because the function has two exits. Setting a new "intensity" twice on a
    // fresh material takes the version from 1 to 3 but adds one entry.
    ++version_;
    for (MaterialParameter& p : parameters_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    parameters_.push_back({std::string(name), value});
}

}  // namespace engine
