// Skinned models: the generated people are skinned to seventeen named joints; clips are
// read into the game's space and sampled; broken skins and clips are clear errors. (The
// people on the humanoid's bones: tests/platform/kits/HumanoidSkinTest.cpp.)
#include "GltfText.h"
#include "platform/render/Model.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using namespace engine;

// A missing file gives an empty string, which the model parser then refuses as unreadable.
std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed load is reported here but does not end the test, because gtest's fatal assertions
// cannot be used in a function that returns a value. The result may be null, so callers assert it
// before going on where they use it at length.
std::unique_ptr<Model> loadSkinModel(const std::string& name) {
    const std::string bytes = readBytes(GHOSTLINE_SOURCE_DIR "/assets/models/" + name + ".glb");
    std::string error;
    auto m = Model::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), name, error);
    EXPECT_TRUE(m) << error;
    return m;
}

// Checks the figures' proportions and then the left hand closely, as a mix-up of left and right in
// the mirroring would pass the size checks.
TEST(SkinnedModels, ThePeopleAreSkinnedToSeventeenNamedJoints) {
    for (const char* name : {"Agent", "Guard", "Prisoner", "Dummy"}) {
        SCOPED_TRACE(name);
        auto model = loadSkinModel(name);
        ASSERT_TRUE(model);
        ASSERT_TRUE(model->skinned());
        EXPECT_EQ(model->joints().size(), 17u);
        // Skin data runs parallel to the vertices: entry i of one belongs to entry i of the other,
        // which the loop below relies on.
        EXPECT_EQ(model->skinVertices().size(), model->vertices().size());
        EXPECT_NEAR(model->localBounds().min().y, 0, 0.03f) << "stands on the floor";
        EXPECT_NEAR(model->localBounds().size().y, 1.85f, 0.1f) << "a person's height";
        EXPECT_GT(model->skinReach(), 0.1f);
        EXPECT_LT(model->skinReach(), 0.5f) << "every vertex is near its bone";
        // Left is the game's -x: the left hand's joint binds there, and its vertices with it.
        const auto left = std::find_if(model->joints().begin(), model->joints().end(),
                                       [](const ModelJoint& j) { return j.name == "LeftHand"; });
        // Must come before left is read, as the search gives end() when no joint has that name.
        ASSERT_NE(left, model->joints().end());
        EXPECT_LT(left->bindPosition.x, -0.2f);
        // The position in the joint list is the number vertices use to name a joint. It is made a
        // float to compare with the vertex's entries; whole numbers this small are exact.
        const float leftJoint = static_cast<float>(left - model->joints().begin());
        size_t bound = 0;
        for (size_t i = 0; i < model->vertices().size(); ++i) {
            const ModelSkinVertex& sv = model->skinVertices()[i];
            // The four weights must add up to 1, or a vertex would be pulled towards or away from
            // the origin when its joints move.
            EXPECT_NEAR(sv.weights[0] + sv.weights[1] + sv.weights[2] + sv.weights[3], 1, 1e-4f);
            // Only vertices that hang on the hand alone count. Those blended with another joint,
            // as around a wrist, may lie elsewhere.
            if (sv.joints[0] == leftJoint && sv.weights[0] > 0.99f) {
                ++bound;
                ASSERT_LT(model->vertices()[i].position[0], -0.1f);
            }
        }
        // Without this, a model with no vertex on the hand would pass the loop above unchecked.
        EXPECT_GT(bound, 20u) << "the hand has vertices of its own";
    }
}

