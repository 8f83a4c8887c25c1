/*
 * Turns the scene objects named after a model's joints into skin matrices and a world box. Both
 * skinMatrices() and bounds() call findBones() when the model differs from the one last bound,
 * then read poses through that shared cache.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
#include <limits>
#include <string>

namespace engine {

GHOSTLINE_REFLECT(SkinnedMeshRenderer, t) {
    t.field("model", &SkinnedMeshRenderer::model).validate([](SkinnedMeshRenderer& r) -> std::string {
        if (r.model && !r.model->skinned()) return "model: has no skin (a MeshRenderer draws it)";
        return "";
    });
}

namespace {

// Tests an object before its children, depth first, so among duplicate names the first in that
// order wins.
Transform* findNamed(Transform& root, const std::string& name) {
    if (root.gameObject().name() == name) return &root;
    for (Transform* c : root.children())
        if (Transform* found = findNamed(*c, name)) return found;
    return nullptr;
}

}  // namespace

void SkinnedMeshRenderer::findBones() const {
    boundModel_ = model.get();
    bones_.clear();
    if (!boundModel_) return;
    Transform& self = transform();
    Transform& body = self.parent() ? *self.parent() : self;
    for (const ModelJoint& j : boundModel_->joints()) {
        Transform* bone = findNamed(body, j.name);
        // A null entry is stored rather than skipped, to keep bones_[j] matched to joints()[j]; a
        // match on the renderer's own object counts as missing.
        bones_.emplace_back(bone == &self ? nullptr : bone);
    }
}

size_t SkinnedMeshRenderer::skinMatrices(Mat4* out) const {
    const Model* m = model.get();
    if (!m || !m->skinned()) return 0;
    // Only a changed model triggers a new search, so objects renamed or added later are not picked
    // up.
    if (boundModel_ != m) findBones();
    const Mat4 own = transform().localToWorldMatrix();
    const std::vector<ModelJoint>& joints = m->joints();
    for (size_t j = 0; j < joints.size(); ++j) {
        Transform* bone = bones_[j].get();
        // A missing bone holds its joint at bind, which makes its skin matrix the
        // renderer's own pose.
        out[j] = bone ? bone->localToWorldMatrix() * joints[j].inverseBind : own;
    }
    return joints.size();
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Model* m = model.get();
    if (!m || !m->skinned()) return Renderer::bounds();
    if (boundModel_ != m) findBones();
    Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    const Mat4 own = transform().localToWorldMatrix();
    for (size_t j = 0; j < bones_.size(); ++j) {
        Transform* bone = bones_[j].get();
        const Vec3 at = bone ? bone->position() : Vec3(own * Vec4(m->joints()[j].bindPosition, 1));
        lo = glm::min(lo, at - m->joints()[j].reach);
        hi = glm::max(hi, at + m->joints()[j].reach);
    }
    // Centre and half size: lo -1 and hi 3 on an axis give 1 and 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace engine
