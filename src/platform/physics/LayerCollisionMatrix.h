#pragma once
// Which object layers meet in a physics world: every pair collides until told otherwise.
// Symmetric; each world (3D, 2D) has its own.
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    LayerCollisionMatrix();
    /// Layers outside 0..31 are ignored.
    void ignore(int32_t a, int32_t b, bool ignored = true);
    bool ignored(int32_t a, int32_t b) const { return !collides(a, b); }
    bool collides(int32_t a, int32_t b) const {
        return ((masks_[static_cast<uint32_t>(a) & 31u] >> (static_cast<uint32_t>(b) & 31u)) & 1u) != 0;
    }
    /// Bit mask of the layers that `layer` collides with.
    uint32_t maskOf(int32_t layer) const { return masks_[static_cast<uint32_t>(layer) & 31u]; }
    /// Moves on with every change, so a world can see that it must filter its pairs again.
    uint32_t version() const { return version_; }

private:
    uint32_t masks_[32];
    uint32_t version_ = 0;
};

}  // namespace engine