// Follows one channel of the wave clip from its name to its joint, and then samples it at the
// start, partway through and far past the end.
TEST(SkinnedModels, AClipIsReadIntoTheGameSpaceAndSampled) {
    auto agent = loadSkinModel("Agent");
    ASSERT_TRUE(agent);
    const ModelClip* wave = agent->clip("Wave");
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(agent->clip("Dance"), nullptr);
    // 49 frames at 24 a second, about 2.04 s.
    EXPECT_NEAR(wave->length, 49.0f / 24, 0.01f);
    const ModelChannel* arm = nullptr;
    for (const ModelChannel& c : wave->channels)
        if (c.node == "RightUpperArm" && c.property == ModelChannel::Property::Rotation) arm = &c;
    ASSERT_NE(arm, nullptr);
    // The index is signed, so it is checked before the cast: a negative one would turn into a huge
    // position.
    ASSERT_GE(arm->joint, 0);
    EXPECT_EQ(agent->joints()[static_cast<size_t>(arm->joint)].name, "RightUpperArm");
    auto down = [&](float t) {
        // A rotation sample comes as x, y, z, w, while the quaternion's constructor takes w first.
        // Turning the vector that points straight down then shows where the arm points.
        const Vec4 q = arm->sample(t);
        return Quat(q.w, q.x, q.y, q.z) * Vec3(0, -1, 0);
    };
    EXPECT_NEAR(down(0).y, -1, 1e-3f) << "hanging at the start";
    // A quarter in, the right arm is raised out to the right (the game's +x) and up.
    const Vec3 raised = down(0.54f);
    EXPECT_GT(raised.x, 0.4f);
    EXPECT_GT(raised.y, 0.7f);
    // Interpolating the four numbers without bringing them back to unit length would change the
    // vector's length between keys.
    EXPECT_NEAR(glm::length(raised), 1, 1e-3f) << "rotations stay rotations between keys";
    // 100 s is far past the clip's end; the last key, with the arm hanging again, must hold and
    // the clip must not wrap around.
    EXPECT_NEAR(down(100).y, -1, 1e-3f) << "clamped to the last key";
    // Models without clips have none; the props have no skin.
    EXPECT_TRUE(loadSkinModel("Guard")->clips().empty());
    EXPECT_FALSE(loadSkinModel("Crate")->skinned());
}

/// A skinned .gltf text: one triangle on two joints, an inverse bind matrix each, and a
/// clip turning joint 1. `find` / `replace` break it.
std::string skinnedTriangle(const std::string& find, const std::string& replace) {
    // Buffer: positions (36), indices (6 + 2 pad), joints u8 (12), weights (48), inverse
    // bind matrices (128), times (8), rotations (32).
    std::vector<uint8_t> buffer(36 + 8 + 12 + 48 + 128 + 8 + 32);
    // A write position that moves through the buffer as the blocks are copied in. The sizes add up
    // to 272, the byteLength given in the JSON.
    uint8_t* at = buffer.data();
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // The fourth index is padding that no view covers. It brings the next block to byte 44 and so
    // keeps the weights, at 56, on a multiple of four, as glTF asks of float data.
    const uint16_t idx[4] = {0, 1, 2, 0};
    // Four joint numbers per vertex, matched by four weights: vertex 0 follows joint 0, vertex 1
    // joint 1, and vertex 2 each of them by half.
    const uint8_t joints[12] = {0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0};
    const float weights[12] = {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0};
    // Matrices are stored column by column, so the last four numbers of each are its translation.
    // The second one moves by -1 in x, which undoes the Tip node's place at x = 1.
    float ibm[32] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1};
    const float times[2] = {0, 1};
    // Two rotations as x, y, z, w: none, then a quarter turn about z, since 0.7071068 is both the
    // sine and the cosine of 45 degrees.
    const float rot[8] = {0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f};
    // The order here has to match the buffer views, which start at 0, 36, 44, 56, 104, 232 and
    // 240.
    for (auto [p, n] : {std::pair<const void*, size_t>{pos, 36}, {idx, 8}, {joints, 12}, {weights, 48}, {ibm, 128},
                        {times, 8}, {rot, 32}}) {
        std::memcpy(at, p, n);
        at += n;
    }
    const std::string b64 = rendertest::base64(buffer);
    // Vertices name joints by their place in the skin's list, not by node: joint 0 is node 1
    // (Root), joint 1 is node 2 (Tip). The clip targets a node, so the reader has to translate
    // node 2 into joint 1.
    std::string text = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}],
      "nodes": [{"mesh": 0, "skin": 0}, {"name": "Root", "children": [2]}, {"name": "Tip", "translation": [1, 0, 0]}],
      "skins": [{"joints": [1, 2], "inverseBindMatrices": 4}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "JOINTS_0": 2, "WEIGHTS_0": 3}, "indices": 1}]}],
      "animations": [{"name": "Bend", "channels": [{"sampler": 0, "target": {"node": 2, "path": "rotation"}}],
                      "samplers": [{"input": 5, "output": 6}]}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
        {"bufferView": 2, "componentType": 5121, "count": 3, "type": "VEC4"},
        {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC4"},
        {"bufferView": 4, "componentType": 5126, "count": 2, "type": "MAT4"},
        {"bufferView": 5, "componentType": 5126, "count": 2, "type": "SCALAR"},
        {"bufferView": 6, "componentType": 5126, "count": 2, "type": "VEC4"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6},
        {"buffer": 0, "byteOffset": 44, "byteLength": 12}, {"buffer": 0, "byteOffset": 56, "byteLength": 48},
        {"buffer": 0, "byteOffset": 104, "byteLength": 128}, {"buffer": 0, "byteOffset": 232, "byteLength": 8},
        {"buffer": 0, "byteOffset": 240, "byteLength": 32}],
      "buffers": [{"byteLength": 272, "uri": "data:application/octet-stream;base64,)" +
                       b64 + R"("}]})";
    return rendertest::patched(text, find, replace);
}

