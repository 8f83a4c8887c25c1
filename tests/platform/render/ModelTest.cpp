// Models: the generated props load whole; broken files are load errors naming the file and
// the fault, never a crash; scene files reference models by name.
#include "GltfText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace engine;

// A file that cannot be opened gives an empty vector, not an error: the two iterators are equal at
// once. Tests that depend on the bytes check the size first.
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using rendertest::base64;

/// A one-triangle .gltf text with its buffer embedded: positions (36 bytes) then three
/// 16-bit indices. `patch` edits the JSON text before it is returned.
std::string triangle(const std::string& find = "", const std::string& replace = "") {
    // 42 bytes are nine floats (36) and three 16-bit indices (6). The same numbers stand in the
    // JSON's buffer and its two views, so a change here has to be made there too.
    std::vector<uint8_t> buffer(42);
    const float pos[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint16_t idx[3] = {0, 1, 2};
    // The values are copied in the machine's own byte order, which is right for glTF's
    // little-endian buffers on a little-endian machine.
    std::memcpy(buffer.data(), pos, 36);
    std::memcpy(buffer.data() + 36, idx, 6);
    // Accessor 0 reads the positions through view 0, accessor 1 the indices through view 1. The
    // tests patch this text by exact match, spaces included, and only the first match changes, so
    // rewording or reordering it can break their cases.
    std::string text = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}}],
      "accessors": [
        {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "max": [1, 1, 0], "min": [0, 0, 0]},
        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "buffers": [{"byteLength": 42, "uri": "data:application/octet-stream;base64,)" +
                       base64(buffer) + R"("}]})";
    // The patch comes after the buffer is encoded, so a case can make counts, offsets and lengths
    // disagree with the real bytes.
    return rendertest::patched(text, find, replace);
}

using rendertest::parseText;

// Checks what each prop must have to be drawn: parts, whole triangles, indices within the vertices
// and a material on each part. The crate is then looked at more closely.
TEST(Models, TheGeneratedPropsLoadWhole) {
    const std::string dir = GHOSTLINE_SOURCE_DIR "/assets/models/";
    struct Prop {
        const char* name;
        bool standing;  ///< on the floor (guns are held, cameras hang, fitted props fill a box)
    };
    for (auto [name, standing] : {Prop{"Crate", true}, Prop{"Terminal", true}, Prop{"Desk", true},
                                  Prop{"SecurityCamera", false}, Prop{"M1911", false}, Prop{"MP5", false},
                                  Prop{"M200", false}, Prop{"PoliceCar", true}, Prop{"Door", false},
                                  Prop{"LampPost", false}, Prop{"LampHood", false}, Prop{"Car", false},
                                  Prop{"Helipad", false}, Prop{"Wheel", false}}) {
        std::vector<uint8_t> bytes = readFile(dir + name + ".glb");
        ASSERT_FALSE(bytes.empty()) << name;
        std::string error;
        auto m = Model::parse(bytes.data(), bytes.size(), name, error);
        ASSERT_TRUE(m) << error;
        EXPECT_FALSE(m->parts().empty()) << name;
        EXPECT_EQ(m->indices().size() % 3, 0u);
        // An assertion, not an expectation, so one bad prop stops at its first bad index and does
        // not print a failure for each of them.
        for (uint32_t i : m->indices()) ASSERT_LT(i, m->vertices().size()) << name;
        for (const ModelPart& p : m->parts()) EXPECT_NE(p.material, nullptr) << name;
        if (standing) {
            EXPECT_NEAR(m->localBounds().min().y, 0, 0.02f) << name;
        }
    }
    std::vector<uint8_t> bytes = readFile(dir + "Crate.glb");
    std::string error;
    auto crate = Model::parse(bytes.data(), bytes.size(), "Crate", error);
    ASSERT_TRUE(crate) << error;
    EXPECT_NEAR(crate->localBounds().size().x, 1.5f, 0.05f);
    EXPECT_NEAR(crate->localBounds().size().y, 1.5f, 0.05f);
    // The wood picture is packed into the file.
    bool textured = false;
    // The size checks run only for parts that have a texture. The flag makes the test fail if
    // there is none, where the loop alone would pass without checking anything.
    for (const ModelPart& p : crate->parts())
        if (p.material->mainTexture()) {
            textured = true;
            EXPECT_EQ(p.material->mainTexture()->width(), 256);
            // Four bytes for each pixel: 256 x 256 x 4 is 262144. The picture has been decoded,
            // not just measured from its header.
            EXPECT_EQ(p.material->mainTexture()->pixels().size(), 256u * 256u * 4u);
        }
    EXPECT_TRUE(textured);
}

