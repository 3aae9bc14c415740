/*
 * Does the screen geometry of draw commands: clips rectangles, fits a command to a quad and turns
 * its placement back into corners.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that do not overlap clamp to zero size, so empty() is true.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void DrawCommand::PlaceOnQuad(const Vector2 c[4]) {
    Vector2 ex = c[3] - c[0];
    Vector2 ey = c[1] - c[0];
    // Negative for a mirrored quad. Corners 0 (10,0), 1 (10,5) and 3 (0,0) give -50, so the axis
    // becomes (10,0), the angle stays 0 and flipX toggles.
    float cross = ex.x * ey.y - ex.y * ey.x;
    bool mirrored = cross < 0.0f;
    Vector2 axis = mirrored ? -ex : ex;
    size = {ex.magnitude(), ey.magnitude()};
    angle = std::atan2(axis.y, axis.x) * Mathf::Rad2Deg;
    center = (c[0] + c[2]) * 0.5f;
    if (mirrored) flipX = !flipX;
}

void DrawCommand::Corners(Vector2 out[4]) const {
    float rad = angle * Mathf::Deg2Rad;
    Vector2 u{std::cos(rad) * size.x * 0.5f, std::sin(rad) * size.x * 0.5f};
    Vector2 v{-std::sin(rad) * size.y * 0.5f, std::cos(rad) * size.y * 0.5f};
    out[0] = center - u - v;
    out[1] = center - u + v;
    out[2] = center + u + v;
    out[3] = center + u - v;
}

}  // namespace engine
