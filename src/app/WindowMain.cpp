// ghostline: the playable game in an SDL2 window with OpenGL, sound and mouse / touch /
// keyboard input. Starts in the splash scene (build index 0).
#include "app/AppOptions.h"
#include "app/WindowApp.h"

#include "core/GameConstants.h"
#include "core/GameNames.h"

#include <cstdio>

int main(int argc, char** argv) {
    app::AppOptions options;
    std::string error;
    switch (app::parseAppOptions(argc, argv, options, error)) {
        case app::ParseResult::Help: std::fputs(app::appUsage(), stdout); return 0;
        case app::ParseResult::Error:
            std::fprintf(stderr, "ghostline: %s\n%s", error.c_str(), app::appUsage());
            return 2;
        case app::ParseResult::Run: break;
    }
    std::string first = options.scene;
    if (options.level) {
        // Skips the menus: the gameplay scene sets itself up for GameConstants.LevelNo.
        game::GameConstants::LevelNo = *options.level;
        first = game::Scenes::gamePlay;
    }
    app::WindowApp app(options, first);
    return app.run();
}
