#pragma once
// What Application calls do in the window build: addresses go to the system's browser,
// quit ends the frame loop after the current frame.
#include "platform/render/ApplicationBackend.h"

namespace app {

class DesktopApplication final : public engine::ApplicationBackend {
public:
    void openURL(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    bool quitRequested_ = false;
};

}  // namespace app
