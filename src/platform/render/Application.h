#pragma once
// Application: the program's place on the device: opening addresses, quitting, focus and
// pause, and which platform it runs on. The device's back button arrives as the Escape
// key (see Input.h, kBackKey).
//
// Headless (no backend): openURL writes "open url: <address>" to the debug log and keeps
// the address; quit records the request (the scenario runner ends its script on it).
// With a backend (window build) the same is logged and recorded, and the backend acts.
//
// A link with no address, or one the backend cannot hand to a browser, leaves a notice
// for the player (also written to the log as "notice: <text>"): the window shows it for
// a few seconds, so a button that seems to do nothing says why.
#include "platform/render/ApplicationBackend.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class RuntimePlatform : uint8_t { Desktop, Android, Web };

class ApplicationState final : public Subsystem {
public:
    explicit ApplicationState(Engine& e) : engine_(e) {}

    void openURL(std::string_view url);
    void quit();
    bool quitRequested() const { return quitRequested_; }
    /// Every address opened so far, oldest first (an empty one is not opened nor kept).
    const std::vector<std::string>& openedURLs() const { return urls_; }

    /// Seconds a notice stays up, in real (unscaled) time.
    static constexpr double kNoticeSeconds = 4;
    /// Shows `text` to the player for kNoticeSeconds from now (replacing any notice).
    void showNotice(std::string_view text);
    /// The notice to draw now, or empty once its time is over.
    std::string_view notice() const;

    /// Desktop unless the window build (or a test) says otherwise.
    RuntimePlatform platform() const { return platform_; }
    void setPlatform(RuntimePlatform p) { platform_ = p; }

    /// The window's full-screen state as the game last asked for it (or the window reported,
    /// see noteFullscreen). Headless it is only recorded.
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    /// The window changed it by itself (F11): record it without asking the backend again.
    void noteFullscreen(bool on) { fullscreen_ = on; }

    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }
    /// Called by the window (or the simulator) when focus or pause changes. On a change,
    /// sends "OnApplicationFocus" / "OnApplicationPause" with the new state (bool) to
    /// every object active at that moment; no receiver is needed. Call between frames.
    void setFocused(bool focused);
    void setPaused(bool paused);

    /// Not owned; nullptr for headless.
    void setBackend(ApplicationBackend* backend) { backend_ = backend; }

private:
    void broadcast(const char* message, bool state);
    Engine& engine_;
    ApplicationBackend* backend_ = nullptr;
    RuntimePlatform platform_ = RuntimePlatform::Desktop;
    bool focused_ = true;
    bool fullscreen_ = false;
    bool paused_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> urls_;
    std::string notice_;
    double noticeUntil_ = 0;  ///< unscaled time
};

/// Shortcuts on the current engine, for component code.
namespace Application {
void openURL(std::string_view url);
void quit();
RuntimePlatform platform();
}  // namespace Application

}  // namespace engine
