// ghostline: the playable game in an SDL2 window with OpenGL, sound and mouse / touch /
// keyboard input. Starts in the splash scene (build index 0).
#include "app/AppOptions.h"
#include "app/StartupClock.h"
#include "app/WindowApp.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserPage.h"
#endif

#include "core/GameConstants.h"
#include "core/GameNames.h"
#include "platform/scene/AssetRegistry.h"
#include "platform/scene/SceneLoader.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    app::StartupClock::mark("main");
    app::AppOptions options;
    std::string error;
    switch (app::parseAppOptions(argc, argv, options, error)) {
        case app::ParseResult::Help: std::fputs(app::appUsage(), stdout); return 0;
        case app::ParseResult::Error:
            std::fprintf(stderr, "ghostline: %s\n%s", error.c_str(), app::appUsage());
            return 2;
        case app::ParseResult::Run: break;
    }
#ifdef __EMSCRIPTEN__
    // The page preloads the assets into its own file system.
    if (options.assets.empty()) options.assets = app::BrowserPage::kAssetsDir;
#endif
    // Before the window opens: without assets there is nothing to show.
    auto& assets = engine::AssetRegistry::instance();
    if (!options.assets.empty()) assets.setRoot(options.assets);
    if (!assets.checkRoot(error)) {
        std::fprintf(stderr, "ghostline: %s\n", error.c_str());
        return 2;
    }
    std::string first = options.scene;
    if (options.level) {
        // Skips the menus: the gameplay scene sets itself up for GameConstants.LevelNo.
        game::GameConstants::LevelNo = *options.level;
        first = game::Scenes::gamePlay;
    }
    if (first.empty()) {
        // The splash scene comes from the build list: read it now, for the same reason.
        std::vector<std::string> scenes;
        const std::string list = assets.root() + "/scenes/build.json";
        if (!engine::SceneLoader::readBuildList(list, scenes, error) || scenes.empty()) {
            std::fprintf(stderr, "ghostline: no scene to start: %s\n",
                         scenes.empty() && error.empty() ? (list + " lists none").c_str() : error.c_str());
            return 2;
        }
    }
#ifdef __EMSCRIPTEN__
    return app::BrowserPage::run(options, first);
#else
    app::WindowApp app(options, first);
    return app.run();
#endif
}
