#pragma once
// Reads the size of a PNG file from its header, so that picture assets can be checked and
// measured at load without decoding pixels (the window build decodes them for drawing).
#include <string>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

/// False with `error` set when the file cannot be read or is not a PNG picture.
bool readPngSize(const std::string& path, PngSize& out, std::string& error);

}  // namespace engine
