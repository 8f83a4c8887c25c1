#pragma once
// A running engine for tween tests, stepped in frames of 1/64 s (exact in binary, so
// times add up without rounding), and a component that records the operations tweens
// call on it.
#include "platform/motion/Tweens.h"
#include "platform/motion/TweenSystem.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace motiontest {

inline constexpr float kFrame = 1.0f / 64.0f;

/// Records every call of its operations as "Name" or "Name:arg".
class MotionRecorder : public engine::Component {
    GHOSTLINE_COMPONENT(MotionRecorder, engine::Component)
public:
    std::vector<std::string> calls;
    std::vector<double> times;  ///< scaled game time of each call
    void Done();
    void DoneWith(std::string arg);
    void Reached(int32_t point);
};

class MotionTest : public ::testing::Test {
protected:
    engine::Engine engine;

    engine::TweenSystem& tweens() { return engine.subsystem<engine::TweenSystem>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    engine::GameObject* object(const char* name, engine::Vec3 at = engine::Vec3(0)) {
        engine::GameObject* g = engine.createObject(name);
        g->transform().setPosition(at);
        return g;
    }
};

inline void expectNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace motiontest
