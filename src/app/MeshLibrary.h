#pragma once
// The primitive meshes on the GPU: one vertex buffer and one index buffer holding every
// shape, built once when the window opens, and one vertex array whose per-instance
// attributes (model matrix, colour, texture scale / offset) come from an instance buffer
// refilled for each batch. Instanced drawing is what batches a level of a few thousand
// boxes into a handful of draw calls.
#include "app/PrimitiveGeometry.h"
#include "app/StreamBuffer.h"

#include <cstdint>

namespace app {

/// Per-instance data, laid out as the mesh shader's attributes 3..9 read it.
struct MeshInstance {
    float model[16];        ///< column-major local-to-world matrix
    float color[4];         ///< RGBA multiplier as the material gives it (sRGB)
    float uvTransform[4];   ///< texture scale (x, y) and offset (z, w)
    float lights[4];        ///< the view lights that light this object (-1: none)
};

class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    /// Builds and uploads every primitive. Needs a current GL context.
    void create();

    /// Uploads the instances of one camera's pass (the buffer grows only when too small).
    void uploadInstances(const MeshInstance* instances, uint32_t count);
    /// Draws `shape` once for each of `count` uploaded instances from `first` on.
    /// The mesh shader must be bound.
    void drawInstanced(PrimitiveShape shape, uint32_t first, uint32_t count);

    /// Bounding-sphere radius of a shape at scale 1 (for culling).
    static float boundingRadius(PrimitiveShape shape);
    uint32_t indexCount(PrimitiveShape shape) const { return ranges_[static_cast<int>(shape)].count; }

private:
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t count = 0;
    };
    Range ranges_[kPrimitiveShapeCount];
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    StreamBuffer instances_;
    void pointInstanceAttributes(uint32_t first);
};

}  // namespace app
