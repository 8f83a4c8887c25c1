#pragma once
// Reads the size of a PNG file from its header, so that picture assets can be checked and
// measured at load without decoding pixels (the window build decodes them for drawing).
#include "platform/scene/Asset.h"

#include <memory>
#include <string>

namespace engine {

struct PngSize {
    int width = 0;
    int height = 0;
};

/// False with `error` set when the file cannot be read or is not a PNG picture.
bool readPngSize(const std::string& path, PngSize& out, std::string& error);

/// The load function of a picture asset kind: T is built from the file's width and height.
template <class T>
std::unique_ptr<Asset> loadPicture(const std::string& path, std::string& error) {
    PngSize size;
    if (!readPngSize(path, size, error)) return nullptr;
    return std::make_unique<T>(size.width, size.height);
}

}  // namespace engine
