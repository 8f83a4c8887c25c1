/*
 * Builds the mesh of each primitive shape and checks it by arithmetic. One table of shapes drives
 * the winding and size tests: the first adds up triangles into a signed volume, the second
 * compares bounding boxes with the extents the renderer reports. That comparison casts one shape
 * enum to the other, so it holds only while the order pinned by the last test does.
 */
#include "app/PrimitiveGeometry.h"

#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <cmath>

namespace app {
namespace {

glm::vec3 pos(const MeshVertex& v) { return {v.position[0], v.position[1], v.position[2]}; }

struct ShapeCase {
    PrimitiveShape shape;
    const char* name;
    double volume;  ///< enclosed volume; 0 for the open shapes
};

const double kPi = 3.14159265358979323846;
// The volumes follow from a radius of 0.5: the sphere is 4/3 * pi * 0.125 = pi / 6, the cylinder
// is 2 high, and the capsule is a cylinder 1 high plus one whole sphere for its two caps.
const ShapeCase kShapes[] = {
    {PrimitiveShape::Box, "box", 1.0},
    {PrimitiveShape::Sphere, "sphere", kPi / 6},
    {PrimitiveShape::Capsule, "capsule", kPi * 0.25 * 1.0 + 4.0 / 3.0 * kPi * 0.125},
    {PrimitiveShape::Cylinder, "cylinder", kPi * 0.25 * 2.0},
    {PrimitiveShape::Plane, "plane", 0},
    {PrimitiveShape::Quad, "quad", 0},
};

TEST(PrimitiveGeometry, EveryTriangleFacesOutwards) {
    for (const ShapeCase& c : kShapes) {
        MeshData m = PrimitiveGeometry::build(c.shape);
        ASSERT_FALSE(m.indices.empty()) << c.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
        double volume = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size()) << c.name;
            glm::vec3 a = pos(m.vertices[m.indices[i]]), b = pos(m.vertices[m.indices[i + 1]]),
                      d = pos(m.vertices[m.indices[i + 2]]);
            glm::vec3 n = glm::cross(b - a, d - a);
            // A triangle without area has no direction, so the dot product below could not judge
            // its winding.
            ASSERT_GT(glm::length(n), 0.0f) << c.name << ": degenerate triangle " << i / 3;
            // Faces point along the vertex normals (what lighting and culling rely on).
            glm::vec3 vn(m.vertices[m.indices[i]].normal[0], m.vertices[m.indices[i]].normal[1],
                         m.vertices[m.indices[i]].normal[2]);
            EXPECT_GT(glm::dot(n, vn), 0.0f) << c.name << ": triangle " << i / 3 << " winds inwards";
            // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
            // mesh wound outwards these sum to the enclosed volume.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
        }
        if (c.volume > 0) {
            // Flat facets cut inside a curved surface: a 16-sided prism inscribed in the cylinder
            // loses about 2.6%, still within the 3% allowed.
            EXPECT_NEAR(volume, c.volume, c.volume * 0.03) << c.name << ": not closed or misshaped";
        }
    }
}

TEST(PrimitiveGeometry, SizesMatchTheRenderDataExtents) {
    for (const ShapeCase& c : kShapes) {
        MeshData m = PrimitiveGeometry::build(c.shape);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : m.vertices) {
            lo = glm::min(lo, pos(v));
            hi = glm::max(hi, pos(v));
        }
        engine::Vec3 e = engine::MeshRenderer::localExtents(static_cast<engine::PrimitiveType>(c.shape));
        for (int axis = 0; axis < 3; ++axis) {
            // Extents are half sizes about the origin: 0.5 means the shape spans -0.5 to 0.5.
            EXPECT_NEAR(hi[axis], e[axis], 1e-4) << c.name << " axis " << axis;
            EXPECT_NEAR(lo[axis], -e[axis], 1e-4) << c.name << " axis " << axis;
        }
        for (const MeshVertex& v : m.vertices) {
            float len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] + v.normal[2] * v.normal[2]);
            EXPECT_NEAR(len, 1.0f, 1e-4) << c.name;
            EXPECT_GE(v.uv[0], 0.0f);
            EXPECT_LE(v.uv[0], 1.0f);
            EXPECT_GE(v.uv[1], 0.0f);
            EXPECT_LE(v.uv[1], 1.0f);
        }
    }
}

TEST(PrimitiveGeometry, ShapesAreInTheSameOrderAsTheRenderData) {
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Box), static_cast<int>(engine::PrimitiveType::Box));
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Sphere), static_cast<int>(engine::PrimitiveType::Sphere));
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Capsule), static_cast<int>(engine::PrimitiveType::Capsule));
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Cylinder), static_cast<int>(engine::PrimitiveType::Cylinder));
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Plane), static_cast<int>(engine::PrimitiveType::Plane));
    EXPECT_EQ(static_cast<int>(PrimitiveShape::Quad), static_cast<int>(engine::PrimitiveType::Quad));
}

}  // namespace
}  // namespace app
