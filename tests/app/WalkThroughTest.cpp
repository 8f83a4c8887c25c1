// A first-time player's whole loop in the real window, by mouse and keys only: a fresh
// profile starts at the splash, PLAY leads to level selection (each mission named, none
// marked), level 1 is chosen and started, walked to the security door and the terminal
// and hacked, and the end dialog's Next returns to level selection with level 1 marked as
// won. The input comes from a play script, so every run plays the same game.
#include "WindowRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace app::test {
namespace {

/// How many pixels of a rectangle (top-left origin) are bright: drawn text on a dark panel.
int brightPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = img.at(x, y);
            n += p.r + p.g + p.b > 3 * 110;
        }
    return n;
}

bool greenish(Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }

TEST(WalkThrough, AFreshProfileWinsLevelOneAndFindsItMarked) {
    const std::string before = tempPath(".png"), won = tempPath(".png"), after = tempPath(".png");
    const std::string script = tempPath(".play");
    {
        // At 640 x 360 (the canvas scales): PLAY, level 1's button and SELECT; then the
        // intro's Skip and the objective's OK by Return, the stick by W and the door and
        // terminal buttons by F, and the end dialog's Next by Return.
        std::ofstream out(script);
        out << "3.0 click 170 160\n"
               "6.5 shot " << before << "\n"
               "7.0 click 55 140\n"
               "7.5 click 485 265\n"
               "15.0 key Return\n"
               "15.5 key Return\n"
               "16.0 key W 5\n"
               "21.5 key F\n"
               "34.0 key W 5\n"
               "39.5 key F\n"
               "49.0 shot " << won << "\n"
               "49.5 key Return\n"
               "52.0 shot " << after << "\n"
               "52.5 quit\n";
    }
    RunResult r = runGhostline({"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--size", "640x360", "--log", "--play",
                                script});
    std::filesystem::remove(script);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Mission Completed"), std::string::npos) << r.output;
    const Image first = loadPng(before), end = loadPng(won), last = loadPng(after);
    for (const std::string& f : {before, won, after}) std::filesystem::remove(f);
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(end.width, 640);
    ASSERT_EQ(last.width, 640);

    // Level 1's button spans x 29..81, y 114..166; its won mark sits on the top right corner.
    EXPECT_FALSE(greenish(first.mean(70, 114, 80, 124))) << "marked before it was won";
    EXPECT_TRUE(greenish(last.mean(70, 114, 80, 124))) << "not marked after the win";
    // The mission's name under the number ("Hack the Security").
    EXPECT_GT(brightPixels(first, 33, 145, 77, 162), 20);
    // The end dialog's title is the green "MISSION COMPLETE" band.
    EXPECT_TRUE(greenish(end.mean(200, 80, 440, 110)));
}

TEST(WalkThrough, ABadPlayScriptIsNamedAndNoWindowOpens) {
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"soon click 1 2", ":1: expected the time in seconds"},
        {"1 click 5", ":1: click takes two whole, non-negative pixel coordinates"},
        {"1 key NoSuchKey", ":1: unknown key 'NoSuchKey'"},
        {"1 key W -3", ":1: the hold time must be a number of seconds above 0"},
        {"1 dance", ":1: unknown command 'dance'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string script = tempPath(".play");
        std::ofstream(script) << c.line << "\n";
        RunResult r = runGhostline({"--play", script});
        std::filesystem::remove(script);
        EXPECT_NE(r.exitCode, 0);
        EXPECT_NE(r.output.find(script + c.message), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("window:"), std::string::npos) << "the window opened: " << r.output;
    }
    RunResult missing = runGhostline({"--play", "/nonexistent/walk.play"});
    EXPECT_NE(missing.output.find("--play: cannot read '/nonexistent/walk.play'"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace app::test
