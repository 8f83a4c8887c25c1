/*
 * Draws one frame: gather() flattens the world's renderers into lists once, then drawCamera() uses
 * those lists for each camera in turn. frame_ and instances_ run in parallel, one entry a mesh
 * part, and casters_ and the sort items refer to them by index, so the two must grow together. A
 * camera first picks its lights and fills its shadow maps, then lays down depth, sky, shaded
 * meshes and particles, and last runs its post passes. Materials are reduced to slots in
 * resolved_, refreshed when their version changes.
 */
#include "app/SceneRenderer.h"

#include "app/Frustum.h"
#include "app/ShadowFrustum.h"

#include "platform/render/Camera.h"
#include "platform/render/Environment.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessPass.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"

#include "app/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace app {

static_assert(BonePalette::kJointsPerRow == engine::Model::kMaxJoints, "a palette row holds a whole skin");

namespace {

/// The air the lit shader reads: from the scene's Environment, or the look of a scene
/// without one (a soft grey ambient, no fog).
struct Air {
    engine::Color ambientSky{0.62f, 0.65f, 0.72f, 1};
    engine::Color ambientGround{0.50f, 0.47f, 0.44f, 1};
    engine::Color fog{0, 0, 0, 1};
    float ambientIntensity = 1, fogDensity = 0, exposure = 1;
};

// Fields are filled by position, so their order must match Air. The sky's horizon colour serves as
// the fog colour.
Air airOf(const engine::Environment* e) {
    if (!e) return {};
    return {e->ambientSkyColor, e->ambientGroundColor, e->skyHorizonColor, e->ambientIntensity, e->fogDensity,
            e->exposure};
}

}  // namespace

void SceneRenderer::create() {
    // The lambda reads report_ when a line arrives, so a reporter set after create() is used too.
    lit_.create(kContextDialect, [this](const std::string& line) {
        if (report_) report_(line);
    });
    // Every program is built on first use (see ready() and LitShader).
    meshes_.create();
    const uint8_t white[4] = {255, 255, 255, 255};
    // Stands in wherever a material has no texture; resolve() hands out its id, so it must exist
    // before the first frame.
    white_.createRgba(1, 1, white, TextureFilter::Nearest);
    frame_.reserve(1024);
    instances_.reserve(1024);
    casters_.reserve(1024);
    sorted_.reserve(1024);
    items_.reserve(1024);
    resolved_.reserve(64);
}

// Runs `create` at most once for each state. A failure is reported at that moment and remembered,
// so later frames skip the feature without another attempt.
template <typename Create>
bool SceneRenderer::ready(Readiness& state, Create&& create) {
    if (state == Readiness::NotTried) {
        std::string error;
        state = create(error) ? Readiness::Ready : Readiness::Failed;
        if (state == Readiness::Failed && report_) report_(error + " (left out)");
    }
    return state == Readiness::Ready;
}

void SceneRenderer::setReporter(std::function<void(const std::string&)> r) {
    report_ = r;
    post_.setReporter(std::move(r));
}

// Returns an index, not a reference, because resolved_ may reallocate when a later material is
// added. A null material has its own slot: white, lit and with the default surface values.
uint32_t SceneRenderer::resolve(const engine::Material* m) {
    auto [it, added] = materialSlots_.try_emplace(m, static_cast<uint32_t>(resolved_.size()));
    // The slot number was the vector's size before this push, so map and vector stay in step.
    // Version 0 differs from the 1 used for null, so the null slot gets filled on its first visit.
    if (added) resolved_.push_back({m, 0});
    ResolvedMaterial& r = resolved_[it->second];
    const uint32_t version = m ? m->version() : 1;
    if (r.version != version) {
        r.version = version;
        r.texture = textures_.get(m ? m->mainTexture() : nullptr, white_.id());
        r.normalMap = m && m->normalMap() ? textures_.get(m->normalMap(), 0) : 0;
        r.lit = !m || m->shader() != "unlit";
        r.worldTiling = m ? std::max(m->getFloat("worldTiling", 0), 0.0f) : 0;
        r.normalStrength = m ? m->getFloat("normalStrength", 1) : 1;
        r.specular = m ? std::max(m->getFloat("specular", 0.15f), 0.0f) : 0.15f;
        // Smoothness 0..1 to a Blinn-Phong exponent of 4..256.
        const float smooth = std::clamp(m ? m->getFloat("smoothness", 0.3f) : 0.3f, 0.0f, 1.0f);
        // Equal steps multiply: 0 gives 4, 0.5 gives 32, 1 gives 256, and the default 0.3 about
        // 13.9.
        r.shininess = 4.0f * std::pow(64.0f, smooth);
        r.emission = m ? std::max(m->getFloat("emission", 0), 0.0f) : 0;
    }
    return it->second;
}

