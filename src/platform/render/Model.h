#pragma once
// Model: a mesh made in a modelling tool, a binary glTF 2.0 file (.glb) in assets/models/
// that scene files name like any other asset (MeshRenderer.model). Loading reads the
// triangles of every node of the file's scene (node transforms baked in, converted to the
// game's left-handed space), their materials (base colour, base colour picture, metallic
// and roughness) and pictures. A file that cannot be read whole (truncated, an accessor
// or view past its buffer, an index past its vertices, a missing picture) is a load
// error naming the file and what is wrong; nothing of it is kept.
//
// Skins and animation clips in the file are ignored: models are static props.
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One vertex, laid out as the window build's mesh vertices.
struct ModelVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// A run of triangles drawn with one material.
struct ModelPart {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    const Material* material = nullptr;  ///< owned by the model
};

class Model final : public Asset {
public:
    static const AssetKind* assetKind();

    /// Reads a model from the bytes of a .glb (or a .gltf whose buffers are embedded);
    /// nullptr with `error` starting with `label` when it cannot.
    static std::unique_ptr<Model> parse(const uint8_t* data, size_t size, const std::string& label,
                                        std::string& error);

    const std::vector<ModelVertex>& vertices() const { return vertices_; }
    /// Triangles, three indices each, wound like the built-in primitives.
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<ModelPart>& parts() const { return parts_; }
    /// Box around every vertex, in the model's own space.
    const Bounds& localBounds() const { return bounds_; }

private:
    friend class ModelReader;
    std::vector<ModelVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<ModelPart> parts_;
    Bounds bounds_;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
