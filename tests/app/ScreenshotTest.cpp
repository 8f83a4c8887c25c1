// The window program end to end: render fixture scenes for a few frames under Xvfb and
// check the saved pictures.
#include "WindowRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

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

int luminance(Rgb c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// LitCrate.json: a red crate on a green floor under a sun travelling +x and down, with
// shadows; the camera looks at it from the front, the sky behind. Lamps.json: a dark room
// with a spot lamp straight down over the left (a post standing in its pool) and an
// orange point lamp low over the right.
TEST(Screenshot, LightsShadeAndCastShadowsWhereTheyMustFall) {
    Image sun = shoot("LitCrate");
    ASSERT_EQ(sun.width, 1280);
    const int shadow = luminance(sun.mean(715, 355, 770, 390));  // floor right of the crate
    const int beside = luminance(sun.mean(510, 355, 565, 390));  // the same floor, left of it
    const int farther = luminance(sun.mean(850, 355, 905, 390)); // past the shadow's end
    EXPECT_LT(shadow * 2, beside) << "shadow " << shadow << ", lit floor " << beside;
    EXPECT_LT(std::abs(farther - beside), 25) << "the shadow ends where the crate's does";
    // The crate's top faces the sun, its front does not.
    EXPECT_GT(luminance(sun.mean(600, 260, 680, 285)), luminance(sun.mean(600, 310, 680, 390)) + 40);
    // The sky behind the floor: the camera clears to the environment's blue gradient.
    EXPECT_GT(sun.at(640, 5).b, sun.at(640, 5).r + 10);

    Image lamps = shoot("Lamps");
    ASSERT_EQ(lamps.width, 1280);
    const int pool = luminance(lamps.mean(330, 380, 420, 430));
    const int outside = luminance(lamps.mean(330, 620, 420, 680));
    const int postShadow = luminance(lamps.mean(505, 352, 540, 368));
    const int poolOpposite = luminance(lamps.mean(330, 352, 365, 368));
    EXPECT_GT(pool, outside + 60) << "the spot's pool stands out of the dark";
    EXPECT_LT(postShadow * 2, poolOpposite) << "the post shadows the pool away from the lamp";
    Rgb warm = lamps.mean(820, 340, 880, 400);
    EXPECT_GT(warm.r, warm.b + 60) << "the point lamp's colour";
    EXPECT_LT(luminance(lamps.mean(1150, 600, 1250, 700)), 12) << "out of every lamp's range";
}

// The game's own brick material on a wall beside a plain lit wall of the same size and light
// (tests/app/fixtures/TexturedWall.json over the game's assets): the texture shows as
// detail within the wall, not as a smooth gradient.
TEST(Screenshot, TexturedWallsShowTheirTexture) {
    Image img = shoot(GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/TexturedWall.json",
                      {"--assets", GHOSTLINE_SOURCE_DIR "/assets"});
    ASSERT_EQ(img.width, 1280);
    // Mean difference between pixels three apart, across and down: fine detail only.
    auto detail = [&](int x0, int y0, int x1, int y1) {
        long sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                sum += std::abs(luminance(img.at(x, y)) - luminance(img.at(x + 3, y))) +
                       std::abs(luminance(img.at(x, y)) - luminance(img.at(x, y + 3)));
                ++n;
            }
        return static_cast<double>(sum) / static_cast<double>(n);
    };
    const double brick = detail(150, 240, 580, 480), plain = detail(700, 240, 1130, 480);
    EXPECT_GT(brick, 12) << "bricks and mortar";
    EXPECT_LT(plain, 2) << "a plain wall is smooth";
    Rgb b = img.mean(150, 240, 580, 480);
    EXPECT_GT(b.r, b.g + 30) << "red brick";
}

