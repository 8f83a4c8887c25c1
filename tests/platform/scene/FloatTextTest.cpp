// Both ways of reading and writing numbers (the standard library's and the C library's
// the browser build uses) give the same answers.
#include "platform/scene/FloatText.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(FloatText, BothParsersAgreeOnWhatIsANumber) {
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    const std::vector<Case> cases = {
        {"1.5", 1.5}, {"-2", -2.0}, {"0", 0.0}, {"3e2", 300.0}, {".25", 0.25}, {"-0.125", -0.125},
        {"", std::nullopt}, {" 1", std::nullopt}, {"1 ", std::nullopt}, {"+1", std::nullopt},
        {"1.5x", std::nullopt}, {"0x10", std::nullopt}, {"inf", std::numeric_limits<double>::infinity()},
        {"abc", std::nullopt}, {"1e", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text + "'");
        for (auto parse : {&parseFloatText, &parseFloatTextC}) {
            double out = -99;
            EXPECT_EQ(parse(c.text, out), c.value.has_value());
            EXPECT_EQ(out, c.value.value_or(-99)) << "a refused text must leave the value alone";
        }
    }
}

TEST(FloatText, BothWritersGiveTheShortestExactText) {
    const std::vector<std::pair<float, std::string>> cases = {
        {0.7f, "0.7"}, {1.0f, "1"}, {-2.5f, "-2.5"}, {100.0f, "100"}, {0.1f, "0.1"}, {123.456f, "123.456"},
        {1e10f, "1e+10"}, {0.0001f, "1e-04"}, {0.001f, "0.001"}, {1.5e-7f, "1.5e-07"}, {0.0f, "0"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(shortestFloatText(value), text);
        EXPECT_EQ(shortestFloatTextC(value), text);
    }
    // Whatever the spelling, the text reads back as the very same float.
    for (float v : {1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::min(), 3.4e38f}) {
        double back = 0;
        ASSERT_TRUE(parseFloatTextC(shortestFloatTextC(v), back));
        EXPECT_EQ(static_cast<float>(back), v);
    }
}

} // namespace
} // namespace engine
