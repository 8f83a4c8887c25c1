#include "app/BrowserPage.h"

#include "app/WindowApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <SDL.h>

#include <cstdio>

namespace app {

namespace {

// The page's size, in CSS pixels (SDL scales the drawable by the device's pixel ratio).
int pageWidth() { return EM_ASM_INT({ return window.innerWidth; }); }
int pageHeight() { return EM_ASM_INT({ return window.innerHeight; }); }

// A resize or a turn of the phone: the window (the canvas) takes the page's new size;
// SDL reports it as a size change, which reaches Display before the next frame.
EM_BOOL resized(int, const EmscriptenUiEvent*, void* arg) {
    auto* game = static_cast<WindowApp*>(arg);
    SDL_SetWindowSize(game->window().sdlWindow(), pageWidth(), pageHeight());
    return EM_FALSE;
}

void frame(void* arg) {
    auto* game = static_cast<WindowApp*>(arg);
    if (!game->frame()) emscripten_cancel_main_loop();
}

}  // namespace

void BrowserPage::syncProfile() {
    EM_ASM({
        if (Module.ghostlineSyncProfile) Module.ghostlineSyncProfile();
    });
}

int BrowserPage::run(AppOptions options, std::string firstScene) {
    if (options.profile.empty()) options.profile = kProfileDir;
    // The canvas fills the page from the start.
    if (pageWidth() > 0 && pageHeight() > 0) {
        options.width = pageWidth();
        options.height = pageHeight();
    }
    // Lives as long as the page: the frame loop outlives this call.
    auto* game = new WindowApp(std::move(options), std::move(firstScene));
    std::string error;
    if (!game->start(error)) {
        std::fprintf(stderr, "ghostline: %s\n", error.c_str());
        delete game;
        return 1;
    }
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, game, EM_FALSE, resized);
    EM_ASM({
        if (Module.ghostlineStarted) Module.ghostlineStarted();
    });
    emscripten_set_main_loop_arg(frame, game, 0, true);
    return 0;
}

}  // namespace app
