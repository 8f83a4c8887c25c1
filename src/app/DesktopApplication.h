#pragma once
// What Application calls do in the window build: addresses go to the system's browser,
// quit ends the frame loop after the current frame.
#include "platform/render/ApplicationBackend.h"

#include <functional>

namespace app {

class DesktopApplication final : public engine::ApplicationBackend {
public:
    /// Hands the address to SDL (xdg-open on Linux); false when no opener is installed.
    bool openURL(const std::string& url, std::string& problem) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    void setFullscreen(bool on) override {
        if (onFullscreen_) onFullscreen_(on);
    }
    /// What a full-screen request does (the window switches and re-reads its size).
    void setFullscreenHandler(std::function<void(bool)> handler) { onFullscreen_ = std::move(handler); }

private:
    std::function<void(bool)> onFullscreen_;
    bool quitRequested_ = false;
};

}  // namespace app
