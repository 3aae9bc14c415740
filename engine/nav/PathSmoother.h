#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/nav/GridGraph.h"

namespace engine {

// String pulling: from each kept point, skip ahead to the farthest later point still in clear
// line of sight (GridLineOfSight). Consecutive input points are always kept connected, so the
// result never leaves the corridor of the input path.
class PathSmoother {
  public:
    static void Smooth(const GridGraph& graph, std::uint32_t tagMask,
                       const std::vector<Vector2>& points, std::vector<Vector2>& out);
};

}  // namespace engine
