/*
 * Builds the primitive meshes as indexed triangle lists in plain memory, without touching the
 * graphics API. The round shapes describe a profile and have revolve() sweep it about Y, the
 * cylinder closes its ends with disc(), and the flat shapes place their vertices directly. All of
 * them emit triangles through addTriangle(), which settles the winding from the vertex normals, so
 * a shape has to add its vertices with correct normals before it adds the triangles that use them.
 */
#include "app/PrimitiveGeometry.h"

#include <cmath>
#include <numbers>

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void addVertex(MeshData& m, float px, float py, float pz, float nx, float ny, float nz, float u, float v) {
    m.vertices.push_back(MeshVertex{{px, py, pz}, {nx, ny, nz}, {u, v}});
}

/// Triangle a-b-c, flipped when needed so it faces along the normal of `a`. A degenerate
/// triangle (two corners at a pole) is left out.
void addTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
    const MeshVertex& va = m.vertices[a];
    const MeshVertex& vb = m.vertices[b];
    const MeshVertex& vc = m.vertices[c];
    float e1[3], e2[3];
    for (int i = 0; i < 3; ++i) {
        e1[i] = vb.position[i] - va.position[i];
        e2[i] = vc.position[i] - va.position[i];
    }
    float cx = e1[1] * e2[2] - e1[2] * e2[1];
    float cy = e1[2] * e2[0] - e1[0] * e2[2];
    float cz = e1[0] * e2[1] - e1[1] * e2[0];
    // The squared length of the cross product is four times the squared area, so triangles below
    // about 5e-7 in area are dropped.
    if (cx * cx + cy * cy + cz * cz < 1e-12f) return;
    // The box's +X face shows the flip: its first triangle has edges (0,0,1) and (0,1,1), their
    // cross product is (-1,0,0), the dot with the normal is -1, and the corners are stored as a,
    // c, b.
    float dot = cx * va.normal[0] + cy * va.normal[1] + cz * va.normal[2];
    if (dot >= 0) {
        m.indices.insert(m.indices.end(), {a, b, c});
    } else {
        m.indices.insert(m.indices.end(), {a, c, b});
    }
}

void addQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

/// A surface of revolution about Y: `profile` points (radius, y, normal r, normal y, v)
/// swept around in `segments` steps, with a seam column so the texture wraps once.
struct ProfilePoint {
    float r, y, nr, ny, v;
};

// Lays out one row of segments + 1 vertices for each profile point; the last column repeats the
// first position with u = 1 instead of 0. `segments` is a divisor, so it must be at least 1.
void revolve(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    int cols = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * 2 * kPi;
            float cs = std::cos(a), sn = std::sin(a);
            addVertex(m, p.r * cs, p.y, p.r * sn, p.nr * cs, p.ny, p.nr * sn, u, p.v);
        }
    }
    for (size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a row has 25 vertices: row 1, s 0 joins vertices 25 and 26 to 50
            // and 51, counted from base.
            uint32_t a = base + static_cast<uint32_t>(row * cols + s);
            uint32_t b = a + 1;
            uint32_t c = a + 1 + static_cast<uint32_t>(cols);
            uint32_t d = a + static_cast<uint32_t>(cols);
            // At a pole two corners coincide and one of the two triangles drops out.
            addQuad(m, a, b, c, d);
        }
    }
}

// The sign of `ny` alone decides which way the triangles face. The rim gets its own vertices,
// since the wall's normals at the same points are horizontal.
void disc(MeshData& m, float y, float radius, float ny, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    addVertex(m, 0, y, 0, 0, ny, 0, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * 2 * kPi;
        float cs = std::cos(a), sn = std::sin(a);
        addVertex(m, radius * cs, y, radius * sn, 0, ny, 0, 0.5f + 0.5f * cs, 0.5f + 0.5f * sn);
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        addTriangle(m, centre, a, a + 1);
    }
}

}  // namespace

MeshData PrimitiveGeometry::build(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return box();
        case PrimitiveShape::Sphere: return sphere();
        case PrimitiveShape::Capsule: return capsule();
        case PrimitiveShape::Cylinder: return cylinder();
        case PrimitiveShape::Plane: return plane();
        case PrimitiveShape::Quad: return quad();
    }
    // Reached only by a value outside the enumerators, which then becomes a box.
    return box();
}

