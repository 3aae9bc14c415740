/*
 * Rewrites a block of grid cells from a list of obstacles in three passes: reset to walkable,
 * clear the walkable bit under blockers, then write tags. The order matters, because the reset
 * wipes earlier results and the tag pass keeps the walkable bit the blockers left. Bounds narrow
 * each obstacle to a few candidate nodes, and for blockers an exact distance test on a prepared
 * shape decides. Areas are not recomputed here.
 */
#include "engine/nav/ObstacleRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/nav/GridGraph.h"

namespace engine {
namespace {

// Ranges include both ends, so disjoint inputs give a first index above the last and loops over
// the result do not run.
GridCellRange Intersect(const GridCellRange& a, const GridCellRange& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The shape in the frame where distance tests are cheap.
struct PreparedShape {
    bool circle = false;
    double cx = 0;
    double cy = 0;
    double cosA = 1;
    double sinA = 0;
    double hx = 0;
    double hy = 0;
    double radius = 0;

    explicit PreparedShape(const NavObstacle& o) {
        cx = o.centre.x;
        cy = o.centre.y;
        if (o.shape == NavShape::Circle) {
            circle = true;
            // The magnitude is used, so a negative radius acts like a positive one, as do negative
            // box sizes below.
            radius = std::fabs(double(o.radius));
            return;
        }
        const double a = double(o.rotationDegrees) * std::numbers::pi / 180.0;
        cosA = std::cos(a);
        sinA = std::sin(a);
        hx = 0.5 * std::fabs(double(o.size.x));
        hy = 0.5 * std::fabs(double(o.size.y));
    }

    // Squared distance from (x, y) to the shape (0 inside or on the edge).
    double SquaredDistance(double x, double y) const {
        const double dx = x - cx;
        const double dy = y - cy;
        if (circle) {
            const double d = std::sqrt(dx * dx + dy * dy) - radius;
            return d > 0 ? d * d : 0.0;
        }
        // Turns the offset back by the box's angle and folds it into one quadrant, leaving the
        // distance past each side. An unrotated box with hx = 2 and hy = 1 and an offset of (5, 5)
        // gives 3 and 4, so 25 squared.
        const double lx = std::fabs(dx * cosA + dy * sinA) - hx;
        const double ly = std::fabs(-dx * sinA + dy * cosA) - hy;
        const double qx = lx > 0 ? lx : 0.0;
        const double qy = ly > 0 ? ly : 0.0;
        return qx * qx + qy * qy;
    }

    bool Blocks(double x, double y, double r) const {
        const double d2 = SquaredDistance(x, y);
        // A zero radius needs its own test, since no squared distance is below 0 and even a centre
        // inside the shape would pass as free.
        return r > 0 ? d2 < r * r : d2 == 0.0;
    }
};

}  // namespace

bool ObstacleRasterizer::Blocks(const NavObstacle& obstacle, double x, double y, double r) {
    return PreparedShape(obstacle).Blocks(x, y, r);
}

void ObstacleRasterizer::Rasterize(GridGraph& graph, const GridCellRange& range,
                                   std::span<const NavObstacle> obstacles) {
    if (range.Empty()) return;
    std::uint8_t* cells = graph.MutableCells();
    const std::size_t stride = std::size_t(graph.Stride());
    for (int y = range.y0; y <= range.y1; ++y) {
        // Rows are reset one by one, because cells outside the range, border included, lie between
        // them in memory.
        std::uint8_t* row = cells + graph.Padded(range.x0, y);
        std::memset(row, GridGraph::kWalkableBit, std::size_t(range.x1 - range.x0) + 1);
    }

    const double r = graph.CollisionRadius();
    const std::uint32_t mask = graph.Settings().obstacleLayerMask;
    for (const NavObstacle& o : obstacles) {
        if (o.appliesTag) continue;
        if (((mask >> (o.layer & 31)) & 1u) == 0) continue;
        // Grown by the radius because a node can be blocked while its centre is still outside the
        // shape.
        const GridCellRange cover =
            Intersect(range, graph.NodesWithCentreIn(o.Bounds().Expanded(float(r))));
        if (cover.Empty()) continue;
        // Built once per obstacle so that the sine and cosine are not recomputed for each node.
        const PreparedShape shape(o);
        for (int y = cover.y0; y <= cover.y1; ++y) {
            const double cy = graph.RowCentre(y);
            // Skips the border row and the border column, so row[x] can be indexed by node column:
            // with stride 10, row 2 starts at 31.
            std::uint8_t* row = cells + std::size_t(y + 1) * stride + 1;
            for (int x = cover.x0; x <= cover.x1; ++x) {
                if (shape.Blocks(graph.ColumnCentre(x), cy, r)) {
                    row[x] &= std::uint8_t(~GridGraph::kWalkableBit);
                }
            }
        }
    }

    for (const NavObstacle& o : obstacles) {
        if (!o.appliesTag) continue;
        // Not grown by the radius, as only the node's centre counts for tags.
        const GridCellRange cover = Intersect(range, graph.NodesWithCentreIn(o.Bounds()));
        const std::uint8_t tag = o.tag & GridGraph::kTagBits;
        for (int y = cover.y0; y <= cover.y1; ++y) {
            std::uint8_t* row = cells + std::size_t(y + 1) * stride + 1;
            for (int x = cover.x0; x <= cover.x1; ++x) {
                // Replaces the previous tag rather than merging with it, so the last area in the
                // list decides.
                row[x] = std::uint8_t((row[x] & GridGraph::kWalkableBit) | tag);
            }
        }
    }
}

}  // namespace engine
