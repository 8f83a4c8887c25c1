/*
 * Checks how a command line becomes an AppOptions: each test passes its arguments through parse(),
 * which calls parseAppOptions the way main would, and then looks at the result, the filled options
 * or the error text. The tests cover a full set of options, the defaults, the help request and a
 * table of rejected input. Error messages are compared word for word, so rewording one in the
 * parser means changing it here too.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

ParseResult parse(std::vector<const char*> args, AppOptions& out, std::string& error) {
    // The first argument is the program's name, as in argv, and is not read as an option. The
    // vector is passed by value, so the insertion changes only this copy.
    args.insert(args.begin(), "ghostline");
    return parseAppOptions(static_cast<int>(args.size()), args.data(), out, error);
}

TEST(AppOptions, ReadsEveryOption) {
    AppOptions o;
    std::string error;
    ASSERT_EQ(parse({"--level", "3", "--profile", "/tmp/p", "--log", "--seed", "42", "--frames", "10", "--screenshot",
                     "out.png", "--size", "640x360", "--assets", "/a", "--uncapped", "--map"},
                    o, error),
              ParseResult::Run)
        << error;
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.profile, "/tmp/p");
    EXPECT_TRUE(o.echoLog);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.frames, 10u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.assets, "/a");
    EXPECT_TRUE(o.uncapped);
    EXPECT_TRUE(o.map);
}

TEST(AppOptions, DefaultsOpenTheSplashInA1280x720Window) {
    AppOptions o;
    std::string error;
    ASSERT_EQ(parse({}, o, error), ParseResult::Run);
    EXPECT_FALSE(o.level);
    EXPECT_TRUE(o.scene.empty());
    // Zero can only mean that the option was not given, since an explicit "--frames 0" is rejected
    // below.
    EXPECT_EQ(o.frames, 0u);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
}

TEST(AppOptions, HelpWins) {
    AppOptions o;
    std::string error;
    // Help is returned even though a valid option comes first.
    EXPECT_EQ(parse({"--frames", "3", "--help"}, o, error), ParseResult::Help);
}

TEST(AppOptions, BadOptionsNameWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        const char* message;
    };
    // Besides malformed values, the table covers options that are valid alone but not together, or
    // that need another one. "2x" shows that trailing characters are refused, and "10x10" is well
    // formed but below the minimum of 64.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"level"}, "unknown option 'level'"},
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "--level: expected a level from 1 to 10, got '0'"},
        {{"--level", "11"}, "--level: expected a level from 1 to 10, got '11'"},
        {{"--level", "2x"}, "--level: expected a level from 1 to 10, got '2x'"},
        {{"--seed", "-1"}, "--seed: not a whole number: '-1'"},
        {{"--frames", "0"}, "--frames: expected a frame count above 0, got '0'"},
        {{"--frames", ""}, "--frames needs a value"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N (the frame to save)"},
        {{"--size", "100"}, "--size: expected WIDTHxHEIGHT between 64 and 8192, got '100'"},
        {{"--size", "10x10"}, "--size: expected WIDTHxHEIGHT between 64 and 8192, got '10x10'"},
        {{"--map"}, "--map needs --level N (the level to draw)"},
        {{"--level", "2", "--scene", "World"}, "--level and --scene both choose the first scene: give one"},
    };
    for (const Case& c : cases) {
        // Fresh options for each case: a level or frame count left from an earlier one could
        // satisfy the checks that --map and --screenshot depend on.
        AppOptions o;
        std::string error;
        EXPECT_EQ(parse(c.args, o, error), ParseResult::Error) << c.message;
        EXPECT_EQ(error, c.message);
    }
}

}  // namespace
}  // namespace app