void SceneRenderer::render(engine::RenderWorld& world, int width, int height, float seconds) {
    stats_ = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both must be reset before the window is
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gather(world);
    for (engine::Camera* camera : world.cameras()) drawCamera(*camera, world, seconds);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

void SceneRenderer::gather(engine::RenderWorld& world) {
    frame_.clear();
    instances_.clear();
    casters_.clear();
    palette_.clear();
    for (engine::Renderer* r : world.renderers()) {
        // Compares the addresses of the type objects, which matches this exact class; that is what
        // makes the static_cast valid.
        if (&r->type() == &engine::SkinnedMeshRenderer::staticType()) {
            gatherSkinned(*static_cast<const engine::SkinnedMeshRenderer*>(r));
            continue;
        }
        // Only mesh renderers draw in the world; other renderer kinds have no mesh here.
        if (&r->type() != &engine::MeshRenderer::staticType()) continue;
        const auto* mr = static_cast<const engine::MeshRenderer*>(r);
        MeshInstance inst{};
        const engine::Mat4 model = mr->transform().localToWorldMatrix();
        std::memcpy(inst.model, glm::value_ptr(model), sizeof(inst.model));
        const engine::Bounds bounds = mr->bounds();
        const uint32_t layer = static_cast<uint32_t>(mr->gameObject().layer());
        if (!mr->model) {
            addMesh(bounds, inst, static_cast<uint32_t>(mr->mesh), mr->material(), layer, true);
            continue;
        }
        addModel(*mr->model, *mr, bounds, inst, layer);
    }
    // After the last skin is added and before any camera draws, since the cameras share the
    // palette.
    palette_.upload();
}

void SceneRenderer::gatherSkinned(const engine::SkinnedMeshRenderer& r) {
    const size_t joints = r.skinMatrices(skin_);
    if (joints == 0) return;
    MeshInstance inst{};
    // The model matrix is the identity, so the joint matrices alone place the vertices in the
    // world.
    const engine::Mat4 identity(1);
    std::memcpy(inst.model, glm::value_ptr(identity), sizeof(inst.model));
    // The digest lets an unchanged shadow map see that a pose moved: a weighted sum of
    // the joints' positions and turns.
    float digest = 0;
    // A joint with the identity matrix adds 28 (1 * 1 + 3 * 2 + 7 * 3); shifted by 0.5 along x it
    // adds 0.5 * 1 * 4 more, so 30.
    for (size_t j = 0; j < joints; ++j)
        for (int c = 0; c < 4; ++c) digest += glm::dot(engine::Vec3(skin_[j][c]), engine::Vec3(1, 3, 7)) * (c + 1);
    inst.skin[0] = static_cast<float>(palette_.add(skin_, joints));
    inst.skin[1] = digest;
    addModel(*r.model, r, r.bounds(), inst, static_cast<uint32_t>(r.gameObject().layer()));
}

void SceneRenderer::addModel(const engine::Model& model, const engine::Renderer& r, const engine::Bounds& bounds,
                             const MeshInstance& inst, uint32_t layer) {
    const uint32_t first = meshes_.modelMesh(model);
    const auto& parts = model.parts();
    // An empty model must stop here: `whole` would stay true and add a caster whose instance index
    // belongs to no part of this model.
    if (parts.empty()) return;
    const auto firstFrame = static_cast<uint32_t>(frame_.size());
    bool whole = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const engine::Material* m = parts[i].material;
        // The renderer's materials replace the model's, and the last one covers the remaining
        // parts: with 2 materials and 5 parts, parts 1 to 4 all get the second.
        if (!r.materials.empty()) m = r.materials[std::min(i, r.materials.size() - 1)].get();
        addMesh(bounds, inst, first + static_cast<uint32_t>(i), m, layer, false);
        whole = whole && casts(frame_.back());
    }
    // A model whose every part casts casts from its merged caster mesh in one draw;
    // otherwise (glass, a see-through part) part by part from the parts that cast.
    if (whole) {
        // The first part's instance will do for the merged mesh, as all parts share its model
        // matrix and skin.
        casters_.push_back({bounds, firstFrame, MeshLibrary::casterMesh(model, first)});
        return;
    }
    for (uint32_t k = firstFrame; k < frame_.size(); ++k)
        if (casts(frame_[k])) casters_.push_back({bounds, k, frame_[k].mesh});
}

