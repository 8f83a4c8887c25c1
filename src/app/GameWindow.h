#pragma once
// The SDL2 window with its OpenGL context. Asks for OpenGL 3.3 core; every GL call of the
// window layer is one OpenGL ES 3.0 also has, so a later WebGL 2 build can share it.
#include "app/GlDriverPreload.h"

#include <string>

struct SDL_Window;

namespace app {

struct WindowConfig {
    std::string title = "ghostline";
    int width = 1280;   ///< pixels, at start
    int height = 720;
    bool resizable = true;
    bool vsync = true;  ///< ask the driver to pace swaps to the display
    /// An OpenGL ES 3.0 context instead of 3.3 core: the browser build's dialect, which the
    /// shader tests compile in too.
#ifdef __EMSCRIPTEN__
    bool es = true;
#else
    bool es = false;
#endif
};

class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// Initialises SDL video and starts loading the GL driver on a thread, so that what
    /// the caller does before open() (no SDL video or GL calls) overlaps that load.
    /// False with `error` set when there is no display.
    bool startVideo(std::string& error);
    /// Initialises SDL video (when startVideo() has not), creates the window and the GL
    /// context and turns vsync on. False with `error` set when there is no display or no
    /// OpenGL 3.3.
    bool open(const WindowConfig& config, std::string& error);
    void close();

    /// Size of the GL drawable in pixels (differs from the window size on high-DPI screens).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    /// Re-reads the drawable size (after a resize or fullscreen switch); true when it changed.
    bool refreshSize();

    /// Switches between a window and desktop fullscreen (F11).
    void toggleFullscreen() { setFullscreen(!fullscreen_); }
    void setFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }

    /// True when the driver paces swaps to the display; otherwise the loop sleeps itself.
    bool vsync() const { return vsync_; }
    void swap();

    SDL_Window* sdlWindow() const { return window_; }
    /// "4.5 (Core Profile) Mesa ... / llvmpipe": for the start-up log line.
    const std::string& glDescription() const { return glDescription_; }

private:
    GlDriverPreload driver_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::string glDescription_;
};

}  // namespace app
