#include "app/Screenshot.h"

#include "app/Gl.h"
#include <stb_image_write.h>

#include <vector>

namespace app {

bool Screenshot::save(const std::string& path, int width, int height, std::string& error) {
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> pixels(stride * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // RGBA is the read format every GL and GLES implementation accepts.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top, PNG rows top to bottom; drop alpha on the way.
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * 3 * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = pixels.data() + stride * static_cast<size_t>(height - 1 - y);
        unsigned char* dst = rgb.data() + static_cast<size_t>(width) * 3 * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        error = path + ": cannot write the screenshot";
        return false;
    }
    return true;
}

}  // namespace app
