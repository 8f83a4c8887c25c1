#pragma once
// A running engine for animation tests (frames of 1/64 s, exact in binary), a loader for
// one-object scene snippets, and components that record what clips and state machines
// call on them.
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace animtest {

inline constexpr float kFrame = 1.0f / 64.0f;

/// Receives clip events: Ping(int) records the number and the game time.
class AnimEventRecorder : public engine::Component {
    GHOSTLINE_COMPONENT(AnimEventRecorder, engine::Component)
public:
    std::vector<int32_t> pings;
    std::vector<double> times;
    std::vector<std::string> notes;
    void Ping(int32_t n);
    void Note(std::string s);
};

/// Records its hooks as "enter:walk", "update:walk", "exit:walk" in a shared list.
class HookRecorder : public engine::StateMachineBehaviour {
    GHOSTLINE_COMPONENT(HookRecorder, engine::StateMachineBehaviour)
public:
    static std::vector<std::string>& log();
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& s) override;
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& s) override;
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& s) override;
};

/// A component with a float field for clips to key.
class KickAmounts : public engine::Component {
    GHOSTLINE_COMPONENT(KickAmounts, engine::Component)
public:
    float pitch = 0;
};

class AnimTest : public ::testing::Test {
protected:
    engine::Engine engine;

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
    /// Builds and activates the one object of {"objects": [{"name": name, "components": COMPONENTS}]}.
    engine::GameObject* load(const std::string& components, const char* name = "Thing");
    /// The load error of such a snippet ("" when it loads).
    std::string loadError(const std::string& components);
};

}  // namespace animtest