// Mirroring one axis turns a triangle's winding around, so the reader has to swap two corners as
// well: 0, 1, 2 becomes 0, 2, 1. Changing only one of the two would show the back faces.
TEST(Models, AGoodTriangleIsMirroredIntoTheGameSpace) {
    std::string error;
    auto m = parseText(triangle(), error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->vertices().size(), 3u);
    // glTF's x runs the other way: (1, 0, 0) is at x = -1 in the game.
    EXPECT_FLOAT_EQ(m->vertices()[1].position[0], -1);
    // The triangle keeps facing the same way: corners 1 and 2 swap.
    EXPECT_EQ(m->indices(), (std::vector<uint32_t>{0, 2, 1}));
    ASSERT_EQ(m->parts().size(), 1u);
    // glTF's base colour factor is linear, while the material's colour is expected as sRGB: 1.055
    // x 0.5^(1 / 2.4) - 0.055 is about 0.735.
    EXPECT_NEAR(m->parts()[0].material->color().g, 0.735f, 0.01f) << "linear 0.5 as sRGB";
}

// Each case breaks one thing in a text that otherwise loads, and names a piece of the message it
// must give. A new case should do the same, or an earlier check may answer in its place.
TEST(Models, BrokenFilesAreClearErrorsNeverCrashes) {
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    std::vector<uint8_t> crate = readFile(GHOSTLINE_SOURCE_DIR "/assets/models/Crate.glb");
    // Makes sure the real file was read, since the truncated case is its first half. With an empty
    // file that case would only repeat the "empty" one.
    ASSERT_GT(crate.size(), 1000u);
    // The numbers are picked to pass a limit: a view of 60 bytes from 36 ends at 96 in a 42-byte
    // buffer, and 30 indices need 60 bytes of a 6-byte view. Where replace(0, 1, ...) is used, it
    // swaps the opening brace for one followed by the texture lists. In the "../x.bin" case the
    // base64 text ends up under the key "y", which keeps the JSON well formed.
    const Case cases[] = {
        {"not glTF at all", "a shopping list", "not a readable glTF file"},
        {"empty", "", "not a readable glTF file"},
        {"truncated binary", std::string(crate.begin(), crate.begin() + static_cast<long>(crate.size() / 2)),
         "not a readable glTF file"},
        {"view past its buffer", triangle(R"("byteOffset": 36, "byteLength": 6)", R"("byteOffset": 36, "byteLength": 60)"),
         "runs past its buffer"},
        {"accessor past its view", triangle(R"("count": 3, "type": "SCALAR")", R"("count": 30, "type": "SCALAR")"),
         "indices: accessor 1 runs past its buffer view"},
        {"index past the vertices", triangle(R"("count": 3, "type": "VEC3")", R"("count": 2, "type": "VEC3")"),
         "index 2 past its 2 vertices"},
        {"wrong element type", triangle(R"("componentType": 5126)", R"("componentType": 5121)"),
         "POSITION: accessor 0 has the wrong element type"},
        {"missing accessor", triangle(R"("POSITION": 0)", R"("POSITION": 7)"), "accessor 7 does not exist"},
        {"missing material", triangle(R"("material": 0)", R"("material": 3)"), "material 3 does not exist"},
        {"missing picture",
         triangle(R"("baseColorFactor": [1, 0.5, 0, 1])", R"("baseColorTexture": {"index": 0})") .replace(
             0, 1, R"({"textures": [{"source": 4}], )"),
         "texture 0 has no picture"},
        {"picture in another file",
         triangle(R"("baseColorFactor": [1, 0.5, 0, 1])", R"("baseColorTexture": {"index": 0})")
             .replace(0, 1, R"({"textures": [{"source": 0}], "images": [{"uri": "../../secret.png"}], )"),
         "picture 0 is missing"},
        {"buffer in another file", triangle(R"("uri": "data:application/octet-stream;base64,)", R"("uri": "../x.bin", "y": ")"),
         "not a readable glTF file"},
        {"node cycle", triangle(R"("nodes": [{"mesh": 0}])", R"("nodes": [{"mesh": 0, "children": [0]}])"),
         "is its own ancestor"},
        {"no triangles", triangle(R"("nodes": [{"mesh": 0}])", R"("nodes": [{}])"), "no triangles to draw"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseText(c.text, error), nullptr) << c.what;
        // rfind from position 0 can only match at the start, so this asks that the message begins
        // with the file's name.
        EXPECT_EQ(error.rfind("bad.gltf: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// The registry is shared by the whole process, so the test points its root at a temporary folder
// and puts the old one back at the end.
TEST(Models, SceneFilesNameModelsAndABadOneIsALoadErrorNamingTheFile) {
    namespace fs = std::filesystem;
    const std::string saved = AssetRegistry::instance().root();
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ghostline-models-" + std::to_string(::getpid()));
    fs::create_directories(dir / "models");
    fs::copy_file(GHOSTLINE_SOURCE_DIR "/assets/models/Crate.glb", dir / "models/Crate.glb");
    std::ofstream(dir / "models/Broken.glb", std::ios::binary) << "glTF and then nothing sensible";
    AssetRegistry::instance().setRoot(dir.string());
    Engine e;
    // Adopts the roots only when the load succeeds, so a failed load leaves nothing in the engine,
    // and gives back the single object or null.
    auto load = [&](const char* model, std::string& error) {
        std::vector<GameObject*> roots;
        std::string text = std::string(R"({"objects": [{"name": "Prop", "scale": [2, 2, 2], "components": [
            {"type": "MeshRenderer", "fields": {"model": ")") + model + R"("}}]}]})";
        bool ok = SceneLoader::loadText(e, text, "props.json", roots, error);
        if (ok) e.adoptRoots(roots);
        return ok ? roots[0] : nullptr;
    };
    std::string error;
    GameObject* prop = load("Crate", error);
    ASSERT_NE(prop, nullptr) << error;
    const MeshRenderer* r = prop->getComponent<MeshRenderer>();
    ASSERT_TRUE(r->model);
    // The crate is 1.5 high and scaled by 2, so it spans y from 0 to 3: both the half height and
    // the centre are 1.5.
    EXPECT_NEAR(r->bounds().extents.y, 1.5f, 0.05f) << "the model's box, scaled";
    EXPECT_NEAR(r->bounds().center.y, 1.5f, 0.05f);

    EXPECT_EQ(load("Broken", error), nullptr);
    // The scene gives only the bare name "Broken"; the error has to add the file's extension and
    // the field that asked for it.
    EXPECT_NE(error.find("Broken.glb"), std::string::npos) << error;
    EXPECT_NE(error.find("field model"), std::string::npos) << error;
    EXPECT_EQ(load("NoSuchModel", error), nullptr);
    EXPECT_NE(error.find("NoSuchModel"), std::string::npos) << error;
    AssetRegistry::instance().setRoot(saved);
    fs::remove_all(dir);
}

}  // namespace
