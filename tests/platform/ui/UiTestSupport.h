#pragma once
// Fixtures of the user-interface tests: a probe whose operations record their calls, and
// an engine that builds UI scenes from scene-file text.
#include "platform/input/InputState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using namespace engine;

/// Every call lands in one shared list as "<object>.<Operation>(<argument>)".
class UiProbe : public Component {
    GHOSTLINE_COMPONENT(UiProbe, Component)
public:
    static std::vector<std::string>& calls();
    void Hit();
    void Count(int32_t n);
    void Name(std::string s);
    void Amount(float f);
    void Flag(bool b);
    void Pick(GameObject* g);

private:
    void add(const std::string& op, const std::string& arg);
};

class UiTest : public ::testing::Test {
public:  // table-driven cases reach the fixture from lambdas
    UiTest() { UiProbe::calls().clear(); }
    /// Loads scene-file text into the running scene; fails the test on a load error.
    void load(const std::string& text);
    /// The load error of a scene-file text ("" when it loads).
    std::string loadError(const std::string& text);
    GameObject& at(const char* path);
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) e.tick(1.0f / 60);
    }
    /// A tap of finger 0 at a screen point: down in one frame, up in the next.
    void tap(Vec2 p);

    Engine e;
    InputState& input = e.subsystem<InputState>();
    UISystem& ui = e.subsystem<UISystem>();
};

}  // namespace uitest
