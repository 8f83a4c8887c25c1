/*
 * Keeps mesh geometry on the GPU and draws it in instanced batches. Primitives share one vertex
 * array, each model gets its own, and all of them read per-instance data from a single instance
 * buffer. A mesh id below kPrimitiveShapeCount names a primitive; higher ids index the list of
 * model parts, which grows as modelMesh() meets new models. create() comes first, with a GL
 * context current; after that, instances are uploaded before the draws that refer to them by
 * position.
 */
#include "app/MeshLibrary.h"

#include "app/CasterMesh.h"

#include "platform/render/Model.h"

#include "app/Gl.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace app {

// Model vertices are read with the field offsets of MeshVertex, so the two structs must agree in
// field order as well as in the size checked here.
static_assert(sizeof(engine::ModelVertex) == sizeof(MeshVertex), "model vertices upload as mesh vertices");

// Needs the context that owns these names to be current. GL ignores zero names in the buffer
// deletion.
MeshLibrary::~MeshLibrary() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
    for (Buffers& m : buffers_) {
        glDeleteVertexArrays(1, &m.vao);
        GLuint b[3] = {m.vertexBuffer, m.indexBuffer, m.skinBuffer};
        // The skin buffer stands last in the array, so a count of 2 leaves it out for unskinned
        // models.
        glDeleteBuffers(m.skinBuffer ? 3 : 2, b);
    }
}

// The caller binds the target vertex array first: the attribute layout and the index buffer
// binding are both recorded in whichever one is bound.
void MeshLibrary::makeBuffers(uint32_t& vertexBuffer, uint32_t& indexBuffer, const void* vertices,
                              size_t vertexBytes, const uint32_t* indices, size_t indexCount) {
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, GLint n, GLsizei stride, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    // Each attribute remembers the array buffer bound at this moment, so the vertex buffer must
    // still be bound here.
    attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(uint32_t)), indices,
                 GL_STATIC_DRAW);
    // The instance attributes are switched on and set to advance once per instance, but get no
    // pointer yet; pointInstanceAttributes() supplies it before each draw.
    for (GLuint loc = 3; loc <= 10; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
}

// Returns the id of the model's first part; the other parts follow in order, then the shadow mesh.
// With N primitives and no earlier models, a model of three parts gets N to N + 2, and its shadow
// mesh N + 3. Models are recognised by address, so one changed in place keeps its first upload.
uint32_t MeshLibrary::modelMesh(const engine::Model& model) {
    auto it = models_.find(&model);
    if (it != models_.end()) return it->second;
    const uint32_t first = static_cast<uint32_t>(kPrimitiveShapeCount + parts_.size());
    // One vertex array a model; its parts are ranges of its index buffer (the indices
    // count from the model's own first vertex, so no base-vertex draw is needed).
    // The shadow passes draw the model whole from fewer vertices: its merged triangles
    // follow its own in the index buffer, one range for every part.
    std::vector<uint32_t> indices = model.indices();
    // Taken before the simplified triangles are appended, since it marks where they begin. The
    // simplifier reads the model's own index array, because this copy may move in memory as it
    // grows.
    const auto drawn = static_cast<uint32_t>(indices.size());
    const engine::Vec3 extent = model.localBounds().size();
    CasterMesh::simplify(model.vertices(), model.skinVertices(), model.indices().data(), drawn,
                         CasterMesh::cellFor(std::max({extent.x, extent.y, extent.z})), indices);
    Buffers b;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    makeBuffers(b.vertexBuffer, b.indexBuffer, model.vertices().data(), model.vertices().size() * sizeof(MeshVertex),
                indices.data(), indices.size());
    const bool skinned = model.skinned();
    if (skinned) {
        // Joints and weights in a buffer of their own: unskinned models and primitives keep
        // the plain vertex layout.
        glGenBuffers(1, &b.skinBuffer);
        // Rebinding the array buffer leaves attributes 0 to 2 on the vertex buffer. Locations 11
        // and 12 keep the default divisor of 0, so skin data advances with the vertices and must
        // be in the same order.
        glBindBuffer(GL_ARRAY_BUFFER, b.skinBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(model.skinVertices().size() * sizeof(engine::ModelSkinVertex)),
                     model.skinVertices().data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(11);
        glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(engine::ModelSkinVertex),
                              reinterpret_cast<const void*>(offsetof(engine::ModelSkinVertex, joints)));
        glEnableVertexAttribArray(12);
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, sizeof(engine::ModelSkinVertex),
                              reinterpret_cast<const void*>(offsetof(engine::ModelSkinVertex, weights)));
    }
    buffers_.push_back(b);
    for (const engine::ModelPart& mp : model.parts())
        parts_.push_back({b.vao, {mp.firstIndex, mp.indexCount}, skinned});
    // Must come right after the model's own parts, as casterMesh() counts on it. With 3600 drawn
    // indices and 4500 in total, the range starts at 3600 and holds 900.
    parts_.push_back({b.vao, {drawn, static_cast<uint32_t>(indices.size()) - drawn}, skinned});
    glBindVertexArray(0);
    models_.emplace(&model, first);
    return first;
}

