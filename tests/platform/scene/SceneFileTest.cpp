// Scene files: every kind of error is rejected with one message, a good file loads with
// its values, and scene switching (by name, build index, in the background) keeps the
// running scene when a load fails.
#include "SceneTestSupport.h"

#include "platform/scene/Layers.h"
#include "platform/scene/SceneManager.h"

#include <fstream>

namespace scenetest {
namespace {

// Checks reading a scene from text or file, building it in steps, and switching between scenes.
// BrokenCase rows pair a faulty text with its full message, and SceneFiles loads texts directly
// through SceneLoader. Scenes adds the scene manager, where a switch happens at once, at the end
// of a frame, or over several frames through an AsyncOperation. Trace shows which callbacks ran
// and in what order, and the engine's object count shows whether a failed load left anything
// behind.
struct BrokenCase {
    const char* what;
    std::string text;
    std::string message;  ///< after "bad.json: "
};

/// One object "A" with one Probe whose fields are `fields`, and an object "B" beside it.
std::string probeWith(const std::string& fields) {
    // The braces closed here belong to the fields, the component and its list. B has no Probe,
    // which the case of a reference to an object without the component relies on.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {)" + fields +
           R"(}}]}, {"name": "B"}]})";
}

// Wraps a list of objects in the smallest valid file, so a case holds only the part that matters.
// The list may hold several objects separated by commas.
std::string objects(const std::string& list) { return R"({"objects": [)" + list + "]}"; }

class SceneFiles : public EngineTest {
protected:
    FixtureAssets assets;
};

TEST_F(SceneFiles, BrokenFilesAreRejectedWithAMessageNamingWhatIsWrong) {
    // Messages about assets quote the folder that was searched, so the expected texts are put
    // together from the same root the fixture uses.
    const std::string prefabs = FixtureAssets::root() + "/prefabs";
    const std::string probe = "object 'A', component Probe, field ";
    // The large numbers catch silent narrowing: 4294967296 cut to 32 bits would be layer 0, which
    // is valid, and 18446744073709551615 would become -1. 1e39 fits a double but not a float, so
    // it is reported by field. 1e400 does not even fit a double, so the parser reports it by line
    // and column before any object is known.
    const BrokenCase cases[] = {
        {"unknown component type", objects(R"({"name": "A", "components": [{"type": "Nope"}]})"),
         "object 'A', component Nope: unknown component type"},
        {"unknown field, with the nearest names", probeWith(R"("sped": 1)"),
         probe + "sped: unknown field of Probe (did you mean \"speed\"?)"},
        {"string for a float", probeWith(R"("speed": "fast")"), probe + "speed: expected a number, got a string"},
        {"fraction for an int", probeWith(R"("count": 1.5)"), probe + "count: expected an integer, got a number"},
        {"number for a bool", probeWith(R"("flag": 1)"), probe + "flag: expected true or false, got an integer"},
        {"int beyond 32 bits", probeWith(R"("count": 3000000000)"),
         probe + "count: integer 3000000000 does not fit in 32 bits"},
        {"float beyond range", probeWith(R"("speed": 1e39)"), probe + "speed: number out of range for a number"},
        {"short vector", probeWith(R"("v3": [1, 2])"),
         probe + "v3: expected a 3D vector as an array of 3 numbers, got an array"},
        {"bad array element", probeWith(R"("numbers": [1, "two"])"),
         probe + "numbers[1]: expected an integer, got a string"},
        {"bad record field value", probeWith(R"("home": {"wait": "long"})"),
         probe + "home.wait: expected a number, got a string"},
        {"unknown record field", probeWith(R"("home": {"when": 1})"), probe + "home.when: unknown field of Waypoint"},
        {"bad colour", probeWith(R"("tint": "#12345G")"), probe + "tint: colour '#12345G' has a non-hex digit"},
        {"bad enum name", probeWith(R"("mood": "angry")"), probe + "mood: unknown Mood 'angry' (one of: calm, alert)"},
        {"bad enum number", probeWith(R"("mood": 5)"), probe + "mood: expected a Mood name, got an integer"},
        {"dangling path", probeWith(R"("target": "A/Missing")"),
         probe + "target: dangling reference: no object at \"A/Missing\""},
        {"dangling id", probeWith(R"("target": "#ghost")"), probe + "target: no object with id \"ghost\""},
        {"dangling reference in an array of records", probeWith(R"("route": [{"wait": 1}, {"look": "Nowhere"}])"),
         probe + "route[1].look: dangling reference: no object at \"Nowhere\""},
        {"reference to an object without the component", probeWith(R"("partner": "B")"),
         probe + "partner: object \"B\" has no Probe"},
        {"path through two top-level objects of one name",
         objects(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "B"}}]}, {"name": "B"}, {"name": "B"})"),
         probe + "target: path \"B\" is ambiguous: two top-level objects are named \"B\""},
        {"path through two children of one name",
         objects(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "A/C"}}], "children": [{"name": "C"}, {"name": "C"}]})"),
         probe + "target: path \"A/C\" is ambiguous at \"C\""},
        {"number for a reference", probeWith(R"("target": 3)"),
         probe + "target: expected a reference (object path or #id), got an integer"},
        {"failed check", probeWith(R"("speed": -1)"), probe + "speed: must not be negative"},
        {"unknown asset", probeWith(R"("spawn": "NoSuchPrefab")"),
         probe + "spawn: unknown prefab 'NoSuchPrefab' (no file in " + prefabs + ")"},
        {"broken asset", probeWith(R"("spawn": "Cracked")"),
         probe + "spawn: " + prefabs +
             "/Cracked.json: object 'Cracked', component Probe, field count: expected an integer, got a string"},
        {"error in a child names its path",
         objects(R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "fields": {"count": "x"}}]}]})"),
         "object 'A/B', component Probe, field count: expected an integer, got a string"},
        {"duplicate id", objects(R"({"name": "A", "id": "x"}, {"name": "B", "id": "x"})"),
         "object 'B': duplicate id \"x\""},
        {"layer out of range", objects(R"({"name": "A", "layer": 32})"),
         "object 'A': unknown layer 32 (0 to 31 or a layer name)"},
        {"layer beyond 32 bits", objects(R"({"name": "A", "layer": 4294967296})"),
         "object 'A': unknown layer 4294967296 (0 to 31 or a layer name)"},
        {"unknown layer name", objects(R"({"name": "A", "layer": "Nope"})"),
         "object 'A': unknown layer \"Nope\" (0 to 31 or a layer name)"},
        {"unknown object key", objects(R"({"name": "A", "colour": "red"})"), "object 'A': unknown object key \"colour\""},
        {"object without a name", objects(R"({"name": "A"}, {"tag": "Player"})"),
         "objects[1]: object without a \"name\" (a non-empty string)"},
        {"child without a name", objects(R"({"name": "A", "children": [{"name": "B"}, {"name": 7}]})"),
         "object 'A': children[1]: object without a \"name\" (a non-empty string)"},
        {"empty name", objects(R"({"name": ""})"), "objects[0]: object with an empty \"name\""},
        {"control bytes in a name are spelled out", objects(R"({"name": "A\u0000B", "colour": 1})"),
         "object 'A\\x00B': unknown object key \"colour\""},
        {"unsigned 64-bit maximum for an int", probeWith(R"("count": 18446744073709551615)"),
         probe + "count: integer 18446744073709551615 does not fit in 32 bits"},
        {"unsigned 64-bit maximum for an enum", probeWith(R"("mood": 18446744073709551615)"),
         probe + "mood: integer 18446744073709551615 does not fit in 32 bits"},
        {"unsigned 64-bit maximum for a layer", objects(R"({"name": "A", "layer": 18446744073709551615})"),
         "object 'A': unknown layer 18446744073709551615 (0 to 31 or a layer name)"},
        {"number beyond a double", "{\"objects\": [\n {\"name\": \"A\", \"position\": [0, 1e400, 0]}]}",
         "line 2, column 32: number out of range: number overflow parsing '1e400'"},
        {"short position", objects(R"({"name": "A", "position": [0, 0]})"),
         "object 'A': expected a position as an array of 3 numbers, got an array"},
        {"unknown prefab", objects(R"({"prefab": "Nope", "name": "P"})"),
         "object 'P': unknown prefab 'Nope' (no file in " + prefabs + ")"},
        {"override of a missing prefab part", objects(R"({"prefab": "Crate", "name": "C", "overrides": [{"path": "Nope", "active": false}]})"),
         "object 'C/Nope': override names no object of the prefab"},
        {"one prefab component overridden twice",
         objects(R"({"name": "T"}, {"prefab": "Crate", "name": "C", "overrides": [
             {"type": "Probe", "fields": {"targets": ["T"]}}, {"type": "Probe", "fields": {"targets": ["T", "T", "T"]}}]})"),
         "object 'C', component Probe: component overridden twice: put its fields in one override"},
        {"not an object at the top", "[]", "the file must hold a JSON object"},
        {"unknown top-level key", R"({"objs": []})", "unknown top-level key \"objs\""},
        {"JSON syntax error", "{\"objects\": [\n  {\"name\": \"A\",}\n]}",
         "line 2, column 16: JSON syntax error: syntax error while parsing object key - unexpected '}'; expected "
         "string literal"},
        {"empty file", "", "line 1, column 1: JSON syntax error: syntax error while parsing value - unexpected end of "
                           "input; expected '[', '{', or a literal"},
    };
    // A prefab's template is built once and kept by the engine: build it before counting.
    ASSERT_NE(e.prefabTemplate(*AssetRegistry::instance().find<Prefab>("Crate")), nullptr);
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one engine and one trace, so both are measured afresh for each case.
        // Otherwise a leftover from one would be blamed on the next.
        Trace::reset();
        size_t objectsBefore = e.objectCount();
        std::vector<GameObject*> roots;
        std::string error;
        EXPECT_FALSE(SceneLoader::loadText(e, c.text, "bad.json", roots, error));
        // The whole message is compared, not a part of it, so any change to the loader's wording
        // has to be made in the table as well.
        EXPECT_EQ(error, "bad.json: " + c.message);
        EXPECT_TRUE(roots.empty());
        EXPECT_EQ(e.objectCount(), objectsBefore);  // nothing half-built is left behind
        // No component may have woken: a file is refused before any of its objects comes to life,
        // even when the fault lies in the last of them.
        EXPECT_TRUE(Trace::lines().empty());
    }
}

