#pragma once
// Fixture components and helpers shared by the engine-core tests.
//
// Recorder writes "<label>.<Hook>" into one shared trace for every lifecycle hook, so a
// test can compare the order of hooks across objects; `on(hook, fn)` runs fn right after
// that hook was recorded (to activate, destroy or create things from inside a callback).
// Probe carries one field of every reflected kind, for scene files, copies and messages.
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/SceneLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scenetest {

using namespace engine;

/// The shared hook trace. Muted hooks are not recorded (FixedUpdate in a test about Update).
struct Trace {
    static std::vector<std::string>& lines();
    static std::set<std::string, std::less<>>& muted();
    static void reset();
    static void mute(std::initializer_list<const char*> hooks);
    static void add(std::string line);
    /// Lines of one label, without the "label." prefix.
    static std::vector<std::string> of(std::string_view label);
};

class Recorder : public Component {
    GHOSTLINE_COMPONENT(Recorder, Component)
public:
    std::string label;  ///< trace prefix; the object's name when empty
    std::map<std::string, std::function<void(Recorder&)>, std::less<>> actions;
    float lastDeltaTime = -1;  ///< Time::deltaTime() seen by the latest Update/FixedUpdate/Start

    Recorder& on(std::string hook, std::function<void(Recorder&)> fn) {
        actions[std::move(hook)] = std::move(fn);
        return *this;
    }
    std::string who() const { return label.empty() ? gameObject().name() : label; }

    void Awake() override { hit("Awake"); }
    void OnEnable() override { hit("OnEnable"); }
    void Start() override { hit("Start"); }
    void FixedUpdate() override { hit("FixedUpdate"); }
    void Update() override { hit("Update"); }
    void LateUpdate() override { hit("LateUpdate"); }
    void OnDisable() override { hit("OnDisable"); }
    void OnDestroy() override { hit("OnDestroy"); }
    void Ping() { hit("Ping"); }

private:
    void hit(const char* hook);
};

enum class Mood { Calm, Alert };
GHOSTLINE_ENUM(Mood, {"calm", 0}, {"alert", 1})

struct Waypoint {
    GHOSTLINE_RECORD(Waypoint)
public:
    Vec3 at{0};
    float wait = 0;
    Ref<GameObject> look;
};

/// One field of each kind a scene file can set, and one operation per message argument kind.
class Probe : public Component {
    GHOSTLINE_COMPONENT(Probe, Component)
public:
    bool flag = false;
    int32_t count = 0;
    float speed = 1;  ///< must not be negative (checked at load)
    std::string label;
    Vec2 v2{0};
    Vec3 v3{0};
    Vec4 v4{0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Probe> partner;
    AssetRef<Prefab> spawn;
    std::vector<int32_t> numbers;
    std::vector<Ref<GameObject>> targets;
    std::vector<Waypoint> route;
    Waypoint home;

    // What the last operation call received.
    std::string lastCall;
    GameObject* lastObject = nullptr;

    void Ping() { lastCall = "Ping"; }
    void SetFlag(bool b) { flag = b; lastCall = "SetFlag"; }
    void SetCount(int32_t n) { count = n; lastCall = "SetCount"; }
    void SetSpeed(float s) { speed = s; lastCall = "SetSpeed"; }
    void SetLabel(std::string s) { label = std::move(s); lastCall = "SetLabel"; }
    void SetV2(Vec2 v) { v2 = v; lastCall = "SetV2"; }
    void SetV3(Vec3 v) { v3 = v; lastCall = "SetV3"; }
    void SetTarget(GameObject* g) { lastObject = g; lastCall = "SetTarget"; }
};

/// A component with no hooks and no fields (lookups, lists).
class Marker : public Component {
    GHOSTLINE_COMPONENT(Marker, Component)
};

/// Points the asset registry at the fixture folder for the lifetime of the object.
class FixtureAssets {
public:
    FixtureAssets();
    ~FixtureAssets();
    static std::string root();

private:
    std::string saved_;
};

/// A fresh engine per test, the trace cleared, 1/60 s frames.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Trace::reset(); }
    static constexpr float kFrame = 1.0f / 60.0f;

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) e.tick(dt);
    }
    /// Builds a scene text (loadText) and puts its roots into the running scene.
    std::vector<GameObject*> load(std::string_view text);
    /// A new active root with a Recorder labelled by the object's name.
    Recorder* recorded(const char* name, GameObject* parent = nullptr);
    bool logged(std::string_view line) const { return e.log().contains(line); }

    Engine e;
};

}  // namespace scenetest