bool SceneRenderer::casts(const FrameMesh& f) const {
    // Opaque lit surfaces cast shadows; glass, pads and markers (unlit) do not.
    return !f.transparent && resolved_[f.material].lit;
}

void SceneRenderer::addMesh(const engine::Bounds& bounds, const MeshInstance& base, uint32_t mesh,
                            const engine::Material* m, uint32_t layer, bool cast) {
    const uint32_t slot = resolve(m);
    const engine::Color c = m ? m->color() : engine::Color{};
    const engine::Vec2 scale = m ? m->mainTextureScale() : engine::Vec2(1);
    const engine::Vec2 offset = m ? m->mainTextureOffset() : engine::Vec2(0);
    MeshInstance inst = base;
    const float colour[4] = {c.r, c.g, c.b, c.a};
    const float uv[4] = {scale.x, scale.y, offset.x, offset.y};
    std::memcpy(inst.color, colour, sizeof(colour));
    std::memcpy(inst.uvTransform, uv, sizeof(uv));
    // Alpha decides the path: 0.999 and above is opaque, below it the part is blended and casts no
    // shadow.
    frame_.push_back({bounds, slot, layer, mesh, c.a < 0.999f});
    // instances_.size() is the index the push below will take, equal to this part's index in
    // frame_.
    if (cast && casts(frame_.back())) casters_.push_back({bounds, static_cast<uint32_t>(instances_.size()), mesh});
    instances_.push_back(inst);
}

void SceneRenderer::drawCamera(engine::Camera& camera, engine::RenderWorld& world, float seconds) {
    ++stats_.cameras;
    engine::Rect px = camera.pixelRect();
    const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
    const int w = static_cast<int>(std::lround(px.width)), h = static_cast<int>(std::lround(px.height));
    if (w <= 0 || h <= 0) return;

    const engine::Mat4 view = camera.worldToCameraMatrix();
    const engine::Mat4 proj = camera.projectionMatrix();
    const engine::Mat4 viewProj = proj * view;
    engine::Vec4 planes[6];
    frustumPlanes(viewProj, planes);
    lights_.gather(world.lights(), planes, camera.transform().position());
    stats_.lights += static_cast<uint32_t>(lights_.count());
    // Shadow maps first: they use their own framebuffer and viewport.
    palette_.bind(LitShader::kBonesUnit);
    drawShadows(camera, view, proj);
    shadows_.bind(LitShader::kSunShadowUnit, LitShader::kSpotShadowUnit);

    engine::PostProcessPass::passesOf(camera, passes_);
    // Evaluated left to right: a camera without passes never builds the post programs or the
    // target. If either step fails, the camera draws straight to the window without its passes.
    const bool offscreen = !passes_.empty() && ready(postReady_, [this](std::string& e) { return post_.create(e); }) &&
                           targets_[0].ensure(w, h);
    if (offscreen) {
        targets_[0].bind();
        // The target starts at 0, 0, so a scissor box left by another camera would cut it in the
        // wrong place.
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(x, y, w, h);
        // glViewport does not limit glClear; the scissor keeps this camera from wiping the rest of
        // the window.
        glScissor(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
    }
    engine::Color bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const engine::Environment* environment = world.environment();
    const bool sky = environment && camera.clearFlags == engine::CameraClearFlags::Skybox;

    frameEnvironment_ = environment;
    frameViewProj_ = viewProj;
    frameEye_ = camera.transform().position();
    // A new stamp makes the uniforms of every variant stale, so the values above must be set
    // first.
    ++frameStamp_;
    drawMeshes(camera, planes, viewProj, sky ? environment : nullptr);
    // Pixels covered by one unit at distance 1 in a perspective view: 1080 rows and a 90 degree
    // vertical field (proj[1][1] = 1) give 540.
    const float pixelScale = 0.5f * static_cast<float>(h) * proj[1][1];
    // drawMeshes() can return right after the sky pass, which leaves its own state, so depth
    // testing is switched on again.
    glEnable(GL_DEPTH_TEST);
    if (!world.particleSystems().empty() &&
        ready(particlesReady_, [this](std::string& e) { return particles_.create(e); })) {
        particles_.draw(world.particleSystems(), camera.cullingMask, glm::value_ptr(viewProj), pixelScale);
        stats_.particles += particles_.lastCount();
        if (particles_.lastCount()) ++stats_.drawCalls;
    }

    if (!offscreen) return;
    // Each pass reads the previous image; the last one writes into the camera's viewport.
    int source = 0;
    // Two targets take turns. With three passes, the first reads 0 and writes 1, the second reads
    // 1 and writes 0, the third reads 0 and writes the window. A single pass never allocates the
    // second target.
    for (size_t i = 0; i < passes_.size(); ++i) {
        const bool last = i + 1 == passes_.size();
        if (last) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(x, y, w, h);
            glScissor(x, y, w, h);
            glEnable(GL_SCISSOR_TEST);
        } else {
            if (!targets_[1 - source].ensure(w, h)) break;
            targets_[1 - source].bind();
        }
        post_.apply(*passes_[i], targets_[source].colorTexture(), w, h, seconds);
        ++stats_.drawCalls;
        source = 1 - source;
    }
}

