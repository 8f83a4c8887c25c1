#pragma once
// The frame's skin matrices on the GPU: one row of a float texture a skinned instance,
// three texels a joint (the rows of its 3 x 4 matrix), read by the skinned shaders with
// texelFetch. Filled on the CPU while the frame's renderers are gathered and uploaded
// once before the first draw; the texture and the CPU rows keep their size, so a steady
// scene allocates nothing a frame.
#include "platform/scene/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

class BonePalette {
public:
    static constexpr int kJointsPerRow = 64;  ///< Model::kMaxJoints

    BonePalette() = default;
    ~BonePalette();
    BonePalette(const BonePalette&) = delete;
    BonePalette& operator=(const BonePalette&) = delete;

    /// Starts a frame with no rows.
    void clear() { rows_ = 0; }
    /// Adds the `count` skin matrices (at most kJointsPerRow) of one instance; returns its row.
    uint32_t add(const engine::Mat4* matrices, size_t count);
    /// Sends this frame's rows to the texture (a GL context must be current).
    void upload();
    void bind(int unit) const;
    uint32_t rows() const { return rows_; }

private:
    std::vector<float> texels_;  ///< kJointsPerRow * 3 RGBA texels a row
    uint32_t rows_ = 0;
    uint32_t texture_ = 0;
    uint32_t textureRows_ = 0;
};

}  // namespace app
