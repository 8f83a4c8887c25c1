// The window program end to end: render fixture scenes for a few frames under Xvfb and
// check the saved pictures.
#include "WindowRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace app::test {
namespace {

::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

Image shoot(const std::string& scene, std::vector<std::string> extra = {}) {
    std::string png = tempPath(".png");
    std::vector<std::string> args = {"--assets", fixtureAssets(), "--scene", scene, "--frames", "3", "--screenshot", png};
    args.insert(args.end(), extra.begin(), extra.end());
    RunResult r = runGhostline(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Image img = loadPng(png);
    std::filesystem::remove(png);
    return img;
}

// World.json: main camera clears to #1E3250 and sees a red lit box on the left, a blue lit
// sphere on the right and an unlit yellow capsule in the middle; an orthographic map
// camera (depth 1) draws over the top-right quarter-size viewport on #202020.
TEST(Screenshot, DrawsCamerasMeshesAndViewports) {
    Image img = shoot("World");
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);
    EXPECT_TRUE(near(img.at(20, 20), {0x1E, 0x32, 0x50}));    // main camera's clear colour
    EXPECT_TRUE(near(img.at(1270, 700), {0x1E, 0x32, 0x50}));
    EXPECT_TRUE(near(img.at(965, 5), {0x20, 0x20, 0x20}));     // map camera's own viewport
    EXPECT_TRUE(near(img.at(950, 5), {0x1E, 0x32, 0x50}));     // just left of it
    EXPECT_TRUE(near(img.at(965, 185), {0x1E, 0x32, 0x50}));   // just below it
    EXPECT_TRUE(near(img.at(640, 300), {0xFF, 0xD4, 0x00}));   // unlit: exactly its colour
    Rgb box = img.mean(460, 370, 540, 415);
    EXPECT_GT(box.r, 2 * box.g);
    EXPECT_GT(box.r, 2 * box.b);
    Rgb sphere = img.mean(740, 320, 800, 360);
    EXPECT_GT(sphere.b, 2 * sphere.r);
    // Lit: the sphere is brighter on the side the light comes from than underneath.
    EXPECT_GT(img.at(770, 290).b, img.at(770, 400).b + 40);
    // The map camera looks straight down: the ground fills its middle, the box is on it.
    Rgb mapGround = img.at(1120, 140);
    EXPECT_GT(mapGround.g, mapGround.b);
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            Rgb c = img.at(x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 50u) << "a picture of a lit scene has many shades";
}

// NightVision.json: the same world with a night-vision pass on the main camera only.
TEST(Screenshot, NightVisionPassTurnsTheMainCameraGreen) {
    Image plain = shoot("World");
    Image night = shoot("NightVision");
    ASSERT_EQ(night.width, 1280);
    ASSERT_EQ(plain.width, 1280);
    Rgb centre = night.mean(200, 250, 900, 600);
    EXPECT_GT(centre.g, 3 * centre.r);
    EXPECT_GT(centre.g, 3 * centre.b);
    long diff = 0;
    for (int y = 200; y < 700; y += 5)
        for (int x = 0; x < 900; x += 5) {
            Rgb a = plain.at(x, y), b = night.at(x, y);
            diff += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    EXPECT_GT(diff / (100 * 180), 60) << "the pass must visibly change the image";
    // Vignette: the rim is darker than the middle.
    EXPECT_LT(night.mean(0, 600, 40, 720).g + 40, night.mean(600, 450, 680, 520).g);
    // Grain: neighbouring pixels of the flat sky differ.
    int changes = 0;
    for (int x = 600; x < 680; ++x) changes += night.at(x, 100).g != night.at(x + 1, 100).g;
    EXPECT_GT(changes, 10);
    // The map camera has no pass: its image is untouched.
    EXPECT_TRUE(near(night.at(965, 5), {0x20, 0x20, 0x20}));
}

TEST(Screenshot, FollowsTheWindowSize) {
    Image img = shoot("World", {"--size", "640x360"});
    ASSERT_EQ(img.width, 640);
    ASSERT_EQ(img.height, 360);
    EXPECT_TRUE(near(img.at(483, 3), {0x20, 0x20, 0x20}));
    EXPECT_TRUE(near(img.at(475, 3), {0x1E, 0x32, 0x50}));
    EXPECT_TRUE(near(img.at(320, 150), {0xFF, 0xD4, 0x00}));
}

// Materials.json: an orthographic camera (120 pixels a unit) on black, three unlit quads
// with the four-quadrant picture (plain, offset half a width, scaled 2 x 2), a half
// transparent white strip, a magenta particle cloud and a cyan world-space canvas.
TEST(Screenshot, DrawsMaterialsParticlesAndWorldSpaceCanvases) {
    Image img = shoot("Materials");
    ASSERT_EQ(img.width, 1280);
    struct Probe {
        const char* what;
        int x, y;
        Rgb colour;
    };
    const Probe probes[] = {
        {"plain: picture upright", 200, 280, {0xFF, 0, 0}},
        {"plain", 360, 280, {0, 0xFF, 0}},
        {"plain", 200, 440, {0, 0, 0xFF}},
        {"plain", 360, 440, {0xFF, 0xFF, 0xFF}},
        {"offset by half: halves swap", 560, 280, {0, 0xFF, 0}},
        {"offset by half", 720, 280, {0xFF, 0, 0}},
        {"scaled 2 x 2: the picture twice across", 900, 260, {0xFF, 0, 0}},
        {"scaled", 960, 260, {0, 0xFF, 0}},
        {"scaled", 1020, 260, {0xFF, 0, 0}},
        {"scaled", 900, 320, {0, 0, 0xFF}},
        {"half transparent white over black", 640, 624, {0x80, 0x80, 0x80}},
        {"particles", 640, 96, {0xFF, 0, 0xFF}},
        {"world-space canvas", 1060, 96, {0, 0xFF, 0xFF}},
        {"background", 640, 180, {0, 0, 0}},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(img.at(p.x, p.y), p.colour, 4)) << p.what << " at " << p.x << ", " << p.y;
}

// Menu.json: an overlay canvas (reference 1280 x 720) over a black camera: a raw image of
// four coloured quadrants top left, a red pause button with a white disc sprite top
// right, a green objective panel with a white title in the middle, a locked (greyed)
// button bottom left, a quarter radial fill on the left and a half horizontal bar
// bottom right, all on a #101820 background image.
TEST(Screenshot, DrawsTheUserInterface) {
    Image img = shoot("Menu");
    ASSERT_EQ(img.width, 1280);
    EXPECT_TRUE(near(img.at(640, 40), {0x10, 0x18, 0x20}));    // background image
    EXPECT_TRUE(near(img.at(1170, 30), {0xE0, 0x40, 0x40}));   // pause button
    EXPECT_TRUE(near(img.at(1210, 70), {0xFF, 0xFF, 0xFF}));   // its sprite, opaque middle
    EXPECT_TRUE(near(img.at(1180, 70), {0xE0, 0x40, 0x40}));   // the sprite's clear rim
    EXPECT_TRUE(near(img.at(360, 280), {0x2A, 0x8C, 0x4A}));   // objective panel
    EXPECT_TRUE(near(img.at(40, 40), {0xFF, 0, 0}));           // raw image: picture's top left on top
    EXPECT_TRUE(near(img.at(130, 40), {0, 0xFF, 0}));
    EXPECT_TRUE(near(img.at(40, 130), {0, 0, 0xFF}));
    EXPECT_TRUE(near(img.at(130, 130), {0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(near(img.at(100, 660), {104, 108, 112}, 4));   // locked button: dimmed, half transparent
    EXPECT_TRUE(near(img.at(80, 400), {0xFF, 0xD4, 0}));       // radial fill: bottom-left quarter
    EXPECT_TRUE(near(img.at(160, 320), {0x10, 0x18, 0x20}));
    EXPECT_TRUE(near(img.at(160, 400), {0x10, 0x18, 0x20}));
    EXPECT_TRUE(near(img.at(1000, 680), {0x30, 0x60, 0xFF}));  // bar filled from the left...
    EXPECT_TRUE(near(img.at(1200, 680), {0x10, 0x18, 0x20}));  // ...half way
    // The title: white glyphs centred on the panel, none outside the text's box.
    int inked = 0, stray = 0;
    for (int y = 262; y < 458; ++y)
        for (int x = 342; x < 938; ++x) {
            Rgb c = img.at(x, y);
            bool white = c.r > 200 && c.g > 200 && c.b > 200;
            if (x > 480 && x < 800 && y > 330 && y < 390) {
                inked += white;
            } else {
                stray += white;
            }
        }
    EXPECT_GT(inked, 400);
    EXPECT_EQ(stray, 0);
}

TEST(Screenshot, ScalesTheCanvasToTheWindow) {
    Image img = shoot("Menu", {"--size", "640x360"});
    ASSERT_EQ(img.width, 640);
    EXPECT_TRUE(near(img.at(585, 15), {0xE0, 0x40, 0x40}));
    EXPECT_TRUE(near(img.at(605, 35), {0xFF, 0xFF, 0xFF}));
    EXPECT_TRUE(near(img.at(180, 140), {0x2A, 0x8C, 0x4A}));
    EXPECT_TRUE(near(img.at(20, 20), {0xFF, 0, 0}));
    EXPECT_TRUE(near(img.at(165, 140), {0x10, 0x18, 0x20}));
}

// The game's own scenes start and draw in the window. Their content has its own tests;
// here they must load, run some frames and leave a picture that is not empty.
TEST(Screenshot, TheGameScenesStartAndDraw) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"the splash (build index 0)", {}},
        {"the main menu", {"--scene", "MainMenu"}},
        {"level 1", {"--level", "1"}},
    };
    for (const Case& c : cases) {
        std::string png = tempPath(".png");
        std::vector<std::string> args = {"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--frames", "60", "--screenshot", png};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult r = runGhostline(args);
        EXPECT_EQ(r.exitCode, 0) << c.what << ": " << r.output;
        Image img = loadPng(png);
        std::filesystem::remove(png);
        ASSERT_EQ(img.width, 1280) << c.what;
        ASSERT_EQ(img.height, 720) << c.what;
        std::set<int> colours;
        for (int y = 0; y < img.height; y += 3)
            for (int x = 0; x < img.width; x += 3) {
                Rgb p = img.at(x, y);
                colours.insert(p.r << 16 | p.g << 8 | p.b);
            }
        EXPECT_GT(colours.size(), 8u) << c.what << ": the picture is (nearly) blank";
    }
}

TEST(WindowProgram, BadStartsExitWithAClearMessage) {
    RunResult bad = runGhostline({"--frames", "many"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--frames: expected a frame count above 0, got 'many'"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("usage: ghostline"), std::string::npos);

    RunResult help = runGhostline({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--screenshot FILE"), std::string::npos);

    // A damaged settings file is moved aside with a log line; the game starts anyway.
    const std::string profile = tempPath("-damaged");
    std::filesystem::create_directories(profile);
    std::FILE* f = std::fopen((profile + "/settings.db").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a database, it is a shopping list", f);
    std::fclose(f);
    RunResult damaged =
        runGhostline({"--profile", profile, "--assets", fixtureAssets(), "--scene", "World", "--frames", "2", "--log"});
    std::filesystem::remove_all(profile);
    EXPECT_EQ(damaged.exitCode, 0) << damaged.output;
    EXPECT_NE(damaged.output.find("settings.db.corrupt-"), std::string::npos) << damaged.output;

    // No assets folder: one line that names it, before any window opens.
    for (const std::string& where : {tempPath("-no-assets"), std::string(GHOSTLINE_SOURCE_DIR "/README.md")}) {
        RunResult none = runGhostline({"--assets", where, "--frames", "1", "--log"});
        EXPECT_EQ(none.exitCode, 2) << where;
        EXPECT_EQ(none.output, "ghostline: no assets folder at '" + where + "'" +
                                   (std::filesystem::exists(where) ? " (it is not a folder)" : "") +
                                   ": give one with --assets DIR or $GHOSTLINE_ASSETS\n");
    }
    // A folder without a build list: that is what the message says.
    const std::string empty = tempPath("-empty-assets");
    std::filesystem::create_directories(empty);
    RunResult noList = runGhostline({"--assets", empty, "--frames", "1", "--log"});
    std::filesystem::remove_all(empty);
    EXPECT_EQ(noList.exitCode, 2);
    EXPECT_EQ(noList.output, "ghostline: no scene to start: " + empty + "/scenes/build.json: cannot open file\n");

    std::string broken = GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/Broken.json";
    RunResult scene = runGhostline({"--assets", fixtureAssets(), "--scene", broken, "--frames", "1"});
    EXPECT_EQ(scene.exitCode, 1);
    EXPECT_NE(scene.output.find("cannot start scene"), std::string::npos) << scene.output;
    EXPECT_NE(scene.output.find("Broken.json"), std::string::npos) << scene.output;
    EXPECT_NE(scene.output.find("NoSuchComponent"), std::string::npos) << scene.output;
}

}  // namespace
}  // namespace app::test