// The game's modelled props (tests/app/fixtures/Props.json over the game's assets): each
// shows its own materials, the crate its packed wood picture.
TEST(Screenshot, ModelsDrawWithTheirOwnMaterials) {
    Image img = shoot(GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/Props.json", {"--assets", GHOSTLINE_SOURCE_DIR "/assets"});
    ASSERT_EQ(img.width, 1280);
    Rgb crate = img.mean(220, 320, 280, 380);
    EXPECT_GT(crate.r, crate.b + 80) << "wood";
    Rgb screen = img.mean(610, 205, 670, 235);
    EXPECT_GT(screen.g, screen.r + 60) << "the terminal's screen";
    Rgb car = img.mean(505, 230, 535, 245);
    EXPECT_GT(luminance(car), 200) << "the police car's white paint";
    // Shadows of the guns held up in the air fall on the floor below them.
    EXPECT_LT(luminance(img.mean(680, 450, 700, 500)) + 40, luminance(img.mean(740, 450, 760, 500)));
}

// The street props as models (tests/app/fixtures/Street.json over the game's assets):
// the agents' red car front left, a steel door leaf and a lamp post behind it, the roof's
// helipad on the right with its yellow ring and white H on a concrete slab.
TEST(Screenshot, StreetPropsDrawAsTheirModels) {
    Image img = shoot(GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/Street.json", {"--assets", GHOSTLINE_SOURCE_DIR "/assets"});
    ASSERT_EQ(img.width, 1280);
    const Rgb car = img.mean(240, 450, 300, 490);
    EXPECT_GT(car.r, car.g + 100) << "red paint";
    const Rgb ring = img.mean(716, 262, 724, 278), letter = img.mean(815, 265, 830, 300);
    EXPECT_GT(ring.g, ring.b + 100) << "the yellow ring";
    EXPECT_LT(std::abs(letter.r - letter.b), 20) << "the white H";
    EXPECT_GT(luminance(letter), 200);
    // The door's panels: its face is not one flat colour.
    int edges = 0;
    for (int y = 210; y < 320; ++y)
        for (int x = 305; x < 460; ++x) edges += std::abs(luminance(img.at(x, y)) - luminance(img.at(x + 1, y))) > 25;
    EXPECT_GT(edges, 40) << "raised panels, a window and a push bar";
}

// A guard of the game's models walking on the humanoid skeleton (tests/app/fixtures/
// People.json over the game's assets), seen from the side: a quarter into the walk clip
// his legs are spread, half-way they pass each other. Played frame by frame, so the two
// shots are exactly those moments of the clip.
TEST(Screenshot, ASkinnedGuardWalksOnHisBones) {
    const std::string a = tempPath(".png"), b = tempPath(".png"), script = tempPath(".play");
    std::ofstream(script) << "0.25 shot " << a << "\n0.5 shot " << b << "\n0.55 quit\n";
    RunResult r = runGhostline({"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--scene",
                                GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/People.json", "--play", script});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image spread = loadPng(a), passing = loadPng(b);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
    std::filesystem::remove(script);
    ASSERT_EQ(spread.width, 1280);
    ASSERT_EQ(passing.width, 1280);
    auto changed = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = spread.at(x, y), q = passing.at(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
            }
        return n;
    };
    EXPECT_GT(changed(450, 450, 800, 630), 8000) << "the legs moved";
    EXPECT_LT(changed(590, 120, 700, 200), 50) << "the head did not";
    // The uniform: a blue shirt over navy trousers, a skin-coloured face.
    const Rgb shirt = spread.mean(625, 230, 650, 280), trousers = spread.mean(630, 400, 650, 430);
    EXPECT_GT(shirt.b, shirt.r + 40);
    EXPECT_LT(luminance(trousers), luminance(shirt));
    const Rgb face = spread.mean(625, 160, 645, 180);
    EXPECT_GT(face.r, face.b + 30);
    // Standing at the floor: the empty floor in front of him is lit, not a gap or a body.
    EXPECT_GT(luminance(spread.mean(900, 600, 1000, 650)), 150);
}

// The game's effects (tests/app/fixtures/Effects.json over the game's assets), kept
// running: an explosion in the middle, a muzzle flash on the left, sparks on the right.
TEST(Screenshot, EffectsBurnBrightOverTheScene) {
    Image img = shoot(GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/Effects.json",
                      {"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--frames", "40"});
    ASSERT_EQ(img.width, 1280);
    Rgb fire = img.mean(600, 330, 680, 400);
    EXPECT_GT(luminance(fire), 180) << "the fireball adds light";
    Rgb around = img.mean(450, 100, 830, 450);
    EXPECT_GT(around.r, around.b + 30) << "and is warm";
    Rgb sky = img.mean(100, 50, 200, 150);
    EXPECT_LT(luminance(sky), 25);
    int sparks = 0;
    for (int y = 280; y < 480; ++y)
        for (int x = 860; x < 1060; ++x) sparks += luminance(img.at(x, y)) > 200;
    EXPECT_GT(sparks, 3) << "bright sparks fly on the right";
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
// GuardView.json (on the game's own assets): the guard prefab at the centre, turned to
// face +X (the screen's right, seen from straight above). His view is drawn on the floor
// as a warm fan toward where he looks; behind him the floor keeps its own cool grey.
TEST(Screenshot, AGuardsViewIsDrawnOnTheFloorWhereHeLooks) {
    std::string png = tempPath(".png");
    RunResult r = runGhostline({"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--scene",
                                GHOSTLINE_SOURCE_DIR "/tests/app/fixtures/GuardView.json", "--frames", "3",
                                "--screenshot", png});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    Image img = loadPng(png);
    std::filesystem::remove(png);
    ASSERT_EQ(img.width, 1280);
    // Warmth: how much redder than blue a patch is. The floor's own texture sets the base.
    auto warmth = [](Rgb c) { return c.r - c.b; };
    const Rgb ahead = img.mean(760, 320, 860, 400), behind = img.mean(420, 320, 520, 400);
    EXPECT_GT(warmth(ahead), warmth(behind) + 20) << "no fan ahead of the guard";
    // Above and below him, out past the fan's 60-degree edges, the floor is as plain as behind.
    const Rgb beside = img.mean(600, 80, 680, 160);
    EXPECT_LT(std::abs(warmth(beside) - warmth(behind)), 10) << "the fan reaches past its edges";
}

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

TEST(Screenshot, TheMapOfALevelLooksDownOnAllOfItAndNothingElse) {
    // Level 1's yard, 40 units square with a wall across its middle, on a square picture.
    std::string png = tempPath(".png");
    RunResult r = runGhostline({"--assets", GHOSTLINE_SOURCE_DIR "/assets", "--level", "1", "--map", "--frames", "20",
                                "--size", "400x400", "--screenshot", png});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image img = loadPng(png);
    std::filesystem::remove(png);
    ASSERT_EQ(img.width, 400);
    auto brightness = [](Rgb c) { return c.r + c.g + c.b; };
    // Outside the outer walls only the map's dark ground shows, in every corner...
    for (auto [x, y] : {std::pair{2, 2}, {397, 2}, {2, 397}, {397, 397}})
        EXPECT_LT(brightness(img.at(x, y)), 90) << "corner " << x << "," << y << " is not outside the level";
    // ... and the floor fills the rest: no objective card or overlay darkens the middle, and
    // the far walls are in the picture (the view is not the agent's, low and behind him).
    EXPECT_GT(brightness(img.mean(150, 150, 250, 250)), 200) << "the middle of the level is not floor";
    EXPECT_GT(brightness(img.mean(40, 30, 360, 60)), 200) << "the north end of the level is cut off";
    EXPECT_GT(brightness(img.mean(40, 340, 360, 370)), 200) << "the south end of the level is cut off";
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
