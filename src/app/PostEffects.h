#pragma once
// Full-screen passes of cameras (PostProcessPass): the camera's image drawn to the output
// through the pass material's shader. Shaders by material shader name:
//   "nightvision"  luminance times "brightness" (default 2.2) in a green tint (times the
//                  material colour), moving grain of strength "noise" (default 0.12) and a
//                  dark rim of strength "vignette" (default 0.8);
//   anything else  the image times the material colour (an unknown name is logged once).
// Named parameters come from the pass first, then from its material.
#include "app/ShaderProgram.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine {
class PostProcessPass;
class Material;
}  // namespace engine

namespace app {

class PostEffects {
public:
    PostEffects() = default;
    ~PostEffects();
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    bool create(std::string& error);
    void setReporter(std::function<void(const std::string&)> r) { report_ = std::move(r); }

    /// Draws `sourceTexture` through `pass` over the current framebuffer's viewport.
    /// `seconds`: unscaled time, which moves the grain even while the game is paused.
    void apply(const engine::PostProcessPass& pass, uint32_t sourceTexture, int width, int height, float seconds);

private:
    enum class Effect : uint8_t { Tint, NightVision };
    Effect effectOf(const engine::Material* m);

    struct Program {
        ShaderProgram shader;
        int32_t uImage = -1, uTint = -1, uSize = -1, uTime = -1, uGain = -1, uNoise = -1, uVignette = -1;
    };
    bool build(Program& p, const char* label, const char* fragment, std::string& error);

    Program tint_, nightVision_;
    uint32_t vao_ = 0;
    struct Resolved {
        uint32_t version;
        Effect effect;
    };
    std::unordered_map<const engine::Material*, Resolved> resolved_;
    std::function<void(const std::string&)> report_;
};

}  // namespace app
