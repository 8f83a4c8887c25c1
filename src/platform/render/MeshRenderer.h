#pragma once
// MeshRenderer: draws one of the built-in primitive meshes, or a model (assets/models/),
// with the transform's pose and scale. A model draws with its own materials unless the
// renderer lists materials: then entry i (the last one past the end) replaces the
// model's i-th part's. Sizes at scale 1 (world units): box 1 x 1 x 1; sphere diameter 1; capsule and
// cylinder diameter 1, height 2 along Y; plane 10 x 10 in XZ facing +Y; quad 1 x 1 in XY
// facing -Z (towards a camera that looks along +Z).
#include "platform/render/Model.h"
#include "platform/render/Renderer.h"

#include <cstdint>

namespace engine {

enum class PrimitiveType : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
GHOSTLINE_ENUM(PrimitiveType, {"box", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4}, {"quad", 5})

class MeshRenderer final : public Renderer {
    GHOSTLINE_COMPONENT(MeshRenderer, Renderer)
public:
    PrimitiveType mesh = PrimitiveType::Box;
    /// Drawn instead of `mesh` when set.
    AssetRef<Model> model;

    /// Half sizes of `mesh` at scale 1, in the object's own space.
    static Vec3 localExtents(PrimitiveType mesh);
    Bounds bounds() const override;
};

}  // namespace engine
