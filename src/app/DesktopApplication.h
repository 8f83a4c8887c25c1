#pragma once
// What Application calls do in the window build: addresses go to the system's browser,
// quit ends the frame loop after the current frame.
#include "platform/render/ApplicationBackend.h"

namespace app {

class DesktopApplication final : public engine::ApplicationBackend {
public:
    /// Hands the address to SDL (xdg-open on Linux); false when no opener is installed.
    bool openURL(const std::string& url, std::string& problem) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace app
