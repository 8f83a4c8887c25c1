// The scenario runner: script checking, object paths, expectations and their messages.
#include "platform/audio/AudioClip.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Debug.h"
#include "platform/input/Input.h"
#include "platform/scene/StaticFields.h"
#include "platform/sim/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Runs short scenario scripts through the engine's runner and checks the counts in the result and
// the text written out. SetUp writes scene files to a temporary folder, run() hands a script and
// that folder to a new runner, and out_ then holds the messages of the latest run alone. The probe
// components and the static field are there to be reached from scripts and scene files by the
// names their reflection blocks register. Scripts rely on a scene load running one frame, so a
// fresh ProbeCounter reads 1.
class ProbeCounter : public engine::Component {
    GHOSTLINE_COMPONENT(ProbeCounter, engine::Component)
public:
    int32_t count = 0;
    float speed = 1.5f;
    std::string label = "idle";
    engine::Ref<engine::GameObject> partner;
    std::vector<float> stops;
    void Update() override { ++count; }
    void Bump(int32_t by) { count += by; }
    void Pair(engine::GameObject* with, int32_t by) {
        partner = with;
        count += by;
    }
    void Say(std::string text) { engine::Debug::log(text); }
};

GHOSTLINE_REFLECT(ProbeCounter, t) {
    t.field("count", &ProbeCounter::count).field("speed", &ProbeCounter::speed).field("label", &ProbeCounter::label)
        .field("partner", &ProbeCounter::partner).field("stops", &ProbeCounter::stops)
        .op("Bump", &ProbeCounter::Bump).op("Pair", &ProbeCounter::Pair).op("Say", &ProbeCounter::Say);
}

/// Counts clicks and records the last key and touch it saw, for the service commands.
class ProbeInput : public engine::Component {
    GHOSTLINE_COMPONENT(ProbeInput, engine::Component)
public:
    int32_t clicks = 0;
    int32_t touchesBegun = 0;
    bool spaceHeld = false;
    void Click() { ++clicks; }
    // Input is sampled once a frame, so a script must run a frame after a key or touch command
    // before it can see the effect. A touch is counted again for each frame that still reports
    // Began; the script below runs one frame per phase, which makes one touch count once.
    void Update() override {
        auto& in = gameObject().engine().subsystem<engine::InputState>();
        spaceHeld = in.getKey(engine::KeyCode::Space);
        for (const auto& t : in.touches())
            if (t.phase == engine::TouchPhase::Began) ++touchesBegun;
    }
};

GHOSTLINE_REFLECT(ProbeInput, t) {
    t.field("clicks", &ProbeInput::clicks).field("touchesBegun", &ProbeInput::touchesBegun)
        .field("spaceHeld", &ProbeInput::spaceHeld).op("Click", &ProbeInput::Click);
}

struct ProbeState {
    static inline int32_t level = 1;
};
// The range is what makes the runner refuse -2147483648 with a message that quotes 1 to 99.
GHOSTLINE_STATIC_FIELDS(ProbeState, s) { s.field("level", &ProbeState::level).range(1, 99); }

namespace fs = std::filesystem;

class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder, which TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("ghostline-sim-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Two objects are called Twin, so the bare name is ambiguous while Root/Twin is not. Probe
        // is unique and can be named without its path; Hidden starts inactive.
        write("probe.json", R"({ "objects": [
            { "name": "Root", "children": [
                { "name": "Probe", "components": [ { "type": "ProbeCounter" } ] },
                { "name": "Hidden", "active": false },
                { "name": "Twin" } ] },
            { "name": "Twin" } ] })");
        // Go is wired to ProbeInput.Click on the separate Probe object, so a press shows up as a
        // click count there. The AudioSource names a clip that the test registers before it loads
        // this scene.
        write("ui.json", R"({ "objects": [
            { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Go", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [100, 50] } },
                    { "type": "Image" },
                    { "type": "Button", "fields": { "onClick": [
                        { "target": "Probe", "component": "ProbeInput", "operation": "Click" } ] } } ] },
                { "name": "Off", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" },
                    { "type": "Button" } ] },
                { "name": "Label", "components": [ { "type": "RectTransform" },
                    { "type": "Text", "fields": { "text": "Hack Security System" } } ] } ] },
            { "name": "Probe", "components": [ { "type": "ProbeInput" },
                { "type": "AudioSource", "fields": { "clip": "sim_test_beep", "playOnAwake": true } } ] } ] })");
        write("broken.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "NoSuchThing" } ] } ] })");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The stream is a temporary, closed at the end of the statement, so the text has reached the
    // file before a runner opens it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }

    // Old messages are cleared first, so a search of out_ cannot match an earlier script.
    // "t.scenario" is the name that messages put before the line number, and scene files are
    // looked up in dir_.
    engine::ScenarioResult run(const std::string& script, engine::ScenarioOptions options = {}) {
        out_.str("");
        engine::ScenarioRunner runner(options, out_);
        return runner.runText(script, "t.scenario", dir_.string());
    }

    fs::path dir_;
    std::ostringstream out_;
};

