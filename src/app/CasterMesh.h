#pragma once
// The triangles a model casts its shadow with: its own vertices, fewer of them. Vertices
// that lie within one cell of a grid (and, on a skinned model, follow the same joint
// most) are merged into the first of them, and the triangles that fold flat are dropped.
// A shadow map's texel is several centimetres wide at the level scale, so a person of a
// few thousand vertices casts the same shadow from a few hundred; and since the merged
// triangles index the model's own vertex buffer, they need no buffer of their own.
#include "platform/render/Model.h"

#include <cstdint>
#include <vector>

namespace app {

class CasterMesh {
public:
    /// Grid cell (model units, taken as metres) for a model whose box is `extent` across at
    /// most: small enough that the outline moves about a shadow texel at the level scale.
    static float cellFor(float extent);

    /// The triangles `indices[0 .. count)` over `vertices` with the vertices merged on a
    /// grid of `cell` (model units, above 0), appended to `out` (three indices a triangle,
    /// into `vertices`). `skin` is empty for a rigid model, else one entry a vertex: only
    /// vertices that follow the same joint most merge, so a moving limb never drags its
    /// neighbour's triangles along. Keeps the winding; drops the triangles that fold flat.
    static void simplify(const std::vector<engine::ModelVertex>& vertices,
                         const std::vector<engine::ModelSkinVertex>& skin, const uint32_t* indices, size_t count,
                         float cell, std::vector<uint32_t>& out);
};

}  // namespace app
