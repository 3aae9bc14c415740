#pragma once

namespace engine {

// Smooth, repeatable 2D gradient noise (improved Perlin noise with a fixed permutation), in 0..1
// with 0.5 at every whole-number point. The same input gives the same value on every run.
class PerlinNoise {
  public:
    static float At(float x, float y);
};

}  // namespace engine
