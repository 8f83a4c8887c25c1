#pragma once
// What the window build does for Application calls (system browser, closing the window).
// Headless runs have none: the calls are only logged and recorded.
#include <string>

namespace engine {

class ApplicationBackend {
public:
    virtual ~ApplicationBackend() = default;
    /// Hands an address to the system's browser or store application; returns at once.
    /// False when it could not be handed over, with `problem` in words for the player
    /// ("No web browser is set up ..."); whether the page then loads is not known.
    virtual bool openURL(const std::string& url, std::string& problem) = 0;
    /// Asks the program to end after the current frame.
    virtual void quit() = 0;
    /// Full screen or windowed; a backend without windows ignores it.
    virtual void setFullscreen(bool) {}
};

}  // namespace engine
