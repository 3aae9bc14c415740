#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Connected-area labelling of a padded grid. Either corner rule lets a diagonal step only where an
// orthogonal neighbour is walkable too, so 8-connected areas are exactly the 4-connected ones.
// Works on horizontal runs of walkable cells (union-find over runs), not on single cells.
class AreaLabeler {
  public:
    // Writes area ids 1..n (numbered by first node in row-major order) for walkable cells and 0
    // elsewhere, border included. Returns n.
    int Label(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth, int stride,
              std::uint8_t walkableBit);

  private:
    struct Run {
        std::int32_t x0;
        std::int32_t x1;  // inclusive
        std::uint32_t label;
    };
    std::uint32_t Find(std::uint32_t a);
    void Join(std::uint32_t a, std::uint32_t b);

    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowBegin_;
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> ids_;
};

}  // namespace engine