// The unpatched text must load first. Otherwise the broken cases could all fail for a reason that
// has nothing to do with their patch.
TEST(SkinnedModels, ASmallSkinReadsWholeAndBrokenSkinsAndClipsAreClearErrors) {
    std::string error;
    auto good = rendertest::parseText(skinnedTriangle("", ""), error);
    ASSERT_TRUE(good) << error;
    ASSERT_EQ(good->joints().size(), 2u);
    EXPECT_EQ(good->joints()[1].name, "Tip");
    // The inverse bind matrix puts the joint at x = 1 in the file; mirrored, it binds at -1.
    EXPECT_NEAR(good->joints()[1].bindPosition.x, -1, 1e-6f) << "mirrored into the game's space";
    EXPECT_FLOAT_EQ(good->skinVertices()[2].weights[1], 0.5f);
    ASSERT_NE(good->clip("Bend"), nullptr);
    EXPECT_FLOAT_EQ(good->clip("Bend")->length, 1);
    EXPECT_EQ(good->clip("Bend")->channels[0].joint, 1);

    struct Case {
        const char* what;
        std::string find, replace;
        const char* message;
    };
    // Each find picks out one place: "count": 3 with type 5126 and VEC4 fits only the weights.
    // Moved by 40 bytes, their 48 end at 88 in a view of 48. Taking node 2 out of the skin leaves
    // one joint while vertex 1 still names joint 1. The last case uses the times, which are single
    // numbers, as rotations, which need four.
    const Case cases[] = {
        {"joint past the skin", R"("joints": [1, 2])", R"("joints": [1])", "vertex 1 names joint 1 of 1"},
        {"weights past their view", R"("componentType": 5126, "count": 3, "type": "VEC4")",
         R"("componentType": 5126, "count": 3, "type": "VEC4", "byteOffset": 40)", "runs past its buffer view"},
        {"skin without joints", R"("joints": [1, 2])", R"("joints": [])", "skin 0 has no joints"},
        {"joint node missing", R"("joints": [1, 2])", R"("joints": [1, 9])", "joint node 9 does not exist"},
        {"joint without a name", R"({"name": "Tip", )", R"({)", "joint node 2 has no name"},
        {"two joints of one name", R"("name": "Tip")", R"("name": "Root")", "two joints are named Root"},
        {"too few inverse bind matrices", R"("count": 2, "type": "MAT4")", R"("count": 1, "type": "MAT4")",
         "1 inverse bind matrices for 2 joints"},
        {"skinned without weights", R"(, "WEIGHTS_0": 3)", "", "skinned without JOINTS_0 and WEIGHTS_0"},
        {"an unskinned mesh beside the skin", R"({"name": "Root", "children": [2]})",
         R"({"name": "Root", "mesh": 0, "children": [2]})", "node 1: a skinned model cannot also hold an unskinned mesh"},
        {"clip sampler missing", R"({"sampler": 0, )", R"({"sampler": 4, )", "sampler 4 does not exist"},
        {"clip node missing", R"("target": {"node": 2, )", R"("target": {"node": 8, )", "node 8 does not exist"},
        {"clip values short", R"("count": 2, "type": "VEC4"}])", R"("count": 1, "type": "VEC4"}])",
         "1 values for 2 times"},
        {"clip of the wrong type", R"({"input": 5, "output": 6})", R"({"input": 5, "output": 5})",
         "values: accessor 5 has the wrong element type"},
    };
    for (const Case& c : cases) {
        // The same error string serves all the cases, so each refused text has to write its own
        // message over the last. As the expected messages differ, a leftover one would not pass
        // the search below.
        EXPECT_EQ(rendertest::parseText(skinnedTriangle(c.find, c.replace), error), nullptr) << c.what;
        EXPECT_EQ(error.rfind("bad.gltf: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
