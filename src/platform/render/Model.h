#pragma once
// Model: a mesh made in a modelling tool, a binary glTF 2.0 file (.glb) in assets/models/
// that scene files name like any other asset (MeshRenderer.model). Loading reads the
// triangles of every node of the file's scene (node transforms baked in, converted to the
// game's left-handed space), their materials (base colour, base colour picture, metallic
// and roughness) and pictures. A file that cannot be read whole (truncated, an accessor
// or view past its buffer, an index past its vertices, a missing picture) is a load
// error naming the file and what is wrong; nothing of it is kept.
//
// A skinned model (one skin, at most kMaxJoints joints) keeps its vertices in the skin's
// bind space with up to four joint weights each, its joints (name, inverse bind matrix)
// and its animation clips (ModelClip.h); every primitive of it must be skinned. Scene
// objects named like the joints pose it (SkinnedMeshRenderer.h).
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/ModelClip.h"
#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One vertex, laid out as the window build's mesh vertices.
struct ModelVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

/// The joints and weights of one vertex of a skinned model (weights sum to 1).
struct ModelSkinVertex {
    float joints[4];  ///< joint indices, whole numbers (floats: they upload as such)
    float weights[4];
};

/// A joint of the skin, in the game's space.
struct ModelJoint {
    std::string name;  ///< the node's name: the scene object that poses it is named so
    Mat4 inverseBind;  ///< model space to the joint's space at bind
    Vec3 bindPosition; ///< where the joint stands at bind, in model space
    float reach = 0;   ///< the farthest a vertex it weighs most lies from it (world units)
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

    static constexpr size_t kMaxJoints = 64;
    bool skinned() const { return !joints_.empty(); }
    /// Per vertex (same order as vertices()); empty unless skinned.
    const std::vector<ModelSkinVertex>& skinVertices() const { return skin_; }
    const std::vector<ModelJoint>& joints() const { return joints_; }
    const std::vector<ModelClip>& clips() const { return clips_; }
    /// The farthest any vertex lies from its heaviest joint at bind (world units).
    float skinReach() const { return skinReach_; }
    /// The clip named `name`, or nullptr.
    const ModelClip* clip(std::string_view name) const;

private:
    friend class ModelReader;
    std::vector<ModelVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<ModelPart> parts_;
    std::vector<ModelSkinVertex> skin_;
    std::vector<ModelJoint> joints_;
    std::vector<ModelClip> clips_;
    Bounds bounds_;
    float skinReach_ = 0;
    std::vector<std::unique_ptr<Material>> materials_;
    std::vector<std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
