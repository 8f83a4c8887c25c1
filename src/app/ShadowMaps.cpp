#include "app/ShadowMaps.h"

#include "app/Frustum.h"

#include "app/Gl.h"
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace app {

ShadowMaps::~ShadowMaps() {
    release(sun_);
    release(spot_);
    release(none_);
}

void ShadowMaps::release(Map& m) {
    if (m.framebuffer) glDeleteFramebuffers(1, &m.framebuffer);
    if (m.texture) glDeleteTextures(1, &m.texture);
    m = {};
}

void ShadowMaps::make(Map& m, int size) {
    glGenTextures(1, &m.texture);
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m.texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    m.size = size;
    // A new map starts fully lit, so a tile no light has drawn into shadows nothing.
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMaps::render(int tile, const engine::Mat4& viewProj, const std::vector<ShadowCaster>& casters,
                        const std::vector<MeshInstance>& instances, MeshLibrary& meshes, const LitShader& shader) {
    Map& map = tile < 0 ? sun_ : spot_;
    if (!map.texture) make(map, tile < 0 ? kSunSize : kSpotAtlasSize);
    engine::Vec4 planes[6];
    frustumPlanes(viewProj, planes);
    order_.clear();
    for (uint32_t i = 0; i < casters.size(); ++i)
        if (boxVisible(planes, casters[i].bounds)) order_.push_back(i);
    lastCasters_ = static_cast<uint32_t>(order_.size());
    // A map whose view and casters are just as last time already holds their depth: most
    // lamps and every still camera redraw nothing (a software renderer's fill rate is
    // the frame's budget).
    uint64_t& drawn = tile < 0 ? sunHash_ : spotHash_[tile];
    const uint64_t hash = contentHash(viewProj, order_, casters, instances);
    lastReused_ = drawn == hash;
    if (lastReused_) return;
    drawn = hash;
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    const int tileSize = tile < 0 ? map.size : map.size / kSpotTiles;
    const int x = tile < 0 ? 0 : (tile % kSpotTiles) * tileSize, y = tile < 0 ? 0 : (tile / kSpotTiles) * tileSize;
    glViewport(x, y, tileSize, tileSize);
    glScissor(x, y, tileSize, tileSize);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (order_.empty()) return;
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t a, uint32_t b) { return casters[a].mesh < casters[b].mesh; });
    batch_.clear();
    for (uint32_t i : order_) batch_.push_back(instances[casters[i].instance]);
    meshes.uploadInstances(batch_.data(), static_cast<uint32_t>(batch_.size()));
    int bound = -1;  // neither program yet: each is set up when first bound
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast: floors and walls are thin boxes and planes seen edge-on by the sun.
    // The slope-scaled offset keeps lit faces off their own depth; the lit shader's normal
    // offset does the rest, so the constant part stays small (no detached shadows).
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (size_t begin = 0; begin < order_.size();) {
        const uint32_t mesh = casters[order_[begin]].mesh;
        size_t end = begin + 1;
        while (end < order_.size() && casters[order_[end]].mesh == mesh) ++end;
        shader.useDepth(meshes.skinned(mesh), viewProj, bound);
        meshes.drawInstanced(mesh, static_cast<uint32_t>(begin), static_cast<uint32_t>(end - begin));
        begin = end;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

uint64_t ShadowMaps::contentHash(const engine::Mat4& viewProj, const std::vector<uint32_t>& order,
                                 const std::vector<ShadowCaster>& casters, const std::vector<MeshInstance>& instances) {
    // FNV-1a over the bits of the view and of every visible caster's mesh and pose.
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    add(glm::value_ptr(viewProj), sizeof(float) * 16);
    for (uint32_t i : order) {
        add(&casters[i].mesh, sizeof(uint32_t));
        add(instances[casters[i].instance].model, sizeof(MeshInstance::model));
        // A skinned caster's pose is in its palette row, summed up in the digest.
        add(instances[casters[i].instance].skin, sizeof(MeshInstance::skin));
    }
    return h;
}

void ShadowMaps::bind(int sunUnit, int spotUnit) {
    // Until a map is drawn the samplers read a 1 x 1 lit stand-in: a depth texture with
    // comparison on, as the shader's samplers require, without the full-size storage.
    if (!none_.texture) make(none_, 1);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sunUnit));
    glBindTexture(GL_TEXTURE_2D, sun_.texture ? sun_.texture : none_.texture);
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(spotUnit));
    glBindTexture(GL_TEXTURE_2D, spot_.texture ? spot_.texture : none_.texture);
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace app
