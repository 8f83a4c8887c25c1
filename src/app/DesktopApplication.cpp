#include "app/DesktopApplication.h"

#include <SDL.h>

namespace app {

void DesktopApplication::openURL(const std::string& url) {
    // Returns at once; a machine without a browser just logs SDL's complaint.
    if (SDL_OpenURL(url.c_str()) != 0) SDL_Log("cannot open %s: %s", url.c_str(), SDL_GetError());
}

}  // namespace app
