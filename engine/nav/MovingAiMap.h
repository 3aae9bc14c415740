#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/nav/GridGraph.h"

namespace engine {

// A grid map in the Moving AI benchmark format: a header ("type octile", "height H", "width W",
// "map") and H rows of W characters; '.', 'G' and 'S' are passable, '@', 'O', 'T' and 'W' are not.
// Errors throw std::runtime_error naming the file, line and column. Load reads only a regular file
// of at most kMaxContentFileBytes; Parse allocates no more cells than the rows it has read.
class MovingAiMap {
  public:
    static MovingAiMap Load(const std::string& path);
    static MovingAiMap Parse(std::istream& in, const std::string& name);

    int width() const { return width_; }
    int height() const { return height_; }
    bool Passable(int x, int y) const {
        return passable_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] != 0;
    }

    // Node (x, y) is column x of row y; node size 1 with the grid's corner at the origin, so a
    // node's centre is (x + 0.5, y + 0.5).
    GridGraph ToGraph(bool cutCorners = false) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> passable_;
};

}  // namespace engine
