/*
 * Feeds JSON component lists to the loader and checks the two possible outcomes: an error text
 * that names the exact field at fault, or objects that animate. The inline cases run from one
 * table, where each row pairs a component list with the part of the error it must produce. The
 * file-based cases write clips and controllers into a scratch folder, which the fixture makes the
 * asset root before the test body and takes away again after it. A test there has to write its
 * files before it loads an object that refers to them by name.
 */
#include "AnimTestSupport.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/GameObject.h"

#include <filesystem>
#include <fstream>

namespace animtest {
namespace {
using namespace engine;

// Wraps a controller given as a complete JSON object, outer braces included, in a list with one
// Animator. For example, "{}" becomes [{"type": "Animator", "fields": {"controllerData": {}}}].
std::string animator(const std::string& controllerData) {
    return R"([{"type": "Animator", "fields": {"controllerData": )" + controllerData + "}}]";
}

// A piece of a JSON object without its braces: callers put "{" in front, then add further members
// starting with a comma, then "}". The bool type of "walk" matters, because one case needs a
// parameter that the mode "greater" cannot apply to.
const char* kStates = R"("parameters": [{"name": "walk", "type": "bool"}], "states": [{"name": "idle"}, {"name": "walk"}])";

// One row of the table: the JSON to load and the error text it must lead to. The label only
// appears in failure output.
struct BadCase {
    const char* label;
    std::string components;
    const char* message;  ///< expected in the error, after the file/object/component part
};

TEST_F(AnimTest, BadValuesAreLoadErrorsNamingTheField) {
    // A std::string copy is needed because "{" + kStates would try to add two char pointers, which
    // does not compile.
    const std::string s = kStates;
    // Each row should hold a single fault, so that the expected message is the one reported. That
    // is why the transitions with a missing state still carry a condition or hasExitTime: with
    // neither, they would match the "needs a condition or an exit time" row as well.
    const BadCase cases[] = {
        {"transition to a missing state",
         animator("{" + s + R"(, "transitions": [{"from": "idle", "to": "runn", "conditions": [{"parameter": "walk"}]}]})"),
         "component Animator, field controllerData.transitions[0].to: unknown state 'runn'"},
        {"transition from a missing state",
         animator("{" + s + R"(, "transitions": [{"from": "fly", "to": "idle", "hasExitTime": true}]})"),
         "field controllerData.transitions[0].from: unknown state 'fly'"},
        {"unknown parameter",
         animator("{" + s + R"(, "transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "run"}]}]})"),
         "field controllerData.transitions[0].conditions[0].parameter: unknown parameter 'run'"},
        {"mode that does not fit the parameter",
         animator("{" + s + R"(, "transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "walk", "mode": "greater"}]}]})"),
         "field controllerData.transitions[0].conditions[0].mode: 'greater' does not apply to the bool parameter 'walk'"},
        {"transition that would always fire",
         animator("{" + s + R"(, "transitions": [{"from": "idle", "to": "walk"}]})"),
         "field controllerData.transitions[0]: needs a condition or an exit time"},
        {"unknown default state", animator("{" + s + R"(, "defaultState": "sleep"})"),
         "field controllerData.defaultState: unknown state 'sleep'"},
        {"two states of one name", animator(R"({"states": [{"name": "idle"}, {"name": "idle"}]})"),
         "field controllerData.states[1].name: a second state named 'idle'"},
        {"state clip that does not exist", animator(R"({"states": [{"name": "idle", "clip": "NoSuchClip"}]})"),
         "field controllerData.states[0].clip: unknown animation clip 'NoSuchClip'"},
        {"no states", animator(R"({"parameters": [{"name": "walk"}]})"), "field controllerData.states: the controller has no states"},
        {"unknown condition mode",
         animator("{" + s + R"(, "transitions": [{"from": "idle", "to": "walk", "conditions": [{"parameter": "walk", "mode": "iff"}]}]})"),
         "field controllerData.transitions[0].conditions[0].mode: unknown ConditionMode 'iff'"},
        {"behaviour on a missing state",
         R"([{"type": "Animator", "fields": {"controllerData": {"states": [{"name": "attack"}]}}},
             {"type": "HookRecorder", "fields": {"states": ["attack", "fly"]}}])",
         "component HookRecorder, field states[1]: the Animator's controller has no state 'fly'"},
        {"behaviour without an Animator", R"([{"type": "HookRecorder", "fields": {"states": ["attack"]}}])",
         "field states: the object has no Animator"},
        {"unknown controller asset", R"([{"type": "Animator", "fields": {"controller": "NoSuchController"}}])",
         "field controller: unknown animator controller 'NoSuchController'"},
        {"unknown default clip",
         R"([{"type": "Animation", "fields": {"clip": "walk", "localClips": [{"name": "run", "length": 1}]}}])",
         "component Animation, field clip: unknown clip 'walk' (clips: run)"},
        {"clip without a name", R"([{"type": "Animation", "fields": {"localClips": [{"length": 1}]}}])",
         "field localClips[0].name: a clip needs a name"},
        {"event outside its clip",
         R"([{"type": "Animation", "fields": {"localClips": [{"name": "a", "length": 1, "events": [{"time": 5, "function": "Ping"}]}]}}])",
         "field localClips[0].events[0].time: 5 is outside the clip (0 to 1)"},
        {"keys out of order",
         R"([{"type": "Animation", "fields": {"localClips": [{"name": "a", "curves": [{"keys": [{"time": 1}, {"time": 0.5}]}]}]}}])",
         "field localClips[0].curves[0].keys[1].time: keys must be in time order"},
        {"curve of an unknown component",
         R"([{"type": "Animation", "fields": {"localClips": [{"name": "a", "fieldCurves": [{"component": "Nope", "field": "x", "keys": [{"time": 1}]}]}]}}])",
         "field localClips[0].fieldCurves[0].component: unknown component type 'Nope'"},
        {"curve of a field that is not a float",
         R"([{"type": "Animation", "fields": {"localClips": [{"name": "a", "fieldCurves": [{"component": "Animation", "field": "clip", "keys": [{"time": 1}]}]}]}}])",
         "field localClips[0].fieldCurves[0].field: Animation has no float field 'clip'"},
        {"unknown wrap mode", R"([{"type": "Animation", "fields": {"wrapMode": "loops"}}])",
         "field wrapMode: unknown WrapMode 'loops'"},
    };
    // The checks are EXPECT, not ASSERT, so one failing row does not hide the results of the rows
    // after it.
    for (const BadCase& c : cases) {
        std::string err = loadError(c.components);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.label << "\n  got: " << err;
        // rfind with start position 0 can only match at the very beginning, so this demands that
        // the error starts with the file and object, while the check above accepts its text
        // anywhere.
        EXPECT_EQ(err.rfind("test.json: object 'Thing'", 0), 0u) << c.label << "\n  got: " << err;
    }
}