// Fills the shadow maps for this camera and leaves the lookup matrices for setFrameUniforms().
// sunShadowed_ also picks the shader variant later, so it is set even when the method returns
// early.
void SceneRenderer::drawShadows(engine::Camera& camera, const engine::Mat4& view, const engine::Mat4& proj) {
    const LightSet::Sun& sun = lights_.sun();
    // Orthographic cameras (maps, the lock's close-up) look at flat work: no sun shadows.
    sunShadowed_ = sun.present && sun.shadows && !camera.orthographic && !casters_.empty();
    const int spots = casters_.empty() ? 0 : lights_.shadowedSpotCount();
    if (!sunShadowed_ && spots == 0) return;
    if (sunShadowed_) {
        sunShadowMatrix_ = ShadowFrustum::directional(proj, view, camera.nearClipPlane, camera.farClipPlane,
                                                      kSunShadowDistance, sun.direction, ShadowMaps::kSunSize,
                                                      sunTexel_);
        shadows_.render(-1, sunShadowMatrix_, casters_, instances_, meshes_, lit_);
        countShadowMap();
        // Rendering needs the clip-space matrix, lookup the texture-space one, so the conversion
        // comes after render().
        sunShadowMatrix_ = ShadowFrustum::toTexture(0, 1) * sunShadowMatrix_;
    }
    for (int i = 0; i < spots; ++i) {
        const engine::Light& l = *lights_.shadowedSpot(i).light;
        const engine::Mat4 m =
            ShadowFrustum::spot(l.transform().position(), l.direction(), l.spotAngle, l.range);
        shadows_.render(i, m, casters_, instances_, meshes_, lit_);
        countShadowMap();
        spotShadowMatrices_[i] = ShadowFrustum::toTexture(i, ShadowMaps::kSpotTiles) * m;
    }
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::countShadowMap() {
    if (shadows_.lastReused()) return;
    ++stats_.shadowMaps;
    stats_.shadowCasters += shadows_.lastCasterCount();
}

// The glUniform calls go to the program in use, which setMaterialUniforms() has just selected.
void SceneRenderer::setFrameUniforms(int v) {
    const Air env = airOf(frameEnvironment_);
    const LightSet::Sun& sun = lights_.sun();
    const engine::Vec3 sunColor = sun.present ? sun.color : engine::Vec3(0);
    const engine::Vec3 sky = srgbToLinear(env.ambientSky) * env.ambientIntensity;
    const engine::Vec3 ground = srgbToLinear(env.ambientGround) * env.ambientIntensity;
    const engine::Vec3 fog = srgbToLinear(env.fog);
    const LightSet::Packed& p = lights_.packed();
    const int n = lights_.count();
    const LitShader::Uniforms& u = lit_.uniforms(v);
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(frameViewProj_));
    // The modulo leaves the surface part of the number, so the plain variant stops here, skinned
    // or not; it only gets viewProj.
    if (v % LitShader::kSurfaceVariants == LitShader::variant(false, false, false)) return;
    glUniform3fv(u.eye, 1, glm::value_ptr(frameEye_));
    glUniform3fv(u.sunDir, 1, glm::value_ptr(sun.direction));
    glUniform3fv(u.sunColor, 1, glm::value_ptr(sunColor));
    glUniform3fv(u.ambientSky, 1, glm::value_ptr(sky));
    glUniform3fv(u.ambientGround, 1, glm::value_ptr(ground));
    glUniform4f(u.fog, fog.x, fog.y, fog.z, env.fogDensity);
    glUniform1f(u.exposure, env.exposure);
    glUniformMatrix4fv(u.sunShadowMatrix, 1, GL_FALSE, glm::value_ptr(sunShadowMatrix_));
    // Spot texel at one unit away: the atlas tile's texels over the cone's width there.
    glUniform3f(u.shadowTexel, sunTexel_,
                2.0f / static_cast<float>(ShadowMaps::kSpotAtlasSize / ShadowMaps::kSpotTiles), 0);
    glUniform1i(u.lightCount, n);
    // The cap on lights for one object; drawMeshes() picks which ones for each instance.
    glUniform1i(u.objectLights, std::min(n, LightSet::kObjectLights));
    if (n > 0) {
        glUniform4fv(u.lightPosition, n, &p.position[0][0]);
        glUniform4fv(u.lightColor, n, &p.color[0][0]);
        glUniform4fv(u.lightDirection, n, &p.direction[0][0]);
        glUniform4fv(u.lightCone, n, &p.cone[0][0]);
    }
    if (lights_.shadowedSpotCount() > 0)
        glUniformMatrix4fv(u.spotShadowMatrix, lights_.shadowedSpotCount(), GL_FALSE,
                           glm::value_ptr(spotShadowMatrices_[0]));
}

