#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavRect.h"

namespace engine {

// Where the grid gets its obstacles from (the physics colliders in the game, a list in tools).
class ObstacleSource {
  public:
    virtual ~ObstacleSource() = default;

    // Appends, in a fixed order, every blocker on a layer of `layerMask` and every tag area whose
    // bounds overlap `area`. Later tag areas win where they overlap.
    virtual void CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                                  std::vector<NavObstacle>& out) const = 0;
};

}  // namespace engine
