/*
 * Ties a renderer's place in the RenderWorld list to its enable and disable hooks, and supplies a
 * zero-size box as default bounds.
 */
#include "platform/render/Renderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"

namespace engine {

GHOSTLINE_REFLECT(Renderer, t) { t.field("materials", &Renderer::materials); }

void Renderer::setMaterial(const Material* m) {
    if (materials.empty()) materials.emplace_back(m);
    else materials[0] = AssetRef<Material>(m);
}

Bounds Renderer::bounds() const { return {transform().position(), Vec3(0)}; }

void Renderer::OnEnable() { gameObject().engine().subsystem<RenderWorld>().add(*this); }
void Renderer::OnDisable() {
    // This lookup can yield null, in which case there is no list to leave.
    if (auto* w = gameObject().engine().findSubsystem<RenderWorld>()) w->remove(*this);
}

}  // namespace engine
