/*
 * Collects lifecycle hooks in a trace shared by the whole test process, and registers the fixture
 * components for reflection. A hook call on a Recorder goes to hit, which notes the frame time,
 * adds a line unless the hook is muted, then runs the action the test attached. Tests compare the
 * lines afterwards, so the trace must be reset between tests, which the EngineTest constructor
 * does.
 */
#include "SceneTestSupport.h"

namespace scenetest {

// Function-local statics are built on first use, so no initialization order between source files
// matters.
std::vector<std::string>& Trace::lines() {
    static std::vector<std::string> l;
    return l;
}

std::set<std::string, std::less<>>& Trace::muted() {
    static std::set<std::string, std::less<>> m;
    return m;
}

// Clears the mutes too, so mute hooks after the reset, not before it.
void Trace::reset() {
    lines().clear();
    muted().clear();
}

void Trace::mute(std::initializer_list<const char*> hooks) {
    for (const char* h : hooks) muted().insert(h);
}

void Trace::add(std::string line) { lines().push_back(std::move(line)); }

std::vector<std::string> Trace::of(std::string_view label) {
    std::vector<std::string> out;
    // The dot keeps label "A" from also matching "AB.Update".
    std::string prefix = std::string(label) + ".";
    for (auto& l : lines())
        if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
}

void Recorder::hit(const char* hook) {
    // Wrapping in string_view compares the text; comparing two const char* would compare
    // addresses.
    if (hook == std::string_view("Start") || hook == std::string_view("Update") ||
        hook == std::string_view("FixedUpdate"))
        lastDeltaTime = Time::deltaTime();
    // Muting drops the trace line alone; the action below still runs.
    if (!Trace::muted().count(std::string_view(hook))) Trace::add(who() + "." + hook);
    auto it = actions.find(std::string_view(hook));
    if (it != actions.end()) {
        // The copy also keeps the callable alive when the action erases its own entry.
        auto fn = it->second;  // the action may replace itself
        fn(*this);
    }
}

GHOSTLINE_REFLECT(Recorder, t) {
    t.field("label", &Recorder::label).op("Ping", &Recorder::Ping);
}

GHOSTLINE_REFLECT_RECORD(Waypoint, t) {
    t.field("at", &Waypoint::at).field("wait", &Waypoint::wait).field("look", &Waypoint::look);
}

GHOSTLINE_REFLECT(Probe, t) {
    t.field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("v2", &Probe::v2)
        .field("v3", &Probe::v3)
        .field("v4", &Probe::v4)
        .field("turn", &Probe::turn)
        .field("tint", &Probe::tint)
        .field("mood", &Probe::mood)
        .field("target", &Probe::target)
        .field("anchor", &Probe::anchor)
        .field("partner", &Probe::partner)
        .field("spawn", &Probe::spawn)
        .field("numbers", &Probe::numbers)
        .field("targets", &Probe::targets)
        .field("route", &Probe::route)
        .field("home", &Probe::home)
        .op("Ping", &Probe::Ping)
        .op("SetFlag", &Probe::SetFlag)
        .op("SetCount", &Probe::SetCount)
        .op("SetSpeed", &Probe::SetSpeed)
        .op("SetLabel", &Probe::SetLabel)
        .op("SetV2", &Probe::SetV2)
        .op("SetV3", &Probe::SetV3)
        .op("SetTarget", &Probe::SetTarget)
        .validate([](Probe& p) -> std::string { return p.speed < 0 ? "speed: must not be negative" : ""; });
}

GHOSTLINE_REFLECT(Marker, t) {}

// The old root is saved before the body replaces it, so nested instances must end in reverse
// order.
FixtureAssets::FixtureAssets() : saved_(AssetRegistry::instance().root()) { AssetRegistry::instance().setRoot(root()); }
FixtureAssets::~FixtureAssets() { AssetRegistry::instance().setRoot(saved_); }
std::string FixtureAssets::root() { return GHOSTLINE_SOURCE_DIR "/tests/platform/scene/fixtures"; }

std::vector<GameObject*> EngineTest::load(std::string_view text) {
    std::vector<GameObject*> roots;
    std::string error;
    // EXPECT_TRUE does not stop the test, so roots are adopted even after a failed load.
    EXPECT_TRUE(SceneLoader::loadText(e, text, "test.json", roots, error)) << error;
    e.adoptRoots(roots);
    return roots;
}

Recorder* EngineTest::recorded(const char* name, GameObject* parent) {
    GameObject* g = e.createObject(name);
    if (parent) g->transform().setParent(&parent->transform(), false);
    return g->addComponent<Recorder>();
}

}  // namespace scenetest
