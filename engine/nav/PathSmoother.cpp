/*
 * Thins out a path in a single forward pass, keeping its first and last points.
 */
#include "engine/nav/PathSmoother.h"

#include "engine/nav/GridLineOfSight.h"

namespace engine {

void PathSmoother::Smooth(const GridGraph& graph, std::uint32_t tagMask,
                          const std::vector<Vector2>& points, std::vector<Vector2>& out) {
    out.clear();
    if (points.size() <= 2) {
        out = points;
        return;
    }
    std::size_t anchor = 0;
    out.push_back(points[0]);
    std::size_t i = 1;
    while (i + 1 < points.size()) {
        if (GridLineOfSight::Clear(graph, tagMask, points[anchor], points[i + 1])) {
            ++i;
            continue;
        }
        // The next point is hidden from the anchor, so this one stays and becomes the anchor. With
        // A B C D and only A to D blocked, the result is A C D.
        out.push_back(points[i]);
        anchor = i;
        ++i;
    }
    out.push_back(points.back());
}

}  // namespace engine
