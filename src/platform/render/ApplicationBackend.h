#pragma once
// What the window build does for Application calls (system browser, closing the window).
// Headless runs have none: the calls are only logged and recorded.
#include <string>

namespace engine {

class ApplicationBackend {
public:
    virtual ~ApplicationBackend() = default;
    /// Hands an address to the system's browser or store application; returns at once.
    virtual void openURL(const std::string& url) = 0;
    /// Asks the program to end after the current frame.
    virtual void quit() = 0;
};

}  // namespace engine
