#pragma once
// Draws the world: every enabled camera in depth order into its viewport (clear colour,
// perspective or orthographic), the mesh renderers its culling mask takes, lit by one
// directional light plus ambient, then its particle systems; a camera with enabled post
// passes draws into an offscreen image first and each pass draws that image onwards.
//
// Mesh renderers are culled against the camera's view, sorted by (opaque first, shader,
// texture, mesh) and drawn instanced, one draw call per run of equal keys; transparent
// ones (material alpha below 1) follow back to front. Every buffer keeps its capacity, so
// a steady scene allocates nothing per frame.
#include "app/MeshLibrary.h"
#include "app/ParticleRenderer.h"
#include "app/PostEffects.h"
#include "app/RenderTarget.h"
#include "app/ShaderProgram.h"
#include "app/TextureCache.h"

#include "platform/scene/Math.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Engine;
class Material;
class PostProcessPass;
class RenderWorld;
}  // namespace engine

namespace app {

/// The one directional light and the ambient term (a sky colour from above blending to a
/// ground colour from below, so faces away from the sun still read their shape).
struct SceneLight {
    /// Direction the light travels (world); the default sun comes from above, front left.
    engine::Vec3 direction = glm::normalize(engine::Vec3(0.35f, -0.8f, 0.45f));
    engine::Vec3 color{1.0f, 0.96f, 0.88f};
    engine::Vec3 skyAmbient{0.40f, 0.43f, 0.50f};
    engine::Vec3 groundAmbient{0.24f, 0.22f, 0.20f};
};

struct RenderStats {
    uint32_t cameras = 0;
    uint32_t drawCalls = 0;
    uint32_t instances = 0;
    uint32_t culled = 0;
    uint32_t particles = 0;
};

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}

    bool create(std::string& error);
    void setReporter(std::function<void(const std::string&)> r);
    SceneLight& light() { return light_; }

    /// Draws every camera of `world` on a `width` x `height` window (default framebuffer).
    /// Without any camera the window is cleared to black. `seconds`: unscaled time.
    void render(engine::RenderWorld& world, int width, int height, float seconds);

    const RenderStats& stats() const { return stats_; }
    /// Texture used by untextured materials (1 x 1 white).
    uint32_t whiteTexture() const { return white_.id(); }

private:
    struct ResolvedMaterial {
        uint32_t version = 0;
        bool lit = true;
    };
    struct DrawItem {
        uint64_t key;      ///< opaque: shader, texture, mesh; transparent: far to near
        uint32_t instance; ///< index into gathered_
        uint32_t texture;
        PrimitiveShape shape;
        bool lit;
        bool transparent;
    };

    void drawCamera(engine::Camera& camera, engine::RenderWorld& world, float seconds);
    void drawMeshes(engine::Camera& camera, engine::RenderWorld& world, const engine::Mat4& viewProj);
    const ResolvedMaterial& resolve(const engine::Material* m);

    TextureCache& textures_;
    MeshLibrary meshes_;
    ParticleRenderer particles_;
    PostEffects post_;
    RenderTarget targets_[2];
    ShaderProgram meshShader_;
    int32_t uViewProj_ = -1, uTexture_ = -1, uLightDir_ = -1, uLightColor_ = -1, uSky_ = -1, uGround_ = -1, uLit_ = -1;
    GlTexture white_;
    SceneLight light_;
    RenderStats stats_;
    std::function<void(const std::string&)> report_;

    std::unordered_map<const engine::Material*, ResolvedMaterial> materials_;
    std::vector<MeshInstance> gathered_;
    std::vector<MeshInstance> sorted_;
    std::vector<DrawItem> items_;
    std::vector<const engine::PostProcessPass*> passes_;
};

}  // namespace app
