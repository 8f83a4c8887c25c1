// A steady scene allocates nothing per frame: events, engine frame, world, post passes,
// particles, UI and labels. Counts every operator new in this test binary while frames
// run after a warm-up (buffers grow during the first frames and then keep their size).
#include "WindowRun.h"

#include "app/WindowApp.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "AllocationCounter.h"

namespace app::test {
namespace {

TEST(Allocation, SteadyFramesAllocateNothing) {
    if (!testsupport::AllocationCounter::available())
        GTEST_SKIP() << "allocation counting is off under the address sanitizer";
    for (const char* scene : {"World", "NightVision", "Menu", "Materials", "Buttons", "LitCrate", "Lamps"}) {
        AppOptions o;
        o.assets = fixtureAssets();
        o.profile = testProfile();
        o.uncapped = true;
        WindowApp app(o, scene);
        std::string error;
        ASSERT_TRUE(app.start(error)) << error;
        // Two rounds of the same play: the first warms up, the second is counted.
        for (int round = 0; round < 2; ++round) {
            if (round == 1) testsupport::AllocationCounter::start();
            for (int i = 0; i < 60; ++i) {
                // The pointer wanders over the window with the button held now and then.
                SDL_Event e{};
                e.type = i % 20 == 5 ? SDL_MOUSEBUTTONDOWN : i % 20 == 15 ? SDL_MOUSEBUTTONUP : SDL_MOUSEMOTION;
                e.button.button = SDL_BUTTON_LEFT;
                e.motion.x = 100 + 15 * i;
                e.motion.y = 200 + 5 * i;
                if (e.type != SDL_MOUSEMOTION) {
                    e.button.x = e.motion.x;
                    e.button.y = e.motion.y;
                }
                SDL_PushEvent(&e);
                app.frame();
            }
        }
        EXPECT_EQ(testsupport::AllocationCounter::stop(), 0) << scene;
    }
}

}  // namespace
}  // namespace app::test
