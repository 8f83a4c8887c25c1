#pragma once
// An offscreen colour image with a depth buffer, for cameras whose image goes through a
// post pass first. Reallocated only when the size changes.
#include <cstdint>

namespace app {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Makes sure the target is `width` x `height` pixels; false when the driver refuses.
    bool ensure(int width, int height);
    /// Draws into this target from now on (viewport set to the whole target).
    void bind() const;

    uint32_t colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    uint32_t framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace app
