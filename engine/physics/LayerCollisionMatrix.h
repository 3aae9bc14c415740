#pragma once

#include <array>
#include <cstdint>

namespace engine {

// Which pairs of the 32 object layers interact (symmetric). Every pair does until told otherwise.
class LayerCollisionMatrix {
  public:
    void Ignore(int a, int b, bool ignore);
    bool Ignored(int a, int b) const;
    // Layers that `layer` interacts with, one bit per layer.
    std::uint32_t Mask(int layer) const;
    void Reset();
    // Bumped by every change, so the simulation knows to filter its contacts again.
    std::uint64_t version() const { return version_; }

  private:
    static bool Valid(int layer) { return layer >= 0 && layer < 32; }

    std::array<std::uint32_t, 32> ignored_{};
    std::uint64_t version_ = 0;
};

}  // namespace engine
