#pragma once
// Vertex data of the primitive meshes, built on the CPU once at start-up. Sizes follow the
// usual editor primitives: box 1 x 1 x 1, sphere 1 across, capsule and cylinder 2 high and
// 1 across (along Y), plane 10 x 10 on XZ facing +Y, quad 1 x 1 on XY facing -Z (towards a
// camera looking along +Z). All centred on the origin. Triangles wind so that
// cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

namespace app {

enum class PrimitiveShape : uint8_t { Box, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr int kPrimitiveShapeCount = 6;

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
};

class PrimitiveGeometry {
public:
    static MeshData build(PrimitiveShape shape);

    static MeshData box();
    /// `segments` around, `rings` from pole to pole.
    static MeshData sphere(int segments = 24, int rings = 16);
    static MeshData capsule(int segments = 24, int capRings = 8);
    static MeshData cylinder(int segments = 24);
    static MeshData plane(int cells = 10);
    static MeshData quad();
};

}  // namespace app
