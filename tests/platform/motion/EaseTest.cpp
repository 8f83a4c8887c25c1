/*
 * Checks the easing curves of the motion library in both directions: progress from time with
 * evaluateEase, and time from progress with easeTimeAt. The end points and the clamping are tested
 * on every value the enum lists, while exact shapes are sampled at chosen times. The tests share
 * no state, so they can run in any order.
 */
#include "platform/motion/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using engine::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    const auto& info = ghostlineEnumInfo(static_cast<Ease*>(nullptr));
    // Stops here on a wrong count, since the loop below would pass on an empty list. A new curve
    // has to raise this number, and the loop then covers it without another line.
    ASSERT_EQ(info.values.size(), 31u);
    for (auto& [name, value] : info.values) {
        auto e = static_cast<Ease>(value);
        EXPECT_FLOAT_EQ(engine::evaluateEase(e, 0), 0) << name;
        EXPECT_FLOAT_EQ(engine::evaluateEase(e, 1), 1) << name;
        EXPECT_FLOAT_EQ(engine::evaluateEase(e, -0.5f), 0) << name << " clamps below 0";
        EXPECT_FLOAT_EQ(engine::evaluateEase(e, 1.5f), 1) << name << " clamps above 1";
    }
}

// Expected values come from each curve's formula, for example InCirc at 0.6 is 1 - sqrt(1 - 0.36)
// = 0.2.
TEST(Ease, MidValues) {
    const float pi = 3.14159265f;
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.6f, 0.2f},
        {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},  // dips below 0 first
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::evaluateEase(c.ease, c.t), c.expected, 1e-5f)
            << ghostlineEnumInfo(static_cast<Ease*>(nullptr)).nameOf(static_cast<int64_t>(c.ease)) << " at " << c.t;
}

TEST(Ease, OvershootingCurvesLeaveTheRange) {
    EXPECT_LT(engine::evaluateEase(Ease::InBack, 0.2f), 0);
    EXPECT_GT(engine::evaluateEase(Ease::OutBack, 0.8f), 1);
    EXPECT_GT(engine::evaluateEase(Ease::OutElastic, 0.1f), 1);
}

TEST(Ease, TimeAtProgressInvertsTheCurve) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutCubic, Ease::InOutSine, Ease::OutBounce, Ease::InBack}) {
        for (float p : {0.1f, 0.5f, 0.9f}) {
            float t = engine::easeTimeAt(e, p);
            // Compares progress and not time, because OutBounce passes 0.9 more than once and more
            // than one time would be right.
            EXPECT_NEAR(engine::evaluateEase(e, t), p, 1e-4f) << static_cast<int>(e) << " at " << p;
        }
    }
    EXPECT_FLOAT_EQ(engine::easeTimeAt(Ease::InQuad, 0.25f), 0.5f);
}

}  // namespace