TEST_F(ScenarioRunnerTest, PassingScriptCountsEveryExpectation) {
    // The count is 1 on load, 5 after four frames and 15 after the call; the until then needs 25
    // more frames, well inside its one second of 60.
    auto r = run(
        "scene probe.json\n"
        "expect field Root/Probe ProbeCounter.count == 1   # the first frame ran\n"
        "frames 4\n"
        "expect field @ProbeCounter ProbeCounter.count == 5\n"
        "call Probe ProbeCounter.Bump 10\n"
        "expect field Probe ProbeCounter.count >= 15\n"
        "set Probe ProbeCounter.label = \"busy\"\n"
        "expect field Probe ProbeCounter.label == \"busy\"\n"
        "set Probe ProbeCounter.speed = 2\n"
        "expect field Probe ProbeCounter.speed ~= 2.001\n"
        "expect active Root/Hidden false\n"
        "move Probe 1 2 3\n"
        "expect field Probe Transform.position.y == 2\n"
        "until field Probe ProbeCounter.count >= 40 within 1\n"
        "static ProbeState.level = 7\n"
        "expect static ProbeState.level == 7\n"
        "expect static Time.timeScale == 1\n"
        "static Time.timeScale = 0\n"
        "frames 3\n"
        "expect field Probe ProbeCounter.count >= 40\n"
        "expect static Time.timeScale == 0\n"
        "expect scene probe\n");
    EXPECT_EQ(r.failed, 0) << out_.str();
    // Twelve expect lines and the until, which counts as an expectation too.
    EXPECT_EQ(r.passed, 13);
}

