// Scene files that would once crash or exhaust the program: prefabs containing themselves,
// hierarchies and values nested without end, folders and byte-order marks where files are
// expected. Each is refused with a message, or read as the designer meant.
#include "SceneTestSupport.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace scenetest {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Feeds the scene loader input that is nested too deeply, refers to itself or is not a plain text
// file, and checks the exact complaint or the accepted result. Most tests go through rejected(),
// which loads a text that must fail, checks that no roots are returned and the engine's object
// count is unchanged, and gives back the message for the test to compare. nested() makes the
// chains of children that probe the depth limit from both sides.
class SceneFileLimits : public EngineTest {
protected:
    FixtureAssets assets;

    std::string rejected(const std::string& text) {
        std::vector<GameObject*> roots;
        std::string error;
        size_t objectsBefore = e.objectCount();
        EXPECT_FALSE(SceneLoader::loadText(e, text, "bad.json", roots, error));
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(e.objectCount(), objectsBefore);
        return error;
    }
};

/// `levels` objects, each the only child of the one before.
std::string nested(int levels) {
    std::string open, close;
    // Each turn adds one wrapper at the front and its closing brackets at the back. nested(2)
    // gives n, n and leaf, so the leaf sits exactly levels steps below the root.
    for (int i = 0; i < levels; ++i) {
        open += R"({"name": "n", "children": [)";
        close += "]}";
    }
    return R"({"objects": [)" + open + R"({"name": "leaf"})" + close + "]}";
}

TEST_F(SceneFileLimits, PrefabsThatContainThemselvesAreReportedWithTheirChain) {
    const struct {
        const char* prefab;
        const char* chain;
    } cases[] = {
        {"SelfChild", "prefab 'SelfChild' contains itself (SelfChild > SelfChild)"},
        {"LoopA", "prefab 'LoopA' contains itself (LoopA > LoopB > LoopA)"},
        {"SelfField", "prefab 'SelfField' contains itself (SelfField > SelfField)"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.prefab);
        // The prefab is used from an ordinary scene object, so the message begins with the file
        // and that object, and the chain of prefabs follows.
        std::string error = rejected(std::string(R"({"objects": [{"name": "P", "prefab": ")") + c.prefab + "\"}]}");
        EXPECT_THAT(error, ::testing::StartsWith("bad.json: object 'P': "));
        EXPECT_THAT(error, HasSubstr(c.chain));
        // A refused template is not kept half-built: asking again gives the same answer.
        std::string again;
        EXPECT_EQ(e.prefabTemplate(*AssetRegistry::instance().find<Prefab>(c.prefab), &again), nullptr);
        EXPECT_THAT(again, HasSubstr(c.chain));
    }
}

TEST_F(SceneFileLimits, ChildrenNestUpToTheLimitAndNoDeeper) {
    // The limit itself is still allowed: the walk below takes 64 steps from the root to the leaf.
    // One level more is refused, and the message names the place where the limit was passed.
    std::vector<GameObject*> roots = load(nested(SceneLoader::kMaxDepth));
    ASSERT_EQ(roots.size(), 1u);
    Transform* t = &roots[0]->transform();
    int depth = 0;
    while (t->childCount() == 1) t = t->getChild(0), ++depth;
    EXPECT_EQ(depth, SceneLoader::kMaxDepth);
    EXPECT_EQ(t->gameObject().name(), "leaf");

    EXPECT_THAT(rejected(nested(SceneLoader::kMaxDepth + 1)),
                EndsWith("/n/n': children[0]: children nested deeper than 64 levels"));
    // Far deeper than any stack would take if the reader recursed per level.
    EXPECT_THAT(rejected(nested(50000)), HasSubstr("children nested deeper than 64 levels"));
}

TEST_F(SceneFileLimits, DeeplyNestedValuesAreRefusedWithoutWalkingThem) {
    // The brackets balance, so this is valid JSON and the refusal has to come from the type
    // checks. As a layer the whole value has the wrong type. As numbers the outermost array is
    // fine and its first element is the fault, hence numbers[0].
    std::string deep(300000, '[');
    deep += std::string(300000, ']');
    EXPECT_EQ(rejected(R"({"objects": [{"name": "A", "layer": )" + deep + "}]}"),
              "bad.json: object 'A': unknown layer an array (0 to 31 or a layer name)");
    EXPECT_EQ(rejected(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"numbers": )" + deep +
                       "}}]}]}"),
              "bad.json: object 'A', component Probe, field numbers[0]: expected an integer, got an array");
}

TEST_F(SceneFileLimits, AByteOrderMarkIsReadAsTheStartOfTheFile) {
    // The hex escape ends at the brace because a brace is not a hex digit. A digit or a letter
    // from A to F right after BF would be taken into the escape.
    std::vector<GameObject*> roots = load("\xEF\xBB\xBF{\"objects\": [{\"name\": \"A\"}]}");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "A");
}

TEST_F(SceneFileLimits, AFolderNamedLikeASceneFileIsReportedAsAFolder) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ghostline-folder-scene.json";
    // Creating a folder that already exists is no error here, so one left by an interrupted run
    // does no harm. The remove at the end works because the folder is empty.
    std::filesystem::create_directories(dir);
    std::vector<GameObject*> roots;
    std::string error;
    EXPECT_FALSE(SceneLoader::loadFile(e, dir.string(), roots, error));
    EXPECT_EQ(error, dir.string() + ": is a folder, not a file");
    std::filesystem::remove(dir);
}

TEST_F(SceneFileLimits, RangeErrorsInDataFilesNameTheFileAndPlace) {
    Waypoint w;
    std::string error;
    // The number starts at the tenth character of the line and is beyond the range of a double, so
    // it already fails in the parser. The record is read straight into w, with no scene involved.
    EXPECT_FALSE(SceneLoader::loadRecordText(Waypoint::ghostlineRecordInfo(), &w, "{\"wait\": -1e999}", "clip.json", error));
    EXPECT_EQ(error, "clip.json: line 1, column 10: number out of range: number overflow parsing '-1e999'");
}

}  // namespace
}  // namespace scenetest
