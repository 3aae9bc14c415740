/*
 * Describes a box by its centre and half size and answers overlap questions in the x-y plane,
 * ignoring z.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box by centre and half size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
    // Both x and y must be without size: extents (2, 0) make a line, which is not empty.
    bool empty() const { return extents.x <= 0.0f && extents.y <= 0.0f; }
    bool Contains2D(Vector3 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
    // Boxes overlap when their centres are no further apart than the summed half sizes on both
    // axes; touching edges count.
    bool Intersects2D(const Bounds& o) const {
        return std::abs(center.x - o.center.x) <= extents.x + o.extents.x &&
               std::abs(center.y - o.center.y) <= extents.y + o.extents.y;
    }
    static Bounds FromMinMax(Vector3 lo, Vector3 hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
    // The smallest box holding every point.
    static Bounds Enclosing(const Vector3* points, int count) {
        // Starts from the first point, so count must be at least 1. Points (0, 0, 0) and (4, 2, 0)
        // give centre (2, 1, 0) and extents (2, 1, 0).
        Vector3 lo = points[0], hi = points[0];
        for (int i = 1; i < count; ++i) {
            const Vector3& p = points[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        return FromMinMax(lo, hi);
    }
};

}  // namespace engine
