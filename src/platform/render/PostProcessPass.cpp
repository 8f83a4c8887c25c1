/*
 * Collects the active full-screen passes on a camera's object and registers their fields for
 * reflection.
 */
#include "platform/render/PostProcessPass.h"

#include "platform/render/Camera.h"

namespace engine {

GHOSTLINE_REFLECT(PostProcessPass, t) {
    t.field("material", &PostProcessPass::material).field("parameters", &PostProcessPass::parameters);
}

void PostProcessPass::passesOf(const Camera& camera, std::vector<const PostProcessPass*>& out) {
    out.clear();
    // The cast also matches classes derived from PostProcessPass.
    for (auto& c : camera.gameObject().components())
        if (auto* p = dynamic_cast<const PostProcessPass*>(c.get()); p && p->isActiveAndEnabled()) out.push_back(p);
}

}  // namespace engine
