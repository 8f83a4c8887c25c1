#pragma once
// Command line of the game window (`ghostline`).
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    /// Start the gameplay scene on this level (1..10), skipping the splash and the menus.
    std::optional<int32_t> level;
    /// Start this scene instead of the splash: a scene name or a path to a .json file
    /// (fixture scenes of tests, level designers trying one scene).
    std::string scene;
    /// Settings folder; empty: the player's data folder.
    std::string profile;
    /// The assets folder; empty: $GHOSTLINE_ASSETS or the source tree's.
    std::string assets;
    uint64_t seed = 1;
    bool echoLog = false;
    /// Render this many frames and exit (0: run until the window closes).
    uint32_t frames = 0;
    /// Save the last frame as a PNG here (needs --frames).
    std::string screenshot;
    /// No vsync and no frame pacing: frames as fast as they come (measuring, tests).
    bool uncapped = false;
    /// Play this input script (see PlayScript.h): clicks, keys and screenshots at given
    /// moments, each frame 1/60 s of game time.
    std::string play;
    /// With `level`: draw the level's top-down map picture instead of the game (no UI).
    bool map = false;
    /// Window size in pixels at start.
    int width = 1280;
    int height = 720;
};

enum class ParseResult { Run, Help, Error };

/// Reads argv into `out`. On Error, `error` holds one line naming the bad option.
ParseResult parseAppOptions(int argc, const char* const* argv, AppOptions& out, std::string& error);

/// The --help text.
const char* appUsage();

}  // namespace app
