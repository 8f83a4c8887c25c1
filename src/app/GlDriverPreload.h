#pragma once
// Loads the system's software OpenGL driver on a thread of its own while the main thread
// reads the settings and the font (GameWindow starts it once SDL's video is up). Loading
// and relocating that driver (Mesa's DRI driver with LLVM inside) is the longest single
// step of the start, about 50-60 ms on the machines it applies to, and neither of those
// steps needs it; when the window then asks for OpenGL, the driver's dlopen finds it
// loaded (or waits for the rest of the load).
//
// Only where the driver is certain: software rendering (no GPU render node under
// /dev/dri), Mesa's GLX vendor, a swrast DRI driver on disk. Elsewhere the thread loads
// nothing and the window loads its driver as before.
#include <string>
#include <thread>

namespace app {

class GlDriverPreload {
public:
    GlDriverPreload() = default;
    /// Waits for the load (the loaded driver stays for the window).
    ~GlDriverPreload();
    GlDriverPreload(const GlDriverPreload&) = delete;
    GlDriverPreload& operator=(const GlDriverPreload&) = delete;

    /// Starts the thread that loads the driver when it applies (see driverToLoad); true
    /// when it was started (once at most), false where there is no dynamic loading.
    bool start();
    /// Waits until the load has finished (or at once when none was started).
    void join();

    /// What the choice depends on; the environment's strings may be null (unset).
    struct Setting {
        const char* driversPath = nullptr;  ///< LIBGL_DRIVERS_PATH: folders, ':' between
        const char* videoDriver = nullptr;  ///< SDL_VIDEODRIVER
        const char* glxVendor = nullptr;    ///< __GLX_VENDOR_LIBRARY_NAME
        std::string glxDir;                 ///< the folder of Mesa's GLX library
        std::string devDri = "/dev/dri";    ///< a render node there means a GPU driver
    };
    /// What start() loads: the swrast driver's path, or empty when nothing applies.
    static std::string driverToLoad(const Setting& setting);

private:
    std::thread thread_;
};

}  // namespace app
