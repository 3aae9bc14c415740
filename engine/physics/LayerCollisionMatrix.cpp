/*
 * Keeps ignored layer pairs as one 32-bit row per layer, writing both mirrored bits so that a
 * single row answers for a pair in either order.
 */
#include "engine/physics/LayerCollisionMatrix.h"

namespace engine {

void LayerCollisionMatrix::Ignore(int a, int b, bool ignore) {
    if (!Valid(a) || !Valid(b)) return;
    const std::uint32_t bitA = 1u << a;
    const std::uint32_t bitB = 1u << b;
    if (ignore) {
        ignored_[a] |= bitB;
        ignored_[b] |= bitA;
    } else {
        ignored_[a] &= ~bitB;
        ignored_[b] &= ~bitA;
    }
    // Bumped even when the bits already held that value.
    ++version_;
}

bool LayerCollisionMatrix::Ignored(int a, int b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return (ignored_[a] >> b) & 1u;
}

std::uint32_t LayerCollisionMatrix::Mask(int layer) const {
    if (!Valid(layer)) return 0xFFFFFFFFu;
    return ~ignored_[layer];
}

void LayerCollisionMatrix::Reset() {
    ignored_.fill(0);
    ++version_;
}

}  // namespace engine
