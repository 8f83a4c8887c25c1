#pragma once
// The browser build's side of the window program: the page's frame loop
// (requestAnimationFrame instead of a loop of our own, which would block the page), the
// player's folder on the browser's storage, and the canvas size at start.
//
// The page (web/shell.html with web/page.js) mounts the profile folder on IndexedDB and
// fills it before main runs, resumes the audio on the first touch or key (browsers start
// sound only after a gesture) and lets the canvas fill the window; SDL follows its
// resizes as window events.
#include "app/AppOptions.h"

#include <string>

namespace app {

class BrowserPage {
public:
    /// Where the page mounts the player's folder.
    static constexpr const char* kProfileDir = "/profile";
    static constexpr const char* kAssetsDir = "/assets";

    /// Starts the game in the page's frame loop; returns only when start-up failed
    /// (exit code 1, the reason on the console).
    static int run(AppOptions options, std::string firstScene);

    /// Copies the profile folder to the browser's storage (coalesced: a write during a
    /// copy runs one more copy after it).
    static void syncProfile();
};

}  // namespace app
