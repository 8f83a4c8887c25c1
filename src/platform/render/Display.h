#pragma once
// Display: the size of the screen the game draws to, per engine. Headless runs keep the
// default 1280 x 720 (the game's reference resolution); the window build sets the real
// size on start-up and on every resize, before the next frame.
#include "platform/scene/Engine.h"

namespace engine {

class Display final : public Subsystem {
public:
    explicit Display(Engine&) {}
    int width() const { return width_; }
    int height() const { return height_; }
    /// Sizes below 1 pixel are raised to 1 so that aspect ratios stay finite.
    void setSize(int width, int height);

private:
    int width_ = 1280;
    int height_ = 720;
};

/// The current engine's screen, in pixels (origin bottom left for touches and cameras).
namespace Screen {
int width();
int height();
}  // namespace Screen

}  // namespace engine
