/*
 * Answers area queries by testing stored obstacles in list order; tag areas pass whatever their
 * layer, while blockers need their mask bit set.
 */
#include "engine/nav/NavObstacleList.h"

namespace engine {

void NavObstacleList::CollectObstacles(const NavRect& area, std::uint32_t layerMask,
                                       std::vector<NavObstacle>& out) const {
    for (const NavObstacle& o : obstacles_) {
        if (!o.appliesTag && ((layerMask >> (o.layer & 31)) & 1u) == 0) continue;
        if (o.Bounds().Overlaps(area)) out.push_back(o);
    }
}

}  // namespace engine
