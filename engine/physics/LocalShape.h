#pragma once

#include "engine/math/Vector2.h"

namespace engine {

enum class ShapeKind { Box, Circle };

// A collider's shape in its own object's space, before the transform.
struct LocalShape {
    ShapeKind kind = ShapeKind::Box;
    Vector2 offset;
    Vector2 size{1, 1};   // box
    float radius = 0.5f;  // circle

    bool operator==(const LocalShape&) const = default;
};

}  // namespace engine
