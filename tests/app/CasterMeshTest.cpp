// Shadow casters: the generated models keep their outline on far fewer vertices; nearby
// vertices merge, the triangles that fold flat go, and limbs on other joints never merge.
#include "app/CasterMesh.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <fstream>
#include <iterator>
#include <set>

namespace app {
namespace {

using engine::ModelSkinVertex;
using engine::ModelVertex;

ModelVertex at(float x, float y, float z) { return {{x, y, z}, {0, 0, 1}, {0, 0}}; }
ModelSkinVertex onJoint(float joint) { return {{joint, 0, 0, 0}, {1, 0, 0, 0}}; }

TEST(CasterMesh, MergesNearbyVerticesAndDropsTheTrianglesThatFoldFlat) {
    // A quad of two triangles whose corner 3 lies within a cell of corner 2: the triangle
    // with both goes, the other keeps its corners in their order.
    const std::vector<ModelVertex> v = {at(0, 0, 0), at(1, 0, 0), at(1, 1, 0), at(1.01f, 1.01f, 0), at(0, 1, 0)};
    const std::vector<uint32_t> indices = {0, 2, 1, 0, 4, 3, 2, 3, 4};
    std::vector<uint32_t> out;
    CasterMesh::simplify(v, {}, indices.data(), indices.size(), 0.25f, out);
    EXPECT_EQ(out, (std::vector<uint32_t>{0, 2, 1, 0, 4, 2}));
}

TEST(CasterMesh, KeepsVerticesOfDifferentJointsApart) {
    // Arm and hip touch at bind: merged, the hip would follow the arm when it swings.
    const std::vector<ModelVertex> v = {at(0, 0, 0), at(0.01f, 0, 0), at(1, 0, 0), at(0, 1, 0)};
    const std::vector<uint32_t> indices = {0, 2, 3, 1, 3, 2};
    std::vector<uint32_t> merged, apart;
    CasterMesh::simplify(v, {onJoint(2), onJoint(2), onJoint(2), onJoint(2)}, indices.data(), indices.size(), 0.25f,
                         merged);
    CasterMesh::simplify(v, {onJoint(2), onJoint(5), onJoint(2), onJoint(2)}, indices.data(), indices.size(), 0.25f,
                         apart);
    EXPECT_EQ(merged, (std::vector<uint32_t>{0, 2, 3, 0, 3, 2}));
    EXPECT_EQ(apart, indices);
}

std::unique_ptr<engine::Model> load(const std::string& name) {
    std::ifstream in(GHOSTLINE_SOURCE_DIR "/assets/models/" + name + ".glb", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    auto m = engine::Model::parse(bytes.data(), bytes.size(), name, error);
    EXPECT_TRUE(m) << error;
    return m;
}

TEST(CasterMesh, ThePeopleCastFromFarFewerVerticesWithTheirOutlineKept) {
    struct Case {
        const char* name;
        size_t fewerBy;  ///< at least this many times fewer vertices (0: no cut claimed, the outline only)
    };
    for (const Case& c : {Case{"Guard", 3}, Case{"Agent", 3}, Case{"Prisoner", 3}, Case{"Dummy", 3}, Case{"Crate", 0}}) {
        SCOPED_TRACE(c.name);
        const auto model = load(c.name);
        ASSERT_TRUE(model);
        const engine::Vec3 size = model->localBounds().size();
        const float cell = CasterMesh::cellFor(std::max({size.x, size.y, size.z}));
        std::vector<uint32_t> out;
        CasterMesh::simplify(model->vertices(), model->skinVertices(), model->indices().data(),
                             model->indices().size(), cell, out);
        ASSERT_FALSE(out.empty());
        ASSERT_EQ(out.size() % 3, 0u);
        const std::set<uint32_t> used(out.begin(), out.end());
        const std::set<uint32_t> all(model->indices().begin(), model->indices().end());
        if (c.fewerBy) {
            EXPECT_LE(used.size() * c.fewerBy, all.size());
        }
        // The merged vertices are the model's own, so the outline can only shrink, by less
        // than a cell on every side.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (uint32_t i : used) {
            ASSERT_LT(i, model->vertices().size());
            const float* p = model->vertices()[i].position;
            lo = glm::min(lo, glm::vec3(p[0], p[1], p[2]));
            hi = glm::max(hi, glm::vec3(p[0], p[1], p[2]));
        }
        for (int k = 0; k < 3; ++k) {
            EXPECT_LT(lo[k] - model->localBounds().min()[k], cell) << k;
            EXPECT_LT(model->localBounds().max()[k] - hi[k], cell) << k;
        }
    }
}

}  // namespace
}  // namespace app