TEST_F(ScenarioRunnerTest, BadLinesAreReportedWithTheirLineBeforeAnythingRuns) {
    // Two bad lines give two failures, so checking does not stop at the first. The last line would
    // hold if it ran; zero passes show that it did not.
    auto r = run("scene probe.json\nfly away\nrun\nexpect field Probe ProbeCounter.count == 1\n");
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(r.passed, 0) << "nothing runs when a line is malformed";
    EXPECT_NE(out_.str().find("t.scenario:2: unknown command 'fly'"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("t.scenario:3: usage: run SECONDS"), std::string::npos) << out_.str();
}

TEST_F(ScenarioRunnerTest, ScriptsFromOtherEditorsAndBadBytesReadClearly) {
    auto r = run("\xEF\xBB\xBFscene probe.json\nexpect field Probe ProbeCounter.count == 1\n");
    EXPECT_EQ(r.failed, 0) << "a byte-order mark is not a command\n" << out_.str();
    // The length is given because the text holds a zero byte, where a plain C string would end: 17
    // bytes for the first line and 10 for the second.
    r = run(std::string("scene probe.json\nfl\0y away\n", 27));
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(out_.str().find("t.scenario:2: unknown command 'fl\\x00y'"), std::string::npos) << out_.str();
    // runFile is called directly here, so out_ has to be cleared by hand. The whole output is
    // compared: a folder is reported by its path, with no line number.
    engine::ScenarioRunner runner({}, out_);
    out_.str("");
    r = runner.runFile(dir_.string());
    EXPECT_EQ(r.failed, 1);
    EXPECT_EQ(out_.str(), dir_.string() + ": is a folder, not a scenario file\n");
}

TEST_F(ScenarioRunnerTest, AFrameBudgetStopsALongScript) {
    engine::ScenarioOptions options;
    options.frameBudget = 10;
    auto r = run("scene probe.json\nframes 5\nuntil log \"never\" within 60\nexpect field Probe ProbeCounter.count == 1\n",
                 options);
    EXPECT_EQ(r.failed, 2) << out_.str();  // the until, then the expectation (10 frames ran, not 1)
    EXPECT_NE(out_.str().find("t.scenario:3: frame budget used up"), std::string::npos) << out_.str();
    EXPECT_EQ(r.frames, 10);
    EXPECT_EQ(run("scene probe.json\nframes 3\nrun 0.05\n").frames, 1 + 3 + 3);  // the scene starts with a frame
}

TEST_F(ScenarioRunnerTest, OnlyFramesCountTowardsTheFramesCpuTime) {
    // A script that runs no frame took no frame time, however long its parse; a long run
    // takes more than a short one.
    EXPECT_EQ(run("# set-up only, no frame\n").frameSeconds, 0.0);
    double shortRun = run("scene probe.json\nframes 2\n").frameSeconds;
    double longRun = run("scene probe.json\nframes 20000\n").frameSeconds;
    EXPECT_GT(shortRun, 0.0);
    EXPECT_GT(longRun, shortRun);
}

TEST_F(ScenarioRunnerTest, RuntimeErrorsNameTheProblem) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect field Nobody ProbeCounter.count == 1", "no object named 'Nobody'"},
        {"expect active Twin true", "name 'Twin' is not unique"},
        {"expect active Root/Nope true", "no object at path 'Root/Nope'"},
        {"expect field Probe Missing.count == 1", "unknown component type 'Missing'"},
        {"expect field Probe ProbeCounter.nope == 1", "ProbeCounter has no field 'nope'"},
        {"expect field Probe ProbeCounter.count === 1", "bad comparison '==='"},
        {"set Probe ProbeCounter.count = \"ten\"", "ProbeCounter.count: expected int, got string"},
        {"call Probe ProbeCounter.Bump \"x\"", "ProbeCounter.Bump takes int"},
        {"expect static ProbeState.nothing == 1", "'ProbeState' has no class-wide field 'nothing'"},
        {"setting money = 1.5", "settings hold 32-bit integers"},
        {"expect bogus 1", "unknown condition 'bogus'"},
        {"call Probe ProbeCounter.Pair Twin 1", "name 'Twin' is not unique"},
        {"call Probe ProbeCounter.Pair Root/Hidden", "ProbeCounter.Pair takes 2 arguments, not 1"},
        {"call Probe ProbeCounter.Pair Root/Hidden \"x\"", "ProbeCounter.Pair takes int as argument 2, not string"},
        {"set Probe ProbeCounter.partner = Nobody", "no object named 'Nobody'"},
        {"set Probe ProbeCounter.stops.length = -1", "ProbeCounter.stops.length takes a whole number from 0 to 100000"},
        {"set Probe ProbeCounter.count.length = 2", "ProbeCounter.count.length: 'count' is not a list"},
        {"set Probe GameObject.layer = 3", "set takes GameObject.tag or GameObject.name"},
        {"expect log \"x\" count", "expected 'count N' or 'count OP N'"},
        {"expect log \"x\" count 1.5", "a count is a whole number"},
        {"expect component Probe Missing true", "unknown component type 'Missing'"},
        // Values beyond what the runner can count are refused, not wrapped into "no time".
        {"run 1e30", "run takes 0 to 86400 seconds, got '1e30'"},
        {"frames 1e19", "frames takes a whole number from 0 to 5184000, got '1e19'"},
        {"until log \"x\" within 9e18", "within takes 0 to 86400 seconds, got '9e18'"},
        {"static ProbeState.level = -2147483648", "ProbeState.level takes 1 to 99, got -2147483648"},
    };
    for (const Case& c : cases) {
        auto r = run(std::string("scene probe.json\n") + c.line + "\n");
        EXPECT_EQ(r.failed, 1) << c.line;
        EXPECT_NE(out_.str().find(std::string("t.scenario:2: ") + c.message), std::string::npos)
            << c.line << "\n" << out_.str();
    }
}

