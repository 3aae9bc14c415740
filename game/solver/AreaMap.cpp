/*
 * Turns the grid's area labels, which start at 1, into 0-based areas and finds which of them merge
 * when an obstacle goes. ScanWorld takes the snapshot that AreaAt and JoinsWithout rely on, so it
 * has to run first.
 */
#include "game/solver/AreaMap.h"

#include <map>

#include "engine/nav/PathfindingService.h"
#include "engine/scene/SceneObject.h"

namespace game {

void AreaMap::ScanWorld() {
    nav_.Scan();
    const engine::GridGraph& g = nav_.graph();
    areaCount_ = g.AreaCount();
    nodeArea_.assign(static_cast<size_t>(g.NodeCount()), 0);
    representative_.assign(static_cast<size_t>(areaCount_), engine::kNoNode);
    for (engine::NodeIndex n = 0; n < g.NodeCount(); ++n) {
        const std::uint32_t a = g.IsWalkable(n) ? g.Area(n) : 0;
        nodeArea_[static_cast<size_t>(n)] = a;
        if (a > 0 && a <= static_cast<std::uint32_t>(areaCount_) &&
            representative_[a - 1] == engine::kNoNode)
            representative_[a - 1] = n;
    }
}

int AreaMap::AreaAt(engine::Vector3 p) const {
    const engine::GridGraph& g = nav_.graph();
    const engine::NodeIndex n = g.NearestWalkable(p.xy());
    if (n == engine::kNoNode) return -1;
    const std::uint32_t a = nodeArea_[static_cast<size_t>(n)];
    // Label 0 can turn up when the grid was rescanned after the snapshot, as JoinsWithout does.
    return a == 0 ? -1 : static_cast<int>(a) - 1;
}

std::vector<std::pair<int, int>> AreaMap::JoinsWithout(engine::SceneObject& obstacle) {
    std::vector<std::pair<int, int>> joins;
    // Returning here also keeps an obstacle that was already off from being switched on at the
    // end.
    if (!obstacle.activeSelf()) return joins;
    obstacle.SetActive(false);
    nav_.Scan();
    const engine::GridGraph& g = nav_.graph();
    std::map<std::uint32_t, int> firstOf;  // new area -> the first old area in it
    for (int a = 0; a < areaCount_; ++a) {
        const engine::NodeIndex n = representative_[static_cast<size_t>(a)];
        if (n == engine::kNoNode) continue;
        const auto [it, fresh] = firstOf.emplace(g.Area(n), a);
        // Each merged area is paired with the first one: if 0, 1 and 2 become one, the pairs are
        // 0-1 and 0-2, which is enough to connect all three.
        if (!fresh) joins.emplace_back(it->second, a);
    }
    obstacle.SetActive(true);
    return joins;
}

}  // namespace game