// Clip and controller files, read from a scratch asset folder.
class AssetFiles : public AnimTest {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // Tests within one process share the path, so each must leave it removed for the next.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("ghostline-anim-" + std::to_string(::getpid()));
    // Read while the fixture is constructed, which is before SetUp replaces the root; reading it
    // later would save the scratch folder instead.
    std::string savedRoot = AssetRegistry::instance().root();
    void SetUp() override {
        std::filesystem::create_directories(root / "animations");
        std::filesystem::create_directories(root / "animators");
        AssetRegistry::instance().setRoot(root.string());
    }
    // Puts the registry back on its earlier root before deleting the folder, so that it is not
    // left pointing at a directory that no longer exists.
    void TearDown() override {
        AssetRegistry::instance().setRoot(savedRoot);
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // file is complete when a load follows. The subfolder in rel must exist already, as opening a
    // file does not create it.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(AssetFiles, ControllerAndClipFilesLoadAndAreShared) {
    // The last key is at 0.5 s with x = 0.5, and the clip gives neither a name nor a length.
    write("animations/FileBoltSlide.json",
          R"({"curves": [{"property": "localPosition", "keys": [{"time": 0, "value": [0,0,0]}, {"time": 0.5, "value": [0.5,0,0]}]}]})");
    write("animators/FileBolt.json", R"({"states": [{"name": "slide", "clip": "FileBoltSlide"}]})");
    GameObject* a = load(R"([{"type": "Animator", "fields": {"controller": "FileBolt"}}])", "BoltA");
    GameObject* b = load(R"([{"type": "Animator", "fields": {"controller": "FileBolt"}}])", "BoltB");
    auto* ca = a->getComponent<Animator>();
    EXPECT_EQ(ca->graph(), b->getComponent<Animator>()->graph()) << "one resolved controller for both";
    // Two null graphs would also compare equal above, so this makes sure there is a controller,
    // and stops the test before the next line dereferences it.
    ASSERT_NE(ca->graph(), nullptr);
    EXPECT_EQ(ca->graph()->states[0].clip->name, "FileBoltSlide") << "a clip file without a name takes its file name";
    // One second is twice the time of the last key, so both objects must have reached x = 0.5 and
    // still be there. Checking both shows that sharing a controller does not keep either from
    // moving.
    seconds(1);
    EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(AssetFiles, BrokenFilesAreLoadErrorsNamingFileAndField) {
    // State 'b' is the only thing wrong here, as hasExitTime spares the transition the need for a
    // condition.
    write("animators/FileBroken.json", R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "b", "hasExitTime": true}]})");
    write("animations/FileBadClip.json", R"({"length": 1, "wrapMode": "forever"})");
    std::string err = loadError(R"([{"type": "Animator", "fields": {"controller": "FileBroken"}}])");
    EXPECT_NE(err.find("field controller: cannot load animator controller"), std::string::npos) << err;
    // The field path starts at transitions, without the controllerData prefix of inline
    // controllers, because the file itself is the controller.
    EXPECT_NE(err.find("FileBroken.json': transitions[0].to: unknown state 'b'"), std::string::npos) << err;
    err = loadError(R"([{"type": "Animation", "fields": {"clips": ["FileBadClip"]}}])");
    EXPECT_NE(err.find("FileBadClip.json, field wrapMode: unknown WrapMode 'forever'"), std::string::npos) << err;
}

}  // namespace
}  // namespace animtest