MeshData PrimitiveGeometry::box() {
    MeshData m;
    // Each face: its normal and two in-plane axes (u to the right, v up, seen from outside).
    struct Face {
        float n[3], u[3], v[3];
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        uint32_t base = static_cast<uint32_t>(m.vertices.size());
        // Four own vertices a face, 24 in all, because a corner shared by three faces would need
        // three normals.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (auto& c : corners) {
            float p[3];
            for (int i = 0; i < 3; ++i) p[i] = 0.5f * (f.n[i] + c[0] * f.u[i] + c[1] * f.v[i]);
            addVertex(m, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2], 0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]);
        }
        addQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData PrimitiveGeometry::sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);  // 0 at the bottom pole
        float a = -kPi / 2 + t * kPi;
        float cs = std::cos(a), sn = std::sin(a);
        // cos(pi/2) in float is not exactly 0, so the pole radius is set to 0 outright; the pole's
        // vertices then coincide and addTriangle() drops the flat triangles. The defaults give 17
        // x 25 = 425 vertices and 768 - 48 = 720 triangles.
        profile.push_back({r == 0 || r == rings ? 0.0f : 0.5f * cs, 0.5f * sn, cs, sn, t});
    }
    revolve(m, profile, segments);
    return m;
}

MeshData PrimitiveGeometry::capsule(int segments, int capRings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    const float radius = 0.5f, half = 0.5f;  // cylinder part from -0.5 to 0.5, caps to +-1
    for (int r = 0; r <= capRings; ++r) {  // bottom cap, pole to equator
        float a = -kPi / 2 + static_cast<float>(r) / static_cast<float>(capRings) * kPi / 2;
        float cs = std::cos(a), sn = std::sin(a);
        float y = -half + radius * sn;
        // v follows height instead of angle: the equators at -0.5 and 0.5 get 0.25 and 0.75.
        profile.push_back({r == 0 ? 0.0f : radius * cs, y, cs, sn, (y + 1) / 2});
    }
    // The equator appears twice, once at either end of the straight part; the quads between these
    // two rows are the cylinder wall.
    for (int r = 0; r <= capRings; ++r) {  // top cap, equator to pole
        float a = static_cast<float>(r) / static_cast<float>(capRings) * kPi / 2;
        float cs = std::cos(a), sn = std::sin(a);
        float y = half + radius * sn;
        profile.push_back({r == capRings ? 0.0f : radius * cs, y, cs, sn, (y + 1) / 2});
    }
    revolve(m, profile, segments);
    return m;
}

MeshData PrimitiveGeometry::cylinder(int segments) {
    MeshData m;
    revolve(m, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, segments);
    disc(m, 1, 0.5f, 1, segments);
    disc(m, -1, 0.5f, -1, segments);
    return m;
}

MeshData PrimitiveGeometry::plane(int cells) {
    MeshData m;
    // Subdivided so per-vertex lighting and fog stay smooth on a large floor.
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            addVertex(m, -5 + 10 * u, 0, -5 + 10 * v, 0, 1, 0, u, v);
        }
    }
    uint32_t cols = static_cast<uint32_t>(cells) + 1;
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            // With 10 cells a row has 11 vertices: cell x 2, z 1 uses 13, 14, 25 and 24.
            uint32_t a = z * cols + x;
            addQuad(m, a, a + 1, a + 1 + cols, a + cols);
        }
    return m;
}

MeshData PrimitiveGeometry::quad() {
    MeshData m;
    // The corners run so that their cross product points to +Z; addTriangle() turns both triangles
    // to match the -Z normal.
    addVertex(m, -0.5f, -0.5f, 0, 0, 0, -1, 0, 0);
    addVertex(m, 0.5f, -0.5f, 0, 0, 0, -1, 1, 0);
    addVertex(m, 0.5f, 0.5f, 0, 0, 0, -1, 1, 1);
    addVertex(m, -0.5f, 0.5f, 0, 0, 0, -1, 0, 1);
    addQuad(m, 0, 1, 2, 3);
    return m;
}

}  // namespace app