// Objects as values (by PATH, or none), operations of two arguments, list lengths, tags,
// the log counted by part and by whole line, components, and single physics steps.
TEST_F(ScenarioRunnerTest, ObjectValuesArgumentsAndCounts) {
    // The count of 6 is one frame plus the 5 passed to Pair. "door 1" is part of a logged line but
    // equals none, so log finds it while logline counts 0. A disabled component reads as false, as
    // does the absent one on Root/Twin.
    auto r = run(
        "scene probe.json\n"
        "call Probe ProbeCounter.Pair Root/Hidden 5\n"
        "expect field Probe ProbeCounter.partner == \"Root/Hidden\"\n"
        "expect field Probe ProbeCounter.count == 6\n"
        "set Probe ProbeCounter.partner = none\n"
        "expect field Probe ProbeCounter.partner == \"\"\n"
        "set Probe ProbeCounter.partner = @ProbeCounter\n"
        "expect field Probe ProbeCounter.partner == \"Root/Probe\"\n"
        "set Probe ProbeCounter.stops.length = 3\n"
        "set Probe ProbeCounter.stops[2] = 1.5\n"
        "expect field Probe ProbeCounter.stops.length == 3\n"
        "expect field Probe ProbeCounter.stops[2] == 1.5\n"
        "set Probe ProbeCounter.stops.length = 1\n"
        "expect field Probe ProbeCounter.stops.length == 1\n"
        "set Probe GameObject.tag = \"BadPin1\"\n"
        "expect field Probe GameObject.tag == \"BadPin1\"\n"
        "call Probe ProbeCounter.Say \"door 1 opened\"\n"
        "call Probe ProbeCounter.Say \"door 2 opened\"\n"
        "expect log \"opened\" count 2\n"
        "expect log \"door 1\" count >= 1\n"
        "expect log \"opened\" count < 2\n"
        "expect logline \"door 1\" count 0\n"
        "expect component Probe ProbeCounter true\n"
        "set Probe ProbeCounter.enabled = false\n"
        "expect component Probe ProbeCounter false\n"
        "expect component Root/Twin ProbeCounter true\n"
        "step\n"
        "step\n"
        "static Time.timeScale = 0\n"
        "step\n");
    EXPECT_EQ(r.passed, 13) << out_.str();
    // Three lines are meant to fail: the count below 2, the component missing from Root/Twin, and
    // the step at time scale 0. A failed expectation does not end the script, so the lines after
    // it still run.
    EXPECT_EQ(r.failed, 3) << out_.str();
    EXPECT_NE(out_.str().find("t.scenario:21: expect log \"opened\" count < 2: found 2 times"), std::string::npos);
    EXPECT_NE(out_.str().find("t.scenario:26: expect component Root/Twin ProbeCounter true: found none"),
              std::string::npos);
    EXPECT_NE(out_.str().find("t.scenario:30: the time scale is 0: no physics step runs"), std::string::npos);
}

// Lookups by name and path are remembered between frames; a rename, a move or a new
// object must still be seen at once (a stale answer would check the wrong object).
TEST_F(ScenarioRunnerTest, ObjectLookupsFollowRenamesAndNewObjects) {
    // Once Root/Twin takes the name Probe, that name leads to an object without the counter and
    // false is the right answer; a remembered lookup would still say true. The last line is meant
    // to fail, because by then two objects share the name.
    auto r = run(
        "scene probe.json\n"
        "expect component Probe ProbeCounter true\n"
        "set Probe GameObject.name = \"Scout\"\n"
        "expect component Scout ProbeCounter true\n"
        "expect component Root/Scout ProbeCounter true\n"
        "set Root/Twin GameObject.name = \"Probe\"\n"
        "expect component Probe ProbeCounter false\n"
        "set Scout GameObject.name = \"Probe\"\n"
        "expect component Probe ProbeCounter true\n");
    EXPECT_EQ(r.passed, 4) << out_.str();
    EXPECT_NE(out_.str().find("t.scenario:9: name 'Probe' is not unique (2 objects"), std::string::npos) << out_.str();
}

// `step` runs one fixed step each time, whatever the frames before it left over.
TEST_F(ScenarioRunnerTest, StepRunsOneFixedStep) {
    // 0.05 s is not a whole number of 0.02 s steps, so the frames leave part of a step in the
    // accumulator when the first step command comes. The check is that none of the three commands
    // reports a failure.
    auto r = run("scene probe.json\nrun 0.05\nstep\nstep\nstep\n");
    EXPECT_EQ(r.failed, 0) << out_.str();
}

// Fixture scenes by name on the search path, after the game's own; a missing one names
// the folders searched.
TEST_F(ScenarioRunnerTest, ScenesAreFoundByNameOnTheSearchPath) {
    fs::create_directories(dir_ / "a");
    fs::create_directories(dir_ / "b");
    std::ofstream(dir_ / "b" / "fixture.json") << R"({ "objects": [ { "name": "FromB" } ] })";
    engine::ScenarioOptions o;
    // Folder a is empty, so the search has to go on to b. The scene is named without its
    // extension, and the message for a missing one lists both folders in this order.
    o.sceneDirs = {(dir_ / "a").string(), (dir_ / "b").string()};
    auto r = run("scene fixture\nexpect active FromB true\nscene absent\n", o);
    EXPECT_EQ(r.passed, 1) << out_.str();
    EXPECT_NE(out_.str().find("t.scenario:3: no scene 'absent': not a scene of the game, nor in --scenes " +
                              (dir_ / "a").string() + ", " + (dir_ / "b").string()),
              std::string::npos)
        << out_.str();
}

