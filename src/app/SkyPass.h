#pragma once
// The sky behind the world of a camera that clears to the sky: a gradient from the
// ground colour below the horizon through the horizon colour to the top colour, drawn as
// one full-screen triangle on the far plane after the opaque meshes' depth is down, so
// only the pixels nothing covers are shaded (depth tested, not written).
#include "app/ShaderProgram.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <string>

namespace engine {
class Environment;
}

namespace app {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool create(std::string& error, GlslDialect dialect = kContextDialect);
    /// Draws over the current viewport where the depth buffer is still clear; `viewProj` is
    /// the camera's world-to-clip matrix.
    void draw(const engine::Environment& environment, const engine::Mat4& viewProj);

    static const char* fragmentSource();

private:
    ShaderProgram shader_;
    int32_t uInverse_ = -1, uTop_ = -1, uHorizon_ = -1, uGround_ = -1;
    uint32_t vao_ = 0;
};

}  // namespace app
