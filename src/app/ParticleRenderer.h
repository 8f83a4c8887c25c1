#pragma once
// Particle systems drawn as round, soft point sprites sized in world units over the opaque
// scene (depth tested, not written): blended ones first, additive ones (fire, flashes,
// sparks) after; each particle grows or shrinks, changes colour and fades out over its life.
#include "app/ShaderProgram.h"
#include "app/StreamBuffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace app {

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool create(std::string& error);
    /// Draws the systems whose layer is in `cullingMask` with `viewProj` (column-major).
    /// `pixelScale`: pixels per world unit at depth 1, half the viewport height times the
    /// projection's vertical scale.
    void draw(const std::vector<engine::ParticleSystem*>& systems, int32_t cullingMask, const float* viewProj,
              float pixelScale);
    uint32_t lastCount() const { return lastCount_; }

private:
    struct Vertex {
        float position[3];
        float size;
        float color[4];
    };
    ShaderProgram shader_;
    int32_t uViewProj_ = -1, uPixelScale_ = -1;
    uint32_t vao_ = 0;
    StreamBuffer vbo_;
    std::vector<Vertex> vertices_;
    uint32_t lastCount_ = 0;
    uint32_t additiveFirst_ = 0;
};

}  // namespace app
