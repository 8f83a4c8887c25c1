#pragma once
// Batched 2D drawing in window pixels (origin top left, y down): coloured, textured and
// text quads and free triangles (fill shapes). Vertices collect in buffers that keep
// their capacity, and go to the GPU in one draw per run of the same texture, so a frame
// of UI costs a few draw calls and no allocation once the buffers have grown.
#include "app/GlTexture.h"
#include "app/ShaderProgram.h"
#include "app/StreamBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct UiColor {
    float r = 1, g = 1, b = 1, a = 1;
};

/// A pixel rectangle, y down.
struct PixelRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// How a texture is read: colour pictures multiply, font atlases give coverage in .r.
enum class UiSampling : uint8_t { Rgba, Coverage };

class UiBatch {
public:
    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    /// Compiles the shader and makes the buffers. Needs a current GL context.
    bool create(std::string& error);

    /// Starts a frame of UI on a `width` x `height` pixel target (depth test off, blending on).
    void begin(int width, int height);
    /// A solid rectangle.
    void rect(const PixelRect& r, UiColor c);
    /// A textured rectangle; `uv` in texture coordinates (0..1, v down the picture).
    void image(const PixelRect& r, const PixelRect& uv, UiColor c, uint32_t texture,
               UiSampling sampling = UiSampling::Rgba);
    /// A quad with free corners (rotated elements), in order around it: xy[8], uv[8].
    void quad(const float xy[8], const float uv[8], UiColor c, uint32_t texture,
              UiSampling sampling = UiSampling::Rgba);
    /// One triangle with per-corner positions and texture coordinates.
    void triangle(const float xy[6], const float uv[6], UiColor c, uint32_t texture,
                  UiSampling sampling = UiSampling::Rgba);
    /// Draws what is queued (called when the texture changes and by end()).
    void flush();
    void end();

    /// The 1 x 1 white texture solid shapes use.
    uint32_t whiteTexture() const { return white_.id(); }
    /// Draw calls issued since begin() (the frame-time readout shows them).
    uint32_t drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
        float coverage;
    };
    void use(uint32_t texture);
    void push(float x, float y, float u, float v, const uint8_t rgba[4], float coverage);

    ShaderProgram shader_;
    GlTexture white_;
    int32_t uScreen_ = -1, uTexture_ = -1;
    uint32_t vao_ = 0;
    StreamBuffer vbo_;
    std::vector<Vertex> vertices_;
    uint32_t texture_ = 0;
    int width_ = 1, height_ = 1;
    uint32_t drawCalls_ = 0;
};

}  // namespace app
