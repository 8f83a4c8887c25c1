#pragma once
// SkinnedMeshRenderer: draws a skinned model (assets/models/) bent by scene objects. Each
// joint of the model is posed by the object named like it among the descendants of this
// renderer's parent (the body whose bones the animator and the character kit move, and
// which carry hit boxes and held items): the mesh follows its bones, the bones never
// follow the mesh. A joint without such an object stays where the model binds it,
// relative to this renderer. Materials replace the model's part by part, as on a
// MeshRenderer.
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <cstddef>
#include <vector>

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
    GHOSTLINE_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    /// A skinned model (an unskinned one is refused at load: a MeshRenderer draws it).
    AssetRef<Model> model;

    /// Writes one skin matrix a joint of the model (model space at bind to world space:
    /// the joint's object's pose times the joint's inverse bind matrix) into `out`, which
    /// holds at least Model::kMaxJoints. Returns how many were written (0 without a skinned
    /// model). Finds the bones the first time; allocates nothing after that.
    size_t skinMatrices(Mat4* out) const;
    /// The objects found for the joints (nullptr where none is), after skinMatrices().
    const std::vector<Ref<Transform>>& bones() const { return bones_; }

    /// World box around the bones, each widened by how far its joint's vertices reach.
    Bounds bounds() const override;

private:
    void findBones() const;
    mutable std::vector<Ref<Transform>> bones_;
    mutable const Model* boundModel_ = nullptr;
};

}  // namespace engine
