#pragma once

#include "engine/math/Vector3.h"

namespace engine {

// Unit rotation. Euler angles are in degrees, applied Z, then X, then Y (the usual 2D-engine
// order).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion identity() { return {}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    // Normalised linear interpolation along the shorter arc, t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b);

    // Euler angles in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
};

}  // namespace engine
