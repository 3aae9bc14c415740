#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/nav/GridGraph.h"

namespace engine {

// Whether a straight segment stays on traversable nodes. Conservative: every node whose closed
// square the segment touches must be traversable, so a segment through a grid corner needs both
// nodes beside that corner (it never squeezes past a blocked corner). Both ends must be on the
// grid.
class GridLineOfSight {
  public:
    static bool Clear(const GridGraph& graph, std::uint32_t tagMask, Vector2 from, Vector2 to);
};

}  // namespace engine