TEST_F(SceneFiles, GoodFileLoadsEveryValue) {
    // The name must be defined before the load, because the file refers to layer 8 as "Guards".
    Layers::define(8, "Guards");
    // Hub refers to Hand and Other, which come later in the text, so references cannot be resolved
    // while the objects are still being read. Rotations appear in both forms, three angles in
    // degrees for Hub and a quaternion for Arm.
    std::vector<GameObject*> roots = load(R"({"objects": [
      {"name": "Hub", "id": "hub", "tag": "Player", "layer": "Guards",
       "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
       "components": [{"type": "Probe", "fields": {
          "flag": true, "count": -4, "speed": 0.25, "label": "hub", "v2": [1, 2], "v3": [1, 2, 3],
          "v4": [1, 2, 3, 4], "turn": [0, 0, 0.7071068, 0.7071068], "tint": "#FF800080", "mood": "alert",
          "target": "Hub/Arm/Hand", "anchor": "#hand", "partner": "Hub/Arm/Hand", "spawn": "Crate",
          "numbers": [3, 1, 2], "targets": ["Hub", null, "#hub", ""],
          "route": [{"at": [1, 0, 0], "wait": 0.5, "look": "Other"}], "home": {"look": "Hub/Arm"}}}],
       "children": [
         {"name": "Arm", "active": false, "rotation": [0, 0, 0, 1],
          "children": [{"name": "Hand", "id": "hand", "layer": 2,
                        "components": [{"type": "Probe", "enabled": false, "fields": {"tint": [0.5, 0.5, 0.5]}}]}]}]},
      {"name": "Other", "components": [{"type": "Recorder", "fields": {"label": "other"}}]},
      {"prefab": "Crate", "name": "Crate 1", "position": [0, 0, 9],
       "overrides": [{"type": "Probe", "fields": {"count": 70}}, {"path": "Lid", "active": false, "tag": "Open"}]}]})");
    ASSERT_EQ(roots.size(), 3u);
    GameObject* hub = roots[0];
    GameObject* arm = &hub->transform().getChild(0)->gameObject();
    GameObject* hand = &arm->transform().getChild(0)->gameObject();
    EXPECT_EQ(hub->tag(), "Player");
    EXPECT_EQ(hub->layer(), 8);
    EXPECT_EQ(hand->layer(), 2);
    EXPECT_EQ(hub->transform().position(), Vec3(1, 2, 3));
    EXPECT_NEAR(hub->transform().eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(hub->transform().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(arm->activeSelf());
    // Hand is not switched off itself. It is inactive because its parent Arm is.
    EXPECT_FALSE(hand->activeInHierarchy());

    Probe& p = *hub->getComponent<Probe>();
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.count, -4);
    EXPECT_FLOAT_EQ(p.speed, 0.25f);
    EXPECT_EQ(p.label, "hub");
    EXPECT_EQ(p.v2, Vec2(1, 2));
    EXPECT_EQ(p.v3, Vec3(1, 2, 3));
    EXPECT_EQ(p.v4, Vec4(1, 2, 3, 4));
    // 0.7071068 is both the sine and the cosine of 45 degrees, half the angle, so with the real
    // part last the four numbers are a turn of 90 degrees about z.
    EXPECT_LT(math::angle(p.turn, math::angleAxis(90, {0, 0, 1})), 0.01f);
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // The colour is read as red, green, blue, alpha in pairs of hex digits: FF is 255 and gives 1,
    // 80 is 128 and gives about 0.502, 00 gives 0.
    EXPECT_NEAR(p.tint.g, 128 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.tint.b, 0.0f);
    EXPECT_NEAR(p.tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(p.mood, Mood::Alert);
    EXPECT_EQ(p.target.get(), hand);
    // The file names an object by its id, and the type of the field decides what is taken from it:
    // here the transform, for partner the Probe on the object.
    EXPECT_EQ(p.anchor.get(), &hand->transform());
    EXPECT_EQ(p.partner.get(), hand->getComponent<Probe>());
    EXPECT_EQ(p.spawn.get(), AssetRegistry::instance().find<Prefab>("Crate"));
    EXPECT_EQ(p.numbers, (std::vector<int32_t>{3, 1, 2}));
    // null and the empty string both give an empty reference but keep their place in the list, so
    // the later entries do not move up.
    ASSERT_EQ(p.targets.size(), 4u);
    EXPECT_EQ(p.targets[0].get(), hub);
    EXPECT_FALSE(p.targets[1]);
    EXPECT_EQ(p.targets[2].get(), hub);
    EXPECT_FALSE(p.targets[3]);
    ASSERT_EQ(p.route.size(), 1u);
    EXPECT_EQ(p.route[0].at, Vec3(1, 0, 0));
    EXPECT_FLOAT_EQ(p.route[0].wait, 0.5f);
    EXPECT_EQ(p.route[0].look.get(), roots[1]);
    EXPECT_EQ(p.home.look.get(), arm);

    Probe& handProbe = *hand->getComponent<Probe>();
    EXPECT_FALSE(handProbe.enabled());
    // A colour of three numbers is taken as opaque, with alpha 1.
    EXPECT_EQ(handProbe.tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FLOAT_EQ(handProbe.speed, 1.0f);  // unset fields keep their defaults

    GameObject* crate = roots[2];
    EXPECT_EQ(crate->name(), "Crate 1");
    EXPECT_EQ(crate->tag(), "Loot");  // from the prefab
    EXPECT_EQ(crate->transform().position(), Vec3(0, 0, 9));
    Probe& crateProbe = *crate->getComponent<Probe>();
    // The override replaces the prefab's 7 and touches no other field, so target still leads to
    // this copy's own lid below.
    EXPECT_EQ(crateProbe.count, 70);
    GameObject* lid = &crate->transform().getChild(0)->gameObject();
    EXPECT_EQ(crateProbe.target.get(), lid);
    // An override's path starts below the prefab's root: "Lid" is the child, and an override
    // without a path applies to the root itself.
    EXPECT_FALSE(lid->activeSelf());
    EXPECT_EQ(lid->tag(), "Open");
    // The callbacks have already run when the load returns, with no frame in between.
    EXPECT_EQ(Trace::of("other"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

class Scenes : public SceneFiles {
protected:
    SceneManager& scenes() { return e.scenes(); }
    // The loader's messages start with the path of the file, so the tests need the same path to
    // compare whole messages.
    std::string scenePath(const char* name) { return FixtureAssets::root() + "/scenes/" + name + ".json"; }
};

TEST_F(Scenes, FailedLoadKeepsTheRunningScene) {
    Trace::mute({"FixedUpdate", "Update", "LateUpdate", "Start"});
    ASSERT_TRUE(scenes().loadSceneNow("First"));
    EXPECT_EQ(scenes().activeSceneName(), "First");
    std::string error;
    // The immediate load reports through its return value and the error string. The deferred one
    // further down has no caller left to tell, so its failure is looked for in the log.
    EXPECT_FALSE(scenes().loadSceneNow("Broken", &error));
    const std::string expected =
        scenePath("Broken") + ": object 'X', component NoSuchComponent: unknown component type";
    EXPECT_EQ(error, expected);
    EXPECT_FALSE(scenes().loadSceneNow("Missing", &error));
    EXPECT_EQ(error, scenePath("Missing") + ": cannot open file");

    scenes().loadScene("Broken");  // the frame-end switch fails the same way
    // The request is only carried out at the end of a frame. Afterwards First is still active and
    // its object F still there.
    frames(2);
    EXPECT_EQ(scenes().activeSceneName(), "First");
    EXPECT_NE(GameObject::Find("F"), nullptr);
    // No OnDisable or OnDestroy for F: the new scene has to load completely before the old one is
    // taken down.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"F.Awake", "F.OnEnable"}));
    EXPECT_TRUE(logged("scene load failed: " + expected));
    // Broken at once, Missing at once, and Broken at the end of the frame: each failure is kept,
    // whichever way the load was asked for.
    EXPECT_EQ(scenes().errors().size(), 3u);
}

TEST_F(Scenes, BackgroundLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    Trace::mute({"FixedUpdate", "Update", "LateUpdate", "Start"});
    ASSERT_TRUE(scenes().loadSceneNow("First"));
    std::shared_ptr<AsyncOperation> op = scenes().loadSceneAsync("Second");
    // Set before the first frame runs. The load goes on regardless, and only the switch at its end
    // is held back.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    frames(1);  // read and parsed
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    frames(1);  // built
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // Waiting has no time limit: more frames neither raise the progress nor let the new scene in.
    frames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().activeSceneName(), "First");
    EXPECT_EQ(GameObject::Find("S"), nullptr);  // built but not yet in the scene
    // The objects of Second exist by now, but none has woken. Awake belongs to the switch, not to
    // the build.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"F.Awake", "F.OnEnable"}));

    op->allowSceneActivation = true;
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(op->error().empty());
    EXPECT_EQ(scenes().activeSceneName(), "Second");
    // The old scene is disabled and destroyed before the first object of the new one wakes, so the
    // two never overlap in their callbacks.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"F.Awake", "F.OnEnable", "F.OnDisable", "F.OnDestroy",
                                                        "S.Awake", "S.OnEnable"}));

    // A load still held back when the game shuts down is dropped without waking anything.
    Trace::lines().clear();
    // Declared outside the block so that the operation outlives its engine and can be asked how it
    // ended. Two ticks bring it to 0.9, one to read and one to build, and the engine is then
    // destroyed with the switch still held back.
    std::shared_ptr<AsyncOperation> held;
    {
        Engine other;
        held = other.scenes().loadSceneAsync("First");
        held->allowSceneActivation = false;
        other.tick(kFrame);
        other.tick(kFrame);
        EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    }
    EXPECT_TRUE(held->isDone());
    EXPECT_EQ(held->error(), "cancelled");
    EXPECT_TRUE(Trace::lines().empty());
}

TEST_F(Scenes, FailedBackgroundLoadEndsWithItsErrorAndKeepsTheScene) {
    ASSERT_TRUE(scenes().loadSceneNow("First"));
    std::shared_ptr<AsyncOperation> op = scenes().loadSceneAsync("Broken");
    frames(2);  // read, then the object that fails
    EXPECT_TRUE(op->isDone());
    // The text is the same as for an immediate load of this file, so a caller can treat both
    // alike.
    EXPECT_EQ(op->error(), scenePath("Broken") + ": object 'X', component NoSuchComponent: unknown component type");
    // One more frame, in case the failed operation would still try to switch.
    frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "First");
}

