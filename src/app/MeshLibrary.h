#pragma once
// The meshes on the GPU: one vertex buffer and one index buffer holding every primitive
// shape, built once when the window opens, plus one buffer pair a model part, uploaded the
// first time a model is drawn; each with a vertex array whose per-instance attributes
// (model matrix, colour, texture scale / offset, lights) come from an instance buffer
// refilled for each batch. Instanced drawing is what batches a level of a few thousand
// boxes into a handful of draw calls.
//
// Mesh ids: 0 .. kPrimitiveShapeCount - 1 are the primitive shapes; models' parts follow.
#include "app/PrimitiveGeometry.h"
#include "app/StreamBuffer.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {
class Model;
}

namespace app {

/// Per-instance data, laid out as the mesh shader's attributes 3..10 read it.
struct MeshInstance {
    float model[16];        ///< column-major local-to-world matrix
    float color[4];         ///< RGBA multiplier as the material gives it (sRGB)
    float uvTransform[4];   ///< texture scale (x, y) and offset (z, w)
    float lights[4];        ///< the view lights that light this object (-1: none)
    float skin[4];          ///< skinned: bone palette row (x) and a digest of the pose (y)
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
    /// Draws mesh `mesh` once for each of `count` uploaded instances from `first` on.
    /// The mesh shader must be bound.
    void drawInstanced(uint32_t mesh, uint32_t first, uint32_t count);
    /// The mesh id of a model's first part (its parts have the ids that follow, then its
    /// shadow caster: casterMesh()), uploading the model on first use.
    uint32_t modelMesh(const engine::Model& model);
    /// The mesh id of the model's shadow caster: every part at once, on fewer vertices
    /// (CasterMesh.h), for the depth-only shadow passes; `first` is what modelMesh() gave for it.
    static uint32_t casterMesh(const engine::Model& model, uint32_t first);

    /// Whether mesh id `mesh` is a part of a skinned model (drawn by the skinned shaders).
    bool skinned(uint32_t mesh) const {
        return mesh >= static_cast<uint32_t>(kPrimitiveShapeCount) && mesh - kPrimitiveShapeCount < parts_.size() &&
               parts_[mesh - kPrimitiveShapeCount].skinned;
    }

    /// Bounding-sphere radius of a shape at scale 1 (for culling).
    static float boundingRadius(PrimitiveShape shape);
    uint32_t indexCount(PrimitiveShape shape) const { return ranges_[static_cast<int>(shape)].count; }

private:
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t count = 0;
    };
    struct Buffers {
        uint32_t vao = 0, vertexBuffer = 0, indexBuffer = 0, skinBuffer = 0;
    };
    struct Part {
        uint32_t vao = 0;  ///< its model's
        Range range;
        bool skinned = false;
    };
    Range ranges_[kPrimitiveShapeCount];
    uint32_t vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<Buffers> buffers_;  ///< one a model
    std::vector<Part> parts_;       ///< mesh id kPrimitiveShapeCount + i
    std::unordered_map<const engine::Model*, uint32_t> models_;
    StreamBuffer instances_;
    void pointInstanceAttributes(uint32_t first);
    /// Vertex and index buffers bound to the current vertex array, attributes 0..2 and the
    /// per-instance ones switched on.
    void makeBuffers(uint32_t& vertexBuffer, uint32_t& indexBuffer, const void* vertices, size_t vertexBytes,
                     const uint32_t* indices, size_t indexCount);
};

}  // namespace app