// Only valid with the id that modelMesh() returned for this same model.
uint32_t MeshLibrary::casterMesh(const engine::Model& model, uint32_t first) {
    return first + static_cast<uint32_t>(model.parts().size());
}

void MeshLibrary::create() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int s = 0; s < kPrimitiveShapeCount; ++s) {
        MeshData m = PrimitiveGeometry::build(static_cast<PrimitiveShape>(s));
        // ES 3.0 has no base-vertex draws: the indices carry the offset instead.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        // Recorded before the append, while the size of the list is still this shape's first
        // index. If 24 vertices precede a shape, its index 2 is stored as 26.
        ranges_[s] = {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(m.indices.size())};
        vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
        for (uint32_t i : m.indices) indices.push_back(i + base);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    makeBuffers(vertexBuffer_, indexBuffer_, vertices.data(), vertices.size() * sizeof(MeshVertex), indices.data(),
                indices.size());
    instances_.create();
    glBindVertexArray(0);
}

// Changes the bound vertex array, so the one about to be drawn has to be bound already.
void MeshLibrary::pointInstanceAttributes(uint32_t first) {
    // ES 3.0 has no base-instance draws, so each batch points the per-instance
    // attributes at its own slice of the buffer.
    instances_.bind();
    const size_t base = first * sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    // A mat4 attribute fills four locations, one column of four floats in each.
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, model) + col * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, uvTransform)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, lights)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, skin)));
}

// Later draws count their first instance from the start of this array.
void MeshLibrary::uploadInstances(const MeshInstance* instances, uint32_t count) {
    instances_.upload(instances, count * sizeof(MeshInstance));
}

// Draws nothing for an empty batch or an unknown id. The primitive test comes first because the
// unsigned subtraction would wrap round for small ids.
void MeshLibrary::drawInstanced(uint32_t mesh, uint32_t first, uint32_t count) {
    if (count == 0) return;
    const bool primitive = mesh < static_cast<uint32_t>(kPrimitiveShapeCount);
    if (!primitive && mesh - kPrimitiveShapeCount >= parts_.size()) return;
    glBindVertexArray(primitive ? vao_ : parts_[mesh - kPrimitiveShapeCount].vao);
    pointInstanceAttributes(first);
    const Range& r = primitive ? ranges_[mesh] : parts_[mesh - kPrimitiveShapeCount].range;
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(r.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(count));
}

// Radii hold for the unscaled shape, so callers must apply the object's scale. The irrational ones
// are rounded up in the last digit so that the sphere still encloses the corners: half the cube's
// diagonal is 0.86603.
float MeshLibrary::boundingRadius(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return 0.8661f;      // half the cube's diagonal
        case PrimitiveShape::Sphere: return 0.5f;
        case PrimitiveShape::Capsule: return 1.0f;
        case PrimitiveShape::Cylinder: return 1.1181f;  // sqrt(1 + 0.25)
        case PrimitiveShape::Plane: return 7.0711f;
        case PrimitiveShape::Quad: return 0.7072f;
    }
    // Reached only by a value outside the listed shapes.
    return 1;
}

}  // namespace app
