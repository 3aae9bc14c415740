/*
 * Walks the segment through the grid cell by cell, crossing whichever grid line comes next, and
 * gives up at the first cell the tag mask does not allow. Positions are held in node units, and
 * progress is a fraction of the segment, 0 at the start and 1 at the end. Nothing is kept between
 * calls.
 */
#include "engine/nav/GridLineOfSight.h"

#include <cmath>
#include <limits>

namespace engine {

bool GridLineOfSight::Clear(const GridGraph& graph, std::uint32_t tagMask, Vector2 from,
                            Vector2 to) {
    const double ns = graph.NodeSize();
    const double ax = (from.x - graph.OriginX()) / ns;
    const double ay = (from.y - graph.OriginY()) / ns;
    const double bx = (to.x - graph.OriginX()) / ns;
    const double by = (to.y - graph.OriginY()) / ns;
    const double w = graph.Width();
    const double d = graph.Depth();
    // Written as a negated conjunction so that NaN coordinates are refused too, before the casts
    // to int.
    if (!(ax >= 0 && ay >= 0 && bx >= 0 && by >= 0 && ax < w && ay < d && bx < w && by < d)) {
        return false;
    }
    // Cells outside the grid are the unwalkable border, so stepping one past the end is safe.
    auto passable = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= graph.Width() || y >= graph.Depth()) return false;
        return graph.IsTraversable(graph.Index(x, y), tagMask);
    };
    int x = int(ax);
    int y = int(ay);
    if (!passable(x, y)) return false;

    const double dx = bx - ax;
    const double dy = by - ay;
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double tDeltaX = dx != 0 ? 1.0 / std::fabs(dx) : kInf;
    const double tDeltaY = dy != 0 ? 1.0 / std::fabs(dy) : kInf;
    // Fraction at which the next vertical grid line is met: from x = 0.5 to 2 it is 0.5 / 1.5 =
    // 0.33, then 1 after adding tDeltaX = 0.67.
    double tMaxX = dx > 0 ? (x + 1 - ax) / dx : dx < 0 ? (ax - x) / -dx : kInf;
    double tMaxY = dy > 0 ? (y + 1 - ay) / dy : dy < 0 ? (ay - y) / -dy : kInf;
    // Crossings closer than this (in segment parameter) count as passing through the corner.
    constexpr double kCorner = 1e-9;
    // The slack keeps a segment that ends on a grid line, as at x = 2 above, entering the cell
    // beyond it.
    constexpr double kEnd = 1.0 + 1e-9;

    // With no movement both values are infinite and the loop is skipped.
    while (std::min(tMaxX, tMaxY) <= kEnd) {
        if (std::fabs(tMaxX - tMaxY) <= kCorner) {
            if (!passable(x + sx, y) || !passable(x, y + sy)) return false;
            x += sx;
            y += sy;
            tMaxX += tDeltaX;
            tMaxY += tDeltaY;
        } else if (tMaxX < tMaxY) {
            x += sx;
            tMaxX += tDeltaX;
        } else {
            y += sy;
            tMaxY += tDeltaY;
        }
        if (!passable(x, y)) return false;
    }
    return true;
}

}  // namespace engine
