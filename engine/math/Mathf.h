/*
 * Small float helpers for angle conversion, interpolation and stepping towards a value.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Mathf {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on the target instead of overshooting: from 3 to 5 with maxDelta 1.5 gives
    // 4.5, then 5. maxDelta is expected to be non-negative.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine::Mathf
