#include "app/GameWindow.h"

#include "app/Gl.h"
#include "app/StartupClock.h"
#include <SDL.h>

#include <cstdlib>

namespace app {

namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
/// An environment variable for the moment of SDL's video start, when the player has not
/// set it (theirs stands), removed again after: programs the game starts later (the web
/// browser) see the player's environment. No other thread runs yet to read it meanwhile.
class VideoStartVariable {
public:
    VideoStartVariable(const char* name, const char* value) : name_(name), set_(std::getenv(name) == nullptr) {
        if (set_) setenv(name, value, 1);
    }
    ~VideoStartVariable() {
        if (set_) unsetenv(name_);
    }
    VideoStartVariable(const VideoStartVariable&) = delete;
    VideoStartVariable& operator=(const VideoStartVariable&) = delete;

private:
    const char* name_;
    bool set_;
};
#endif

}  // namespace

GameWindow::~GameWindow() { close(); }

bool GameWindow::startVideo(std::string& error) {
    if (ownsVideo_) return true;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    int started = 0;
    {
        // The game reads keys, never typed text, but SDL's X11 start opens an input method,
        // and Xlib's own parses the locale's whole compose table for it (thousands of
        // lines: most of SDL's video start): it gets an empty one.
        const VideoStartVariable compose("XCOMPOSEFILE", "/dev/null");
        // Without a session bus (no desktop session), D-Bus would fork a helper to start a
        // private one, which nothing of the desktop listens on: SDL goes without instead.
        const VideoStartVariable bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
#else
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
#endif
    if (started != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
    }
    ownsVideo_ = true;
    StartupClock::mark("video");
    // Not before: SDL's video start looks up its X11 functions, and each lookup would wait
    // for the driver's load to finish (the dynamic loader's lock).
    driver_.start();
    return true;
}

bool GameWindow::open(const WindowConfig& config, std::string& error) {
    if (!startVideo(error)) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, config.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, config.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (config.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        close();
        return false;
    }
    StartupClock::mark("window");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string(config.es ? "cannot create an OpenGL ES 3.0 (WebGL 2) context: "
                                      : "cannot create an OpenGL 3.3 core context: ") +
                SDL_GetError();
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    StartupClock::mark("context");
    // Adaptive vsync first (a late frame tears instead of waiting a whole refresh), then
    // plain vsync; without either the frame loop paces itself.
#ifdef __EMSCRIPTEN__
    // The browser paces frames itself (requestAnimationFrame), whatever is asked.
    vsync_ = true;
#else
    if (config.vsync) {
        vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    // Desktop core profiles size points only from the shader with this switch on; OpenGL
    // ES and WebGL always do (the one desktop-only call, kept here with the context).
    glEnable(GL_PROGRAM_POINT_SIZE);
#endif
    glDescription_ = std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))) + " / " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    refreshSize();
    return true;
}

void GameWindow::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    ownsVideo_ = false;
    driver_.join();
}

bool GameWindow::refreshSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    bool changed = w != drawableWidth_ || h != drawableHeight_;
    drawableWidth_ = w > 0 ? w : 1;
    drawableHeight_ = h > 0 ? h : 1;
    return changed;
}

void GameWindow::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    refreshSize();
}

void GameWindow::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace app
