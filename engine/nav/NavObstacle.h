#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/nav/NavRect.h"

namespace engine {

enum class NavShape : std::uint8_t { Box, Circle };

// One collider shape as the grid sees it: plain data, filled by whoever owns the colliders.
// A blocker makes the nodes it covers unwalkable. A tag area (`appliesTag`) blocks nothing; it
// gives `tag` to every node whose centre lies inside its bounds.
struct NavObstacle {
    NavShape shape = NavShape::Box;
    Vector2 centre;
    Vector2 size;               // box: full width and height
    float rotationDegrees = 0;  // box: counter-clockwise about its centre
    float radius = 0;           // circle
    int layer = 0;              // 0..31
    bool appliesTag = false;
    std::uint8_t tag = 0;  // 0..31

    static NavObstacle Box(Vector2 centre, Vector2 size, float rotationDegrees = 0, int layer = 0);
    static NavObstacle Circle(Vector2 centre, float radius, int layer = 0);
    static NavObstacle TagArea(Vector2 centre, Vector2 size, std::uint8_t tag);

    // World-space axis-aligned bounds of the shape.
    NavRect Bounds() const;
};

}  // namespace engine
