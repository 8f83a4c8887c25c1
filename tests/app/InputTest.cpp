// SDL events pushed through the window's event queue reach the engine's input and the UI:
// a button clicks on release over itself, as on a phone.
#include "ClickCounter.h"
#include "WindowRun.h"

#include "app/WindowApp.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace app::test {
namespace {

// Runs a WindowApp on "Buttons". The mouse and key helpers push an SDL event and then run a frame,
// so a check that follows sees the event handled.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions o;
        o.assets = fixtureAssets();
        o.profile = testProfile();
        o.uncapped = true;
        app = std::make_unique<WindowApp>(o, "Buttons");
        std::string error;
        ASSERT_TRUE(app->start(error)) << error;
        app->frame();  // first layout
        counter = app->engine().find("Counter")->getComponent<ClickCounter>();
        ASSERT_NE(counter, nullptr);
    }

    // Motion and button events use different members of the SDL_Event union, hence the two
    // branches. Motion is sent with the left button held, as in a drag.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(app->window().sdlWindow());
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = SDL_GetWindowID(app->window().sdlWindow());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL_PushEvent returns 0 for an event a filter dropped and a negative number on error, so
        // only 1 means it was queued.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        app->frame();
    }

    // The press and the release get a frame each, so code that polls for a key going down has a
    // frame in which to see it.
    void key(SDL_Keycode k) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = SDL_GetWindowID(app->window().sdlWindow());
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = k;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(k);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            app->frame();
        }
    }

    // Takes the picture through a temporary PNG, which is removed once its pixels are loaded.
    Image shot() {
        std::string png = tempPath(".png");
        std::string error;
        EXPECT_TRUE(app->saveScreenshot(png, error)) << error;
        Image img = loadPng(png);
        std::filesystem::remove(png);
        return img;
    }

    std::unique_ptr<WindowApp> app;
    ClickCounter* counter = nullptr;
};

// The Ok button covers x 540..740, y 310..410 of the 1280 x 720 window (top-left origin);
// the locked one is 200 pixels lower.
TEST_F(InputTest, ButtonsClickOnReleaseOverThemselves) {
    struct Case {
        const char* what;
        int downX, downY, upX, upY;
        int clicks;  ///< expected total after the case
    };
    // The counter is not reset between rows, so the expected values are running totals: the first
    // two rows click once each, and the total must then stay at 2.
    const Case cases[] = {
        {"press and release on the button", 640, 360, 640, 360, 1},
        {"release inside after a small move", 600, 330, 700, 390, 2},
        {"press on it, release outside", 640, 360, 900, 360, 2},
        {"press outside, release on it", 900, 360, 640, 360, 2},
        {"a locked button does nothing", 640, 560, 640, 560, 2},
    };
    for (const Case& c : cases) {
        mouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
        mouse(SDL_MOUSEMOTION, c.upX, c.upY);
        mouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
        // The release has already had its own frame; with this one more, a click delivered a frame
        // later still counts for its own row.
        app->frame();
        EXPECT_EQ(counter->clicks, c.clicks) << c.what;
    }
}

TEST_F(InputTest, AHeldButtonLooksPressed) {
    Image idle = shot();
    ASSERT_EQ(idle.width, 1280);
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Image held = shot();
    mouse(SDL_MOUSEBUTTONUP, 640, 360);
    // This point is 20 pixels in from the button's left edge and 10 down from its top. Both
    // pictures are read at the same spot, so only the button's state can explain a difference.
    Rgb up = idle.at(560, 320), down = held.at(560, 320);
    EXPECT_EQ(up.g, 0xC0);
    EXPECT_LT(down.g, up.g - 30) << "pressed look is darker";
    // The locked button is drawn greyed (dimmed and half transparent over black).
    Rgb locked = idle.at(560, 520);
    // Red must fall between 64 and 144 (0xC0 * 3 / 4): dimmer than a full 192, but bright enough
    // to show that the button is drawn at all.
    EXPECT_LT(locked.r, 0xC0 * 3 / 4);
    EXPECT_GT(locked.r, 0x40);
}

TEST_F(InputTest, KeysReachTheGame) {
    key(SDLK_ESCAPE);
    key(SDLK_SPACE);
    // An unrelated key takes the same path and must leave both counters alone.
    key(SDLK_a);
    EXPECT_EQ(counter->backKeys, 1);
    EXPECT_EQ(counter->spaces, 1);
}

TEST_F(InputTest, F3ShowsTheFrameTimeAndF11TogglesFullscreen) {
    auto readout = [this] {
        Image img = shot();
        int green = 0;  // the readout's light green text in the top-left corner
        for (int y = 4; y < 50; ++y)
            for (int x = 4; x < 500; ++x) {
                Rgb c = img.at(x, y);
                // Green has to exceed 150 and lead red and blue by more than 40: (120, 255, 120)
                // counts, white does not.
                green += c.g > 150 && c.r < c.g - 40 && c.b < c.g - 40;
            }
        return green;
    };
    EXPECT_EQ(readout(), 0);
    key(SDLK_F3);
    EXPECT_GT(readout(), 100);
    key(SDLK_F3);
    EXPECT_EQ(readout(), 0);

    EXPECT_FALSE(app->window().fullscreen());
    // One press with its release must toggle just once; if both halves toggled, the window would
    // end up as it began.
    key(SDLK_F11);
    EXPECT_TRUE(app->window().fullscreen());
    key(SDLK_F11);
    EXPECT_FALSE(app->window().fullscreen());
}

TEST_F(InputTest, ImmediateLabelsDrawOverTheCanvas) {
    app->frame();
    Image img = shot();
    int white = 0;
    for (int y = 100; y < 130; ++y)
        for (int x = 100; x < 300; ++x) white += img.at(x, y).r > 200 && img.at(x, y).g > 200;
    EXPECT_GT(white, 100) << "label text";
    counter->showLabel = false;
    app->frame();
    app->frame();
    img = shot();
    white = 0;
    // Red alone decides here, which is stricter than the count above: a reddish leftover would
    // fail too.
    for (int y = 100; y < 130; ++y)
        for (int x = 100; x < 300; ++x) white += img.at(x, y).r > 200;
    EXPECT_EQ(white, 0) << "a label not drawn this frame is gone";
}

}  // namespace
}  // namespace app::test
