#pragma once
// Draws the world: every enabled camera in depth order into its viewport (its background
// colour, or the environment's sky), the mesh renderers its culling mask takes, lit in
// linear light by the sun, the ambient and the nearest lamps (see LitShader.h), with the
// shadow maps of the sun and of shadowed spot lights drawn first, then its particle
// systems; a camera with enabled post passes draws into an offscreen image first and each
// pass draws that image onwards.
//
// Once a frame the mesh renderers are gathered (pose, material, box), and the skinned ones
// write their skin matrices into the bone palette (their instances draw with the skinned
// shader variants, which read it); each camera then
// culls them against its view, sorts them by (opaque first, lit, material, mesh) and draws
// them instanced, one draw call per run of equal keys, after a depth-only pass over the
// opaque ones; transparent ones (material alpha below 1) follow back to front. Every buffer keeps its capacity, so a steady scene
// allocates nothing per frame.
#include "app/BonePalette.h"
#include "app/LightSet.h"
#include "app/LitShader.h"
#include "app/MeshLibrary.h"
#include "app/ParticleRenderer.h"
#include "app/PostEffects.h"
#include "app/RenderTarget.h"
#include "app/ShadowMaps.h"
#include "app/SkyPass.h"
#include "app/TextureCache.h"

#include "platform/render/Bounds.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Camera;
class Environment;
class Material;
class Model;
class PostProcessPass;
class Renderer;
class SkinnedMeshRenderer;
class RenderWorld;
}  // namespace engine

namespace app {

struct RenderStats {
    uint32_t cameras = 0;
    uint32_t drawCalls = 0;
    uint32_t instances = 0;
    uint32_t culled = 0;
    uint32_t particles = 0;
    uint32_t lights = 0;         ///< point and spot lights in the views
    uint32_t shadowMaps = 0;     ///< shadow views drawn (not those reused unchanged)
    uint32_t shadowCasters = 0;  ///< meshes drawn into them
};

class SceneRenderer {
public:
    /// World units of a camera's view that the sun's shadow map covers.
    static constexpr float kSunShadowDistance = 32;

    explicit SceneRenderer(TextureCache& textures) : textures_(textures) {}

    void create();
    void setReporter(std::function<void(const std::string&)> r);

    /// Draws every camera of `world` on a `width` x `height` window (default framebuffer).
    /// Without any camera the window is cleared to black. `seconds`: unscaled time.
    void render(engine::RenderWorld& world, int width, int height, float seconds);

    const RenderStats& stats() const { return stats_; }
    /// Texture used by untextured materials (1 x 1 white).
    uint32_t whiteTexture() const { return white_.id(); }

private:
    /// A material as the lit shader reads it, re-read when the material's version moves.
    struct ResolvedMaterial {
        const engine::Material* material = nullptr;
        uint32_t version = 0;
        uint32_t texture = 0;
        uint32_t normalMap = 0;  ///< 0: none
        bool lit = true;
        float worldTiling = 0, normalStrength = 1, specular = 0.15f, shininess = 16, emission = 0;
    };
    /// A mesh renderer of this frame.
    struct FrameMesh {
        engine::Bounds bounds;
        uint32_t material;  ///< index into resolved_
        uint32_t layer;
        uint32_t mesh;      ///< MeshLibrary id
        bool transparent;
    };
    struct DrawItem {
        uint64_t key;       ///< opaque: lit, material, mesh (24 bits); transparent: far to near
        uint32_t mesh;      ///< index into frame_
    };

    void gather(engine::RenderWorld& world);
    void gatherSkinned(const engine::SkinnedMeshRenderer& r);
    void addModel(const engine::Model& model, const engine::Renderer& r, const engine::Bounds& bounds,
                  const MeshInstance& inst, uint32_t layer);
    /// One mesh of the frame; a shadow caster too when `cast` and casts() agree.
    void addMesh(const engine::Bounds& bounds, const MeshInstance& base, uint32_t mesh, const engine::Material* m,
                 uint32_t layer, bool cast);
    bool casts(const FrameMesh& f) const;
    void drawCamera(engine::Camera& camera, engine::RenderWorld& world, float seconds);
    void drawShadows(engine::Camera& camera, const engine::Mat4& view, const engine::Mat4& proj);
    void countShadowMap();
    /// The meshes the camera sees, and the sky (when `sky` is set) where none of them is.
    void drawMeshes(engine::Camera& camera, const engine::Vec4 planes[6], const engine::Mat4& viewProj,
                    const engine::Environment* sky);
    void drawSky(const engine::Environment* sky, const engine::Mat4& viewProj);
    /// Lays down the depth of the sorted opaque items (items_) before they are shaded.
    void depthPrePass(const engine::Mat4& viewProj);
    /// The camera's values (frame* below, the lights, the shadow matrices) into variant `v`, in use.
    void setFrameUniforms(int v);
    void setMaterialUniforms(const ResolvedMaterial& m, bool skinned);
    uint32_t resolve(const engine::Material* m);
    /// Builds a pass's programs the first time it is needed (a compile costs milliseconds on
    /// a software renderer, and the menus draw neither sky, particles nor post passes); a
    /// pass that cannot be built is reported once and left out.
    enum class Readiness : uint8_t { NotTried, Ready, Failed };
    template <typename Create>
    bool ready(Readiness& state, Create&& create);

    TextureCache& textures_;
    MeshLibrary meshes_;
    LitShader lit_;
    LightSet lights_;
    ShadowMaps shadows_;
    BonePalette palette_;
    engine::Mat4 skin_[BonePalette::kJointsPerRow];  ///< one renderer's skin matrices
    SkyPass sky_;
    ParticleRenderer particles_;
    PostEffects post_;
    RenderTarget targets_[2];
    GlTexture white_;
    RenderStats stats_;
    std::function<void(const std::string&)> report_;

    // What the camera being drawn gives every variant; a variant takes it on first use.
    const engine::Environment* frameEnvironment_ = nullptr;
    engine::Mat4 frameViewProj_{1};
    engine::Vec3 frameEye_{0};
    uint32_t frameStamp_ = 0;
    uint32_t frameStamps_[LitShader::kVariants] = {};

    Readiness skyReady_ = Readiness::NotTried, particlesReady_ = Readiness::NotTried, postReady_ = Readiness::NotTried;
    bool sunShadowed_ = false;
    float sunTexel_ = 0;
    engine::Mat4 sunShadowMatrix_{1};
    engine::Mat4 spotShadowMatrices_[LightSet::kShadowedSpots];

    std::unordered_map<const engine::Material*, uint32_t> materialSlots_;
    std::vector<ResolvedMaterial> resolved_;
    std::vector<FrameMesh> frame_;
    std::vector<MeshInstance> instances_;   ///< of frame_, same order
    std::vector<ShadowCaster> casters_;
    std::vector<MeshInstance> sorted_;
    std::vector<DrawItem> items_;
    std::vector<const engine::PostProcessPass*> passes_;
};

}  // namespace app
