/*
 * Builds plain obstacle records for boxes, circles and tag areas, and computes the upright
 * rectangle that encloses a shape. That rectangle lets callers discard distant obstacles before
 * any exact test.
 */
#include "engine/nav/NavObstacle.h"

#include <cmath>
#include <numbers>

namespace engine {

NavObstacle NavObstacle::Box(Vector2 centre, Vector2 size, float rotationDegrees, int layer) {
    NavObstacle o;
    o.shape = NavShape::Box;
    o.centre = centre;
    o.size = size;
    o.rotationDegrees = rotationDegrees;
    o.layer = layer;
    return o;
}

NavObstacle NavObstacle::Circle(Vector2 centre, float radius, int layer) {
    NavObstacle o;
    o.shape = NavShape::Circle;
    o.centre = centre;
    o.radius = radius;
    o.layer = layer;
    return o;
}

NavObstacle NavObstacle::TagArea(Vector2 centre, Vector2 size, std::uint8_t tag) {
    // Rotation and layer stay 0, so the bounds of a tag area match its box.
    NavObstacle o = Box(centre, size);
    o.appliesTag = true;
    o.tag = tag;
    return o;
}

NavRect NavObstacle::Bounds() const {
    if (shape == NavShape::Circle) {
        return NavRect::FromCentreSize(centre, {radius * 2.0f, radius * 2.0f});
    }
    const double a = double(rotationDegrees) * std::numbers::pi / 180.0;
    const double c = std::fabs(std::cos(a));
    const double s = std::fabs(std::sin(a));
    const double hx = 0.5 * size.x;
    const double hy = 0.5 * size.y;
    // Half extents of the rotated box: size 4 x 2 turned by 90 degrees has hx = 2 and hy = 1,
    // giving ex = 1 and ey = 2.
    const float ex = float(c * hx + s * hy);
    const float ey = float(s * hx + c * hy);
    return {{centre.x - ex, centre.y - ey}, {centre.x + ex, centre.y + ey}};
}

}  // namespace engine
