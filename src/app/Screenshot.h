#pragma once
// Reads the window's back buffer into a PNG file (after the last frame was drawn, before
// the swap).
#include <string>

namespace app {

class Screenshot {
public:
    /// Saves the `width` x `height` framebuffer as an RGB PNG; false with `error` set.
    static bool save(const std::string& path, int width, int height, std::string& error);
};

}  // namespace app