// A scene built over several steps: one top-level object a step here, progress rising
// with the share built, references between objects resolved once all are there; an error
// part-way or a build dropped before it ends discards what was built.
TEST_F(SceneFiles, ABuildInStepsRisesWithWhatIsBuiltAndResolvesReferencesAtTheEnd) {
    const std::string path = testing::TempDir() + "steps.json";
    auto write = [&](const std::string& objects) {
        // The stream is a temporary, so it is closed and its content written by the end of this
        // statement. A Build that opens the file on the next line sees all of it. Writing again
        // replaces the previous content.
        std::ofstream(path) << R"({"objects": [)" << objects << "]}";
    };
    // A refers to C, which is built two steps later, so its target can only be filled in after the
    // last object.
    write(R"({"name": "A", "components": [{"type": "Probe", "fields": {"target": "C", "numbers": [1, 2, 3, 4]}}]},
             {"name": "B"}, {"name": "C", "children": [{"name": "D"}]})");
    SceneLoader::Build build(e, path, 1);
    EXPECT_FALSE(build.step());  // read and parsed: nothing built yet
    EXPECT_FLOAT_EQ(build.progress(), 0.0f);
    // Progress is noted only after steps that leave work to do. With three objects that makes two
    // values, strictly between 0 and 1, and the step that finishes is checked separately as
    // exactly 1.
    std::vector<float> seen;
    while (!build.step()) seen.push_back(build.progress());
    ASSERT_EQ(seen.size(), 2u);  // A, then B; C is the last step
    EXPECT_GT(seen[0], 0.0f);
    EXPECT_GT(seen[1], seen[0]);
    EXPECT_LT(seen[1], 1.0f);
    EXPECT_FLOAT_EQ(build.progress(), 1.0f);
    EXPECT_TRUE(build.error().empty());
    std::vector<GameObject*> roots = build.takeRoots();
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[0]->getComponent<Probe>()->target.get(), roots[2]);
    // takeRoots hands the finished objects to the caller, and adoptRoots passes them on to the
    // engine.
    e.adoptRoots(roots);

    // A bad object in the middle: loadFile's message, nothing handed out.
    write(R"({"name": "A"}, {"name": "X", "components": [{"type": "NoSuchComponent"}]}, {"name": "C"})");
    std::vector<GameObject*> none;
    std::string expected;
    // The message of the one-call load serves as the expected text, so the two ways of loading
    // cannot drift apart unnoticed.
    EXPECT_FALSE(SceneLoader::loadFile(e, path, none, expected));
    SceneLoader::Build bad(e, path, 1);
    // The loop ends only because step also returns true after an error. Done therefore does not
    // mean success, and error() has to be asked.
    while (!bad.step()) {}
    EXPECT_EQ(bad.error(), expected);
    // A was already built when X failed, yet it is not handed out.
    EXPECT_TRUE(bad.takeRoots().empty());

    // Dropped part-way (the game quits during a load): the sanitizer builds see no leak.
    write(R"({"name": "A"}, {"name": "B"}, {"name": "C"})");
    {
        SceneLoader::Build dropped(e, path, 1);
        // The first step reads the file and the second builds A, so the build is destroyed while
        // it holds one object and has two still to come.
        dropped.step();
        dropped.step();
    }
    SceneLoader::Build missing(e, path + ".gone");
    // With no file to read, the very first step ends the build.
    EXPECT_TRUE(missing.step());
    EXPECT_EQ(missing.error(), path + ".gone: cannot open file");
}

