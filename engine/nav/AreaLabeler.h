#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Connected-area labelling of a padded grid. Either corner rule lets a diagonal step only where an
// orthogonal neighbour is walkable too, so 8-connected areas are exactly the 4-connected ones.
// Works on horizontal runs of walkable cells (union-find over runs), not on single cells. The
// runs are kept between calls, so after a change confined to a few rows only those rows are read
// again and only the area ids that change are written.
class AreaLabeler {
  public:
    // Writes area ids 1..n (numbered by first node in row-major order) for walkable cells and 0
    // elsewhere, border included. Returns n.
    int Label(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth, int stride,
              std::uint8_t walkableBit);

    // Same result as Label, for cells that changed only in rows y0..y1 since the last Label or
    // Relabel of these same cells and areas. Falls back to Label when nothing was labelled yet
    // or the layout differs.
    int Relabel(const std::uint8_t* cells, std::uint32_t* areas, int width, int depth, int stride,
                std::uint8_t walkableBit, int y0, int y1);

  private:
    struct Run {
        std::int32_t x0;
        std::int32_t x1;     // inclusive
        std::uint32_t area;  // id written for it by the last labelling, 0 for a run just read
    };
    // Two runs of neighbouring rows whose column ranges overlap.
    struct Link {
        std::uint32_t up;
        std::uint32_t down;
    };
    void ReadRow(const std::uint8_t* cells, int y);
    // Links between rows y - 1 and y, in order of the lower run.
    void LinkRow(int y);
    // Unions the linked runs and numbers the sets into ids_; returns their count.
    int Connect();
    void WriteRow(std::uint32_t* areas, int y);

    int width_ = 0;
    int depth_ = 0;
    int stride_ = 0;
    std::uint8_t walkableBit_ = 0;
    bool labelled_ = false;
    int count_ = 0;
    // Runs in row-major order; a run's index is its union-find label.
    std::vector<Run> runs_;
    std::vector<std::uint32_t> rowBegin_;
    // Links of row y (to row y - 1) start at linkBegin_[y].
    std::vector<Link> links_;
    std::vector<std::uint32_t> linkBegin_;
    std::vector<Run> tailRuns_;
    std::vector<Link> tailLinks_;
    std::vector<std::uint64_t> mask_;  // walkable bits of the row being read
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint32_t> ids_;
};

}  // namespace engine
