#pragma once
// The shadow maps: one depth map for the sun and one atlas of 2 x 2 tiles for spot
// lights, drawn from the opaque lit meshes of the frame (the casters) with the depth-only
// program, and only when what they see has changed since they were drawn. Sampled with hardware comparison and linear filtering, so each look-up of the
// lit shader is already a 2 x 2 percentage-closer filter. The GPU storage is made on the
// first frame that needs a shadow, so scenes without shadows cost nothing at start-up.
#include "app/LitShader.h"
#include "app/MeshLibrary.h"

#include "platform/render/Bounds.h"
#include "platform/scene/Math.h"

#include <cstdint>
#include <vector>

namespace app {

/// An opaque lit mesh of the frame: its world box, its mesh and its instance data.
struct ShadowCaster {
    engine::Bounds bounds;
    uint32_t instance;  ///< index into the frame's instance array
    uint32_t mesh;      ///< MeshLibrary id
};

class ShadowMaps {
public:
    // Sized for a software renderer's fill rate: the filtered look-ups hide the texels.
    static constexpr int kSunSize = 1024;
    static constexpr int kSpotAtlasSize = 1024;
    static constexpr int kSpotTiles = 2;  ///< per side

    ShadowMaps() = default;
    ~ShadowMaps();
    ShadowMaps(const ShadowMaps&) = delete;
    ShadowMaps& operator=(const ShadowMaps&) = delete;

    /// Draws the casters inside `viewProj` into the sun map (tile < 0) or into a tile of the
    /// spot atlas. Leaves the shadow framebuffer bound: the caller restores its own.
    /// Draws with `shader`'s depth programs (skinned meshes with the skinned one, the bone
    /// palette already bound).
    void render(int tile, const engine::Mat4& viewProj, const std::vector<ShadowCaster>& casters,
                const std::vector<MeshInstance>& instances, MeshLibrary& meshes, const LitShader& shader);
    /// Binds the sun map and the spot atlas to texture units `sunUnit` and `spotUnit` (an
    /// unmade map reads as fully lit).
    void bind(int sunUnit, int spotUnit);
    uint32_t lastCasterCount() const { return lastCasters_; }
    /// Whether the last render() found its map already up to date and drew nothing.
    bool lastReused() const { return lastReused_; }

private:
    struct Map {
        uint32_t texture = 0, framebuffer = 0;
        int size = 0;
    };
    static void make(Map& m, int size);
    static uint64_t contentHash(const engine::Mat4& viewProj, const std::vector<uint32_t>& order,
                                const std::vector<ShadowCaster>& casters, const std::vector<MeshInstance>& instances);
    static void release(Map& m);

    Map sun_, spot_, none_;
    std::vector<MeshInstance> batch_;
    std::vector<uint32_t> order_;
    uint32_t lastCasters_ = 0;
    bool lastReused_ = false;
    uint64_t sunHash_ = 0;
    uint64_t spotHash_[kSpotTiles * kSpotTiles] = {};
};

}  // namespace app
