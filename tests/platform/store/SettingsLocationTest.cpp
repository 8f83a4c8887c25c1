/*
 * Checks how SettingsLocation::resolve picks the data folder from an optional profile and an
 * environment lookup, one table row per case. The parameterised test hands resolve a lambda over
 * the row's own map, so the real environment plays no part in those cases. A separate test covers
 * processEnvironment, the lookup that reads real process variables.
 */
#include "platform/store/SettingsLocation.h"

#include <gtest/gtest.h>

#include <map>

namespace engine {
namespace {

struct LocationCase {
    const char* name;
    std::optional<std::filesystem::path> profile;
    // The transparent comparator lets find take a string_view without building a std::string
    // first.
    std::map<std::string, std::string, std::less<>> environment;
    std::filesystem::path expected;
};
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.name; }

class SettingsLocationResolve : public ::testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationResolve, PicksTheFolder) {
    const LocationCase& c = GetParam();
    auto environment = [&](std::string_view name) -> std::optional<std::string> {
        auto it = c.environment.find(name);
        // Unset and set-but-empty stay different inputs: NothingSet reaches resolve as nullopt,
        // EmptyHome as an empty string. Both must end in an empty path.
        if (it == c.environment.end())
            return std::nullopt;
        return it->second;
    };
    EXPECT_EQ(SettingsLocation::resolve(c.profile, environment), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLocationResolve,
    ::testing::Values(
        LocationCase{"ProfileWinsOverEverything", "/tmp/p1",
                     {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/tmp/p1"},
        LocationCase{"RelativeProfileKeptAsGiven", "runs/p2", {{"HOME", "/home/a"}}, "runs/p2"},
        LocationCase{"EmptyProfileIsNoProfile", "", {{"HOME", "/home/a"}},
                     "/home/a/.local/share/ghostline"},
        LocationCase{"XdgDataHome", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}},
                     "/xdg/ghostline"},
        LocationCase{"EmptyXdgFallsBackToHome", std::nullopt,
                     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/ghostline"},
        LocationCase{"RelativeXdgIsIgnored", std::nullopt,
                     {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/a"}},
                     "/home/a/.local/share/ghostline"},
        LocationCase{"HomeOnly", std::nullopt, {{"HOME", "/home/a"}},
                     "/home/a/.local/share/ghostline"},
        LocationCase{"NothingSet", std::nullopt, {}, ""},
        LocationCase{"EmptyHome", std::nullopt, {{"HOME", ""}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLocation, ReadsTheProcessEnvironment) {
    ASSERT_EQ(setenv("GHOSTLINE_STORE_TEST_VAR", "value", 1), 0);
    EXPECT_EQ(SettingsLocation::processEnvironment("GHOSTLINE_STORE_TEST_VAR"), "value");
    // Removed again so the variable does not leak into later tests, and so the same name can show
    // the unset case as nullopt.
    unsetenv("GHOSTLINE_STORE_TEST_VAR");
    EXPECT_EQ(SettingsLocation::processEnvironment("GHOSTLINE_STORE_TEST_VAR"), std::nullopt);
}

} // namespace
} // namespace engine
