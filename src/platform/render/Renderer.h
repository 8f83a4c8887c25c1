#pragma once
// Renderer: the base of everything drawn in the world. Its enabled flag is the switch that
// shows or hides it ("hide the muzzle flash's renderer"); its materials say how.
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

#include <vector>

namespace engine {

class Renderer : public Component {
    GHOSTLINE_COMPONENT(Renderer, Component)
public:
    /// Shared materials (see Material.h); a renderer with none draws in plain white.
    std::vector<AssetRef<Material>> materials;

    /// The first material, or nullptr.
    const Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
    /// Replaces the first material (adds one when there is none).
    void setMaterial(const Material* m);
    /// World-space box around what is drawn.
    virtual Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;
};

}  // namespace engine
