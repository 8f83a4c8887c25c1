#pragma once
// Shared by the lock tests: an engine with the lock's fixture scene loaded (the lock shown
// as the door button shows it), its parts, and a player's finger.
#include "agent/TPS.h"
#include "lockpick/DifficultyManagerScript.h"
#include "lockpick/LockManagerScript.h"
#include "lockpick/LockPinScript.h"
#include "lockpick/PinHitScript.h"
#include "lockpick/VariableManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace game::test {

/// The fixture scene of the scenario scripts: the lock prefab shown, its back button bound
/// to LockPinScript.RestPinsPosition, and an "Agent" carrying the agent controller (its
/// overlay "AgentOverlay" hidden).
inline std::string lockScenePath() { return std::string(GHOSTLINE_SOURCE_DIR) + "/tests/scenarios/fixtures/LockTest.json"; }

/// The x of each pin in the lock (what the pick's animation dwells under).
inline constexpr std::array<float, 5> kPinX = {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f};

/// An engine (seeded) with the fixture scene and the parts of its lock.
struct LockRig {
    explicit LockRig(uint64_t seed = 1) : e(engine::EngineConfig{.seed = seed}) {}

    /// (Re)loads the fixture scene and finds its parts; the record survives.
    void loadLockScene();
    void frames(int n);
    /// Runs frames until `done` holds; fails the test after `limitSeconds`.
    bool runUntil(const std::function<bool()>& done, double limitSeconds);
    double now() const { return e.time().time; }

    /// Waits until the pick is free and under pin `index`, then taps a finger in the middle
    /// of the screen for a few frames.
    void pushUnder(int index);
    /// pushUnder, then waits until the count moved or the pins were thrown back.
    void strike(int index);
    /// Puts "BadPin1" on pin `index` (a "Newbie" lock with a known bad pin).
    void newbieWithBadPin(int index);

    engine::GameObject& pin(int index) const;
    float pinY(int index) const { return pin(index).transform().localPosition().y; }
    size_t played(std::string_view clip) { return e.subsystem<engine::AudioSystem>().recorder().playCount(clip); }
    engine::InputState& input() { return e.subsystem<engine::InputState>(); }

    engine::Engine e;
    VariableManager* record = nullptr;
    LockManagerScript* lockManager = nullptr;
    DifficultyManagerScript* difficulty = nullptr;
    LockPinScript* lock = nullptr;
    PinHitScript* pick = nullptr;
    TPS* agent = nullptr;
    /// The agent controller's overlay, hidden in the fixture: OpenTheDoor shows it again,
    /// which is how the tests see the lock's call.
    engine::GameObject* agentOverlay = nullptr;
};

class LockSceneTest : public ::testing::Test, public LockRig {
protected:
    void SetUp() override { loadLockScene(); }
};

}  // namespace game::test