TEST_F(ScenarioRunnerTest, FailedExpectationShowsTheValueFound) {
    // Only the load's own frame has run, hence the found value of 1. An until on the log has no
    // value to show, so its message says how long it waited.
    auto r = run("scene probe.json\nexpect field Probe ProbeCounter.count == 99\nuntil log \"never\" within 0.1\n");
    EXPECT_EQ(r.failed, 2);
    EXPECT_NE(out_.str().find("t.scenario:2: expect field Probe ProbeCounter.count == 99: found 1"), std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("t.scenario:3: until log \"never\" within 0.1: found still not logged after 0.1 s"),
              std::string::npos)
        << out_.str();
}

TEST_F(ScenarioRunnerTest, BrokenSceneStopsTheScriptWithTheLoaderMessage) {
    // A failed load ends the script: the expect line adds no failure of its own. The message gives
    // the object and the component, so the entry can be found in the scene file.
    auto r = run("scene broken.json\nexpect scene broken.json\n");
    EXPECT_EQ(r.failed, 1);
    EXPECT_NE(out_.str().find("unknown component type"), std::string::npos) << out_.str();
    EXPECT_NE(out_.str().find("object 'A', component NoSuchThing"), std::string::npos) << out_.str();
}

TEST_F(ScenarioRunnerTest, ServiceCommandsDriveButtonsInputAndSound) {
    // The scene's AudioSource refers to this clip by name and plays it on awake, so it has to be
    // registered before the load for the played check to hold.
    engine::AssetRegistry::instance().add(*engine::AudioClip::assetKind(), "sim_test_beep",
                                          std::make_unique<engine::AudioClip>(0.25f));
    auto r = run(
        "scene ui.json\n"
        "press Canvas/Go\n"
        "expect field Probe ProbeInput.clicks == 1\n"
        "expect text Canvas/Label \"Hack Security System\"\n"
        "expect played sim_test_beep\n"
        "key space down\nframes 1\n"
        "expect field Probe ProbeInput.spaceHeld == true\n"
        "key space up\nframes 1\n"
        "expect field Probe ProbeInput.spaceHeld == false\n"
        "touch 0 begin 100 100\nframes 1\ntouch 0 move 120 100\nframes 1\ntouch 0 end 120 100\nframes 1\n"
        "expect field Probe ProbeInput.touchesBegun == 1\n");
    EXPECT_EQ(r.failed, 0) << out_.str();
    EXPECT_EQ(r.passed, 6);

    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"press Canvas/Off", "button 'Canvas/Off' is inactive"},
        {"press Probe", "'Probe' has no Button"},
        {"expect text Canvas/Label \"Other\"", "found \"Hack Security System\""},
        {"expect played nothing_like_it", "found never played"},
        {"key warp down", "unknown key 'warp'"},
        {"touch 3 move 1 1", "touch 3 is not down"},
        {"touch 1 hover 1 1", "touch phase is begin, move or end"},
    };
    for (const Case& c : cases) {
        auto r2 = run(std::string("scene ui.json\n") + c.line + "\n");
        EXPECT_EQ(r2.failed, 1) << c.line;
        // The message is searched for without the line prefix, since for a failed expectation it
        // comes after the text of the expectation itself.
        EXPECT_NE(out_.str().find(c.message), std::string::npos) << c.line << "\n" << out_.str();
    }
}

TEST_F(ScenarioRunnerTest, SettingsWorkWithoutASceneAndPersistOnAProfile) {
    // The two runs below use separate runners, so 740 can only come back through the profile
    // folder. That folder sits inside dir_ and goes with it at TearDown.
    engine::ScenarioOptions o;
    o.profile = (dir_ / "profile").string();
    EXPECT_EQ(run("expect setting pricemoney == 0\nsetting pricemoney = 740\n", o).failed, 0) << out_.str();
    auto r = run("expect setting pricemoney == 740\n", o);
    EXPECT_EQ(r.failed, 0) << out_.str();
    EXPECT_EQ(r.passed, 1);
    // Without a profile nothing is kept between runs.
    run("setting pricemoney = 5\n");
    EXPECT_EQ(run("expect setting pricemoney == 0\n").failed, 0) << out_.str();
}

TEST_F(ScenarioRunnerTest, ClassWideStateStartsFreshForEachScript) {
    // The field is a static of this process and outlives a runner, so 9 would still be there
    // unless the runner put the default back. ASSERT is used because the second check proves
    // nothing if the first script failed to set the value.
    ASSERT_EQ(run("static ProbeState.level = 9\n").failed, 0) << out_.str();
    EXPECT_EQ(run("expect static ProbeState.level == 1\n").failed, 0) << out_.str();
}

}  // namespace
