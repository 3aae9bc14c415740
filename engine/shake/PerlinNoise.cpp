#include "engine/shake/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A fixed shuffle of 0..255, repeated once so lookups never wrap.
const std::array<uint8_t, 512>& permutation() {
    static const std::array<uint8_t, 512> p = [] {
        std::array<uint8_t, 256> base{};
        for (int i = 0; i < 256; ++i) base[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
        // Fisher-Yates with a small fixed linear congruential sequence: the table is the same
        // everywhere without shipping it.
        uint32_t state = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            state = state * 1664525u + 1013904223u;
            int j = static_cast<int>((state >> 8) % static_cast<uint32_t>(i + 1));
            std::swap(base[static_cast<size_t>(i)], base[static_cast<size_t>(j)]);
        }
        std::array<uint8_t, 512> out{};
        for (int i = 0; i < 512; ++i)
            out[static_cast<size_t>(i)] = base[static_cast<size_t>(i & 255)];
        return out;
    }();
    return p;
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Dot product of the offset with one of eight gradient directions.
float grad(uint8_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise::At(float x, float y) {
    const auto& p = permutation();
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255;
    const int yi = static_cast<int>(fy) & 255;
    const float dx = x - fx;
    const float dy = y - fy;
    const float u = fade(dx);
    const float v = fade(dy);
    auto at = [&](int a, int b) {
        const int i = p[static_cast<size_t>(a)] + b;
        return p[static_cast<size_t>(i)];
    };
    const float n00 = grad(at(xi, yi), dx, dy);
    const float n10 = grad(at(xi + 1, yi), dx - 1.0f, dy);
    const float n01 = grad(at(xi, yi + 1), dx, dy - 1.0f);
    const float n11 = grad(at(xi + 1, yi + 1), dx - 1.0f, dy - 1.0f);
    const float n = lerp(lerp(n00, n10, u), lerp(n01, n11, u), v);
    // The 2D range of this gradient set is about -1..1.
    float out = 0.5f + 0.5f * n;
    return out < 0.0f ? 0.0f : (out > 1.0f ? 1.0f : out);
}

}  // namespace engine
