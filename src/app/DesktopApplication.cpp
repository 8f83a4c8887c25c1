#include "app/DesktopApplication.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace app {

namespace {

// SDL hands the address to xdg-open in a detached child and cannot tell whether that
// program exists, so a machine without one would fail in silence: look for it first.
bool haveOpener() {
#if defined(__linux__)
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        if (dir.empty()) continue;
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(dir) / "xdg-open", ec)) return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace

bool DesktopApplication::openURL(const std::string& url, std::string& problem) {
    if (!haveOpener()) {
        problem = "No web browser is set up on this computer to open " + url;
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        problem = "Could not open " + url + " (" + SDL_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace app
