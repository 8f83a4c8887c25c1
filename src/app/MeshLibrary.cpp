#include "app/MeshLibrary.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

namespace app {

MeshLibrary::~MeshLibrary() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    GLuint buffers[2] = {vertexBuffer_, indexBuffer_};
    glDeleteBuffers(2, buffers);
}

void MeshLibrary::create() {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    for (int s = 0; s < kPrimitiveShapeCount; ++s) {
        MeshData m = PrimitiveGeometry::build(static_cast<PrimitiveShape>(s));
        // ES 3.0 has no base-vertex draws: the indices carry the offset instead.
        uint32_t base = static_cast<uint32_t>(vertices.size());
        ranges_[s] = {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(m.indices.size())};
        vertices.insert(vertices.end(), m.vertices.begin(), m.vertices.end());
        for (uint32_t i : m.indices) indices.push_back(i + base);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, GLint n, GLsizei stride, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    attrib(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    attrib(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    instances_.create();
    for (GLuint loc = 3; loc <= 9; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
}

void MeshLibrary::pointInstanceAttributes(uint32_t first) {
    // ES 3.0 has no base-instance draws, so each batch points the per-instance
    // attributes at its own slice of the buffer.
    instances_.bind();
    const size_t base = first * sizeof(MeshInstance);
    auto at = [base](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, model) + col * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, uvTransform)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), at(offsetof(MeshInstance, lights)));
}

void MeshLibrary::uploadInstances(const MeshInstance* instances, uint32_t count) {
    instances_.upload(instances, count * sizeof(MeshInstance));
}

void MeshLibrary::drawInstanced(PrimitiveShape shape, uint32_t first, uint32_t count) {
    if (count == 0) return;
    glBindVertexArray(vao_);
    pointInstanceAttributes(first);
    const Range& r = ranges_[static_cast<int>(shape)];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(r.firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(count));
}

float MeshLibrary::boundingRadius(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return 0.8661f;      // half the cube's diagonal
        case PrimitiveShape::Sphere: return 0.5f;
        case PrimitiveShape::Capsule: return 1.0f;
        case PrimitiveShape::Cylinder: return 1.1181f;  // sqrt(1 + 0.25)
        case PrimitiveShape::Plane: return 7.0711f;
        case PrimitiveShape::Quad: return 0.7072f;
    }
    return 1;
}

}  // namespace app
