#include "app/GlDriverPreload.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#define GHOSTLINE_GL_PRELOAD 1
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

bool isDriverFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool hasRenderNode(const std::string& devDri) {
    std::error_code ec;
    for (fs::directory_iterator it(devDri, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

/// The environment asks for a window system without OpenGL or for another GLX vendor.
bool otherDriverChosen(const GlDriverPreload::Setting& s) {
    if (s.videoDriver && std::strcmp(s.videoDriver, "dummy") == 0) return true;
    return s.glxVendor && *s.glxVendor && std::strcmp(s.glxVendor, "mesa") != 0;
}

}  // namespace

std::string GlDriverPreload::driverToLoad(const Setting& setting) {
    if (otherDriverChosen(setting) || hasRenderNode(setting.devDri)) return {};
    // Mesa looks in LIBGL_DRIVERS_PATH's folders first, in order, then beside its library.
    std::string_view dirs = setting.driversPath ? setting.driversPath : "";
    while (!dirs.empty()) {
        const size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        const fs::path p = fs::path(dir) / "swrast_dri.so";
        if (isDriverFile(p)) return p.string();
    }
    if (setting.glxDir.empty()) return {};
    const fs::path p = fs::path(setting.glxDir) / "dri" / "swrast_dri.so";
    return isDriverFile(p) ? p.string() : std::string{};
}

bool GlDriverPreload::start() {
#ifdef GHOSTLINE_GL_PRELOAD
    if (thread_.joinable()) return false;
    // The choice runs on the thread too (it opens Mesa's GLX library, which the window
    // opens a moment later anyway, and looks at files); only the environment is read
    // here, and copied.
    auto copy = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    thread_ = std::thread([dirs = copy("LIBGL_DRIVERS_PATH"), video = copy("SDL_VIDEODRIVER"),
                           vendor = copy("__GLX_VENDOR_LIBRARY_NAME")] {
        Setting setting;
        setting.driversPath = dirs ? dirs->c_str() : nullptr;
        setting.videoDriver = video ? video->c_str() : nullptr;
        setting.glxVendor = vendor ? vendor->c_str() : nullptr;
        void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!glx) return;
        char origin[4096] = {};
        if (dlinfo(glx, RTLD_DI_ORIGIN, origin) == 0) setting.glxDir = origin;
        const std::string driver = driverToLoad(setting);
        // The same flags Mesa's loader uses, so the window's own dlopen is a lookup.
        if (!driver.empty()) dlopen(driver.c_str(), RTLD_NOW | RTLD_GLOBAL);
    });
    return true;
#else
    return false;
#endif
}

void GlDriverPreload::join() {
    if (thread_.joinable()) thread_.join();
}

GlDriverPreload::~GlDriverPreload() { join(); }

}  // namespace app
