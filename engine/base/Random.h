#pragma once

#include <cstdint>

namespace engine {

// The game's one random source, seeded so that a run can be repeated exactly.
class Random {
  public:
    static void InitState(uint64_t seed);
    // [min, max) for integers, like the engine the content was designed for.
    static int Range(int minInclusive, int maxExclusive);
    // [min, max] for floats.
    static float Range(float minInclusive, float maxInclusive);
    // [0, 1]
    static float value();
    static uint64_t NextBits();
};

}  // namespace engine