void SceneRenderer::setMaterialUniforms(const ResolvedMaterial& m, bool skinned) {
    const int v = LitShader::variant(m.lit, m.normalMap != 0, sunShadowed_, skinned);
    const LitShader::Uniforms& u = lit_.uniforms(v);
    lit_.program(v).use();
    // The camera's values go to a variant when it first draws for this camera: a variant
    // nothing uses is neither compiled nor fed.
    if (frameStamps_[v] != frameStamp_) {
        frameStamps_[v] = frameStamp_;
        setFrameUniforms(v);
    }
    glUniform1f(u.worldTiling, m.worldTiling);
    glUniform1f(u.normalStrength, m.normalStrength);
    glUniform3f(u.surface, m.specular, m.shininess, m.emission);
    glActiveTexture(GL_TEXTURE0 + LitShader::kNormalUnit);
    glBindTexture(GL_TEXTURE_2D, m.normalMap ? m.normalMap : white_.id());
    glActiveTexture(GL_TEXTURE0 + LitShader::kAlbedoUnit);
    glBindTexture(GL_TEXTURE_2D, m.texture);
}

void SceneRenderer::depthPrePass(const engine::Mat4& viewProj) {
    // The opaque meshes' depth first, without colour: the shaded pass that follows then
    // tests against the nearest surface already, so a software renderer (which rejects
    // hidden blocks before shading them) shades each pixel about once instead of once a
    // covering surface. Both passes compute positions the same invariant way.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    // Skinned people are left out: they cover little of the screen, and skinning their
    // vertices once more would cost the calling thread more than the pixels it saves. The
    // shaded pass writes their depth itself.
    int bound = -1;  // neither program yet: each is set up when first bound
    size_t begin = 0;
    // Opaque items sort before transparent ones, so the first transparent item ends the pass.
    while (begin < items_.size() && !frame_[items_[begin].mesh].transparent) {
        const uint32_t mesh = frame_[items_[begin].mesh].mesh;
        size_t end = begin + 1;
        // Material is ignored here: neighbours (material 3, mesh 5) and (material 4, mesh 5)
        // become one draw, where the shaded pass needs two.
        while (end < items_.size() && !frame_[items_[end].mesh].transparent && frame_[items_[end].mesh].mesh == mesh)
            ++end;
        if (meshes_.skinned(mesh)) {
            begin = end;
            continue;
        }
        lit_.useDepth(false, viewProj, bound);
        meshes_.drawInstanced(mesh, static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The shaded pass only keeps what the depth pass found nearest.
    glDepthMask(GL_FALSE);
    // Equal depth must pass, or the shaded pass would reject the very surfaces laid down here.
    glDepthFunc(GL_LEQUAL);
}

void SceneRenderer::drawSky(const engine::Environment* sky, const engine::Mat4& viewProj) {
    if (!sky || !ready(skyReady_, [this](std::string& e) { return sky_.create(e); })) return;
    sky_.draw(*sky, viewProj);
    ++stats_.drawCalls;
}

// Culls, sorts and draws the gathered parts for one camera. After sorting, sorted_[i] belongs to
// items_[i], so a run of items is also a range of uploaded instances.
void SceneRenderer::drawMeshes(engine::Camera& camera, const engine::Vec4 planes[6], const engine::Mat4& viewProj,
                               const engine::Environment* sky) {
    const engine::Vec3 eye = camera.transform().position();
    items_.clear();
    for (uint32_t i = 0; i < frame_.size(); ++i) {
        const FrameMesh& f = frame_[i];
        // Bit n of the mask admits layer n; parts it hides do not count as culled.
        if (!((camera.cullingMask >> f.layer) & 1)) continue;
        if (!boxVisible(planes, f.bounds)) {
            ++stats_.culled;
            continue;
        }
        uint64_t key;
        if (f.transparent) {
            // Far to near: larger distance sorts first.
            float d = glm::length(f.bounds.center - eye);
            uint32_t bits;
            std::memcpy(&bits, &d, sizeof(bits));  // positive floats order like their bits
            // Bit 63 puts transparent items after all opaque ones. Distance 2 has bits 0x40000000
            // and inverts to 0xBFFFFFFF, distance 1 has 0x3F800000 and inverts to 0xC07FFFFF, so
            // the farther one gets the smaller key.
            key = (uint64_t{1} << 63) | (uint64_t{~bits} << 8);
        } else {
            // Unlit before lit, then by material slot, then by mesh, which puts equal draws side
            // by side. Lit, slot 2, mesh 5 gives bit 62 plus 0x2000005. Mesh numbers below 2^24
            // stay clear of the slot.
            key = (uint64_t{resolved_[f.material].lit} << 62) | (uint64_t{f.material} << 24) |
                  static_cast<uint64_t>(f.mesh);
        }
        items_.push_back({key, i});
    }
    stats_.instances += static_cast<uint32_t>(items_.size());
    if (items_.empty()) {
        drawSky(sky, viewProj);
        return;
    }
    std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    sorted_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        sorted_[i] = instances_[items_[i].mesh];
        lights_.pick(frame_[items_[i].mesh].bounds, sorted_[i].lights);
    }
    meshes_.uploadInstances(sorted_.data(), static_cast<uint32_t>(sorted_.size()));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind clockwise on screen: the world and camera space are left-handed.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    depthPrePass(viewProj);
    // Before the shaded pass, so that transparent surfaces blend over the sky.
    drawSky(sky, viewProj);
    // The sky pass leaves its own state: the shaded pass sets what it needs again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDepthMask(GL_FALSE);
    bool blending = false;
    for (size_t begin = 0; begin < items_.size();) {
        const FrameMesh& first = frame_[items_[begin].mesh];
        size_t end = begin + 1;
        while (end < items_.size()) {
            const FrameMesh& next = frame_[items_[end].mesh];
            // Only identical mesh, material and transparency share a draw; instances in a run keep
            // their sorted order, so far to near still holds for blending.
            if (next.mesh != first.mesh || next.material != first.material || next.transparent != first.transparent)
                break;
            ++end;
        }
        if (first.transparent && !blending) {
            glEnable(GL_BLEND);
            // Alpha has its own factors: 0.5 over an opaque 1 gives 0.5 + 1 * 0.5 = 1, where the
            // colour factors would give 0.75 and leave the image partly see-through.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blended surfaces test depth but do not write it, so they cannot hide each other.
            glDepthMask(GL_FALSE);
            blending = true;
        }
        const bool skinned = meshes_.skinned(first.mesh);
        // Skinned opaque meshes were left out of the depth pre-pass: they write their own.
        if (!blending) glDepthMask(skinned ? GL_TRUE : GL_FALSE);
        setMaterialUniforms(resolved_[first.material], skinned);
        meshes_.drawInstanced(first.mesh, static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin));
        ++stats_.drawCalls;
        begin = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace app
