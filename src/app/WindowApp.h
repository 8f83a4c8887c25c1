#pragma once
// The game window's frame loop: SDL events in, one engine frame of real time, the world
// and the UI drawn, vsync'd swap. Also runs a fixed number of frames and saves the last
// one as a PNG (--frames / --screenshot), which is how the screenshot tests drive it.
//
// Per frame, in order: window and input events (resizes reach Display before the frame),
// Engine::tick with the real time since the previous frame, the cameras and their post
// passes, the UI canvases and labels, the F3 readout, the optional screenshot, the swap.
// When the driver gives no vsync, the loop sleeps to 60 frames a second itself.
#include "app/AppOptions.h"
#include "app/DesktopApplication.h"
#include "app/FontLibrary.h"
#include "app/FrameStats.h"
#include "app/GameWindow.h"
#include "app/LevelMap.h"
#include "app/MixerAudio.h"
#include "app/SceneRenderer.h"
#include "app/PlayScript.h"
#include "app/SdlInput.h"
#include "app/TextureCache.h"
#include "app/UiBatch.h"
#include "app/UiRenderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Engine;
class SettingsStore;
}  // namespace engine

namespace app {

class WindowApp {
public:
    /// `firstScene`: a scene name or .json path; empty: build index 0 (the splash).
    WindowApp(AppOptions options, std::string firstScene);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    /// Runs until the window closes, the game quits or --frames are done. Exit code:
    /// 0, or 1 when start-up failed (the reason is on stderr).
    int run();

    // ---- steps of run(), public for tests that drive the loop themselves -------------
    /// Opens the window, the settings, the engine and the first scene.
    bool start(std::string& error);
    /// One frame; false once the program should end.
    bool frame();
    /// Saves the frame drawn last (before its swap) as a PNG.
    bool saveScreenshot(const std::string& path, std::string& error);

    engine::Engine& engine() { return *engine_; }
    GameWindow& window() { return window_; }
    const MixerAudio& audio() const { return mixer_; }
    const FrameStats& frameStats() const { return stats_; }
    const RenderStats& renderStats() const { return scene_.stats(); }

private:
    void handleEvent(const SDL_Event& e);
    void syncDisplaySize();
    /// Loads the sound library and opens the device: after the first frame, which needs
    /// neither, so that it shows sooner. Without a device the game runs silent.
    void openAudio();
    void drawOverlay();
    void playScriptStep();
    /// The application's notice (a link that cannot open), bottom centre, while it lasts.
    void drawNotice();
    /// How large the game's canvas is drawn: 1 at 1280 x 720, as a canvas matching width
    /// and height half and half scales.
    float canvasScale() const;
    void log(const std::string& line);

    AppOptions options_;
    std::string firstScene_;
    GameWindow window_;
    MixerAudio mixer_;                              // outlives the engine's voices
    std::unique_ptr<engine::SettingsStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
    DesktopApplication application_;
    TextureCache textures_;
    SceneRenderer scene_{textures_};
    UiBatch ui_;
    FontLibrary fonts_;
    UiRenderer uiRenderer_{ui_, fonts_, textures_};
    SdlInput input_;
    PlayScript play_;
    LevelMap map_{options_.level.value_or(1)};
    bool playing_ = false;
    std::vector<std::string> shots_;
    FrameStats stats_;
    bool started_ = false;
    bool quit_ = false;
    bool showFrameTime_ = false;
    uint64_t lastCounter_ = 0;
    double counterFrequency_ = 1;
    uint32_t framesRun_ = 0;
    char overlayText_[128] = {};
};

}  // namespace app
