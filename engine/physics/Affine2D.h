#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class Transform;

// An object's transform as the 2D physics sees it: the projection onto the x/y plane of its
// world rotation and scale (columns `ex`, `ey` are where the local x and y unit vectors land)
// plus its world position. `z` is kept for depth ordering only.
struct Affine2D {
    Vector2 origin;
    Vector2 ex{1, 0};
    Vector2 ey{0, 1};
    float z = 0.0f;

    static Affine2D Of(const Transform& t);

    Vector2 Apply(Vector2 local) const { return origin + ex * local.x + ey * local.y; }
    // Negative when the transform mirrors.
    float Determinant() const { return ex.x * ey.y - ex.y * ey.x; }
    // Angle of the local x axis in radians (of the y axis, less a quarter turn, when x is flat).
    float Angle() const;

    bool operator==(const Affine2D&) const = default;
};

}  // namespace engine
