#pragma once
// Runs the ghostline program as a player would and reads back its screenshots.
#include <cstdint>
#include <string>
#include <vector>

namespace app::test {

struct Rgb {
    int r, g, b;
};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    /// (x, y) from the top-left corner, as in any picture viewer.
    Rgb at(int x, int y) const;
    /// Mean colour over a rectangle (top-left origin).
    Rgb mean(int x0, int y0, int x1, int y1) const;
};

/// Loads a PNG; an empty image (width 0) when it cannot.
Image loadPng(const std::string& path);

struct RunResult {
    int exitCode = -1;
    std::string output;  ///< stdout and stderr together
};

/// Runs the ghostline executable with `args` (each quoted for the shell) and a settings
/// folder of this test run, so no test touches a player's progress.
RunResult runGhostline(const std::vector<std::string>& args);

/// This test process's settings folder (removed when the process ends).
const std::string& testProfile();

/// The fixture asset folder of these tests.
std::string fixtureAssets();
/// A fresh temporary file name ending in `suffix`.
std::string tempPath(const std::string& suffix);

}  // namespace app::test
