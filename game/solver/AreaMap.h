#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {
class PathfindingService;
class SceneObject;
}  // namespace engine

namespace game {

// The walkable areas of one world, as the game's own grid scan labels them with every obstacle
// in place, and which of them an obstacle keeps apart: each obstacle is switched off in turn and
// the grid scanned again.
class AreaMap {
  public:
    explicit AreaMap(engine::PathfindingService& nav) : nav_(nav) {}

    // Scans the grid as it stands now (only the world's root active).
    void ScanWorld();
    int AreaCount() const { return areaCount_; }
    // The area (0-based) of the walkable node nearest to `p`; -1 when there is none.
    int AreaAt(engine::Vector3 p) const;
    // The pairs of areas (0-based) that meet once `obstacle` is switched off.
    std::vector<std::pair<int, int>> JoinsWithout(engine::SceneObject& obstacle);

  private:
    engine::PathfindingService& nav_;
    std::vector<std::uint32_t> nodeArea_;       // per node, 0 unwalkable
    std::vector<std::int32_t> representative_;  // a node of each area
    int areaCount_ = 0;
};

}  // namespace game