TEST_F(Scenes, LoadByBuildIndex) {
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 3);
    EXPECT_EQ(scenes().sceneNameAt(1), "Second");
    // The valid indices are 0 to 2. One past the end gives an empty name rather than an error.
    EXPECT_EQ(scenes().sceneNameAt(3), "");
    scenes().loadScene(1);
    EXPECT_EQ(scenes().activeSceneName(), "");  // at the end of the frame
    frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "Second");
    EXPECT_EQ(scenes().activeSceneIndex(), 1);
    EXPECT_NE(GameObject::Find("S"), nullptr);

    // The index is not checked against the caller. The failure comes with the switch at the end of
    // the frame and goes to the log, and the active scene stays.
    scenes().loadScene(7);
    frames(1);
    EXPECT_EQ(scenes().activeSceneName(), "Second");
    EXPECT_TRUE(logged("scene load failed: no scene at build index 7 (assets/scenes/build.json lists 3)"));

    // Activation is allowed unless the caller holds it back, so here the switch follows by itself
    // in the third frame.
    std::shared_ptr<AsyncOperation> op = scenes().loadSceneAsync(0);
    frames(3);  // read, built, switched
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().activeSceneIndex(), 0);
}

TEST_F(Scenes, DontDestroyOnLoadObjectsSurviveWithTheirChildren) {
    // With the waking and per-frame callbacks muted, only OnDisable and OnDestroy are left, so the
    // trace lists exactly what a switch takes down.
    Trace::mute({"FixedUpdate", "Update", "LateUpdate", "Start", "Awake", "OnEnable"});
    ASSERT_TRUE(scenes().loadSceneNow("First"));
    Recorder* keeper = recorded("Keeper");
    Recorder* kept = recorded("Kept", &keeper->gameObject());
    Recorder* loose = recorded("Loose", &keeper->gameObject());
    // Promoted starts inside the scene that is about to be unloaded. It survives only if it leaves
    // F's tree, since its root goes with the scene.
    Recorder* promoted = recorded("Promoted", &GameObject::Find("F")->transform().root()->gameObject());
    DontDestroyOnLoad(&keeper->gameObject());
    DontDestroyOnLoad(&promoted->gameObject());  // a child is moved to the root first
    EXPECT_EQ(promoted->transform().parent(), nullptr);
    Ref<Recorder> refKept = kept;

    ASSERT_TRUE(scenes().loadSceneNow("Second"));
    // Only F is taken down. Kept and Loose were never marked themselves and survive through their
    // parent Keeper.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"F.OnDisable", "F.OnDestroy"}));
    // The handle still gives the same address, so the object was carried over and not copied.
    EXPECT_EQ(refKept.get(), kept);
    EXPECT_TRUE(keeper->gameObject().activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Keeper/Kept"), &kept->gameObject());
    EXPECT_NE(GameObject::Find("Promoted"), nullptr);

    // A child taken out of a kept tree stays with the kept objects.
    loose->transform().setParent(nullptr);
    Trace::lines().clear();
    ASSERT_TRUE(scenes().loadSceneNow("First"));
    // S is the only object to go, which also means that the objects kept once stay kept through a
    // second switch.
    EXPECT_EQ(Trace::lines(), (std::vector<std::string>{"S.OnDisable", "S.OnDestroy"}));
    EXPECT_NE(GameObject::Find("Loose"), nullptr);
}

}  // namespace
}  // namespace scenetest
