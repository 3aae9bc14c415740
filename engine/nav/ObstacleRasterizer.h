#pragma once

#include <span>

#include "engine/nav/GridCellRange.h"
#include "engine/nav/NavObstacle.h"

namespace engine {

class GridGraph;

// Writes obstacles onto the cells of a node range. Each obstacle visits only the nodes inside
// its bounds grown by the node radius r, and blocks a node when the distance from the node's
// centre to the shape is below r (Circle collision), or when the centre lies inside the shape or
// on its edge (Point collision). Touching at exactly r does not block, so a box aligned with the
// grid blocks the nodes it covers and none beside it. Tag areas then give their tag to the nodes
// whose centres lie inside their bounds; later areas win.
class ObstacleRasterizer {
  public:
    // Resets the range to walkable with tag 0, then applies `obstacles` (blockers filtered by the
    // graph's layer mask).
    static void Rasterize(GridGraph& graph, const GridCellRange& range,
                          std::span<const NavObstacle> obstacles);

    // Whether a blocker covers the node centred at (x, y) for node radius r.
    static bool Blocks(const NavObstacle& obstacle, double x, double y, double r);
};

}  // namespace engine
