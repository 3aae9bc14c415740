/*
 * Small value type for rectangle tests and combinations, usable in constant expressions. Corners
 * are taken as given and not reordered, so min must not exceed max for the tests to make sense.
 */
#pragma once

#include <algorithm>

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned rectangle in world units (closed: edges belong to it).
struct NavRect {
    Vector2 min;
    Vector2 max;

    static constexpr NavRect FromCentreSize(Vector2 centre, Vector2 size) {
        return {{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f},
                {centre.x + size.x * 0.5f, centre.y + size.y * 0.5f}};
    }
    // Rectangles that merely share an edge or a corner overlap.
    constexpr bool Overlaps(const NavRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr NavRect Expanded(float margin) const {
        return {{min.x - margin, min.y - margin}, {max.x + margin, max.y + margin}};
    }
    // The smallest rectangle holding both, including whatever gap lies between them.
    static constexpr NavRect Union(const NavRect& a, const NavRect& b) {
        return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
    }
    constexpr bool operator==(const NavRect&) const = default;
};

}  // namespace engine
