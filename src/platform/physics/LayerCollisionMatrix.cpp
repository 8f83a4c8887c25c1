/*
 * Keeps one bit mask per layer and writes both halves of a pair together, so collides gives the
 * same answer in either order.
 */
#include "platform/physics/LayerCollisionMatrix.h"

namespace engine {

LayerCollisionMatrix::LayerCollisionMatrix() {
    for (uint32_t& m : masks_) m = ~0u;
}

void LayerCollisionMatrix::ignore(int32_t a, int32_t b, bool ignored) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    if (ignored) {
        // ignore(3, 5) clears bit 5 of masks_[3] and bit 3 of masks_[5].
        masks_[ua] &= ~(1u << ub);
        masks_[ub] &= ~(1u << ua);
    } else {
        masks_[ua] |= 1u << ub;
        masks_[ub] |= 1u << ua;
    }
    ++version_;
}

}  // namespace engine
