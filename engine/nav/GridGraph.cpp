/*
 * Keeps a padded grid of walkable, tagged nodes and answers position and connectivity queries on
 * it. Scans and box updates both end in Rasterize, which re-evaluates a range of nodes and then
 * brings the area ids up to date. Direct edits change cells only, so the ids are stale until the
 * next labelling; a flag remembers such edits and makes the next Rasterize relabel everything.
 */
#include "engine/nav/GridGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/nav/ObstacleRasterizer.h"

namespace engine {
namespace {

// Clamped conversion of a node coordinate computed in double.
int ClampToInt(double v, int lo, int hi) {
    // Limits are tested before the cast, because converting a double that does not fit an int is
    // undefined behaviour.
    if (!(v >= lo)) return lo;  // also NaN
    if (v > hi) return hi;
    return int(v);
}

}  // namespace

GridGraph::GridGraph(const GridGraphSettings& settings) : settings_(settings) {
    if (settings.width < 1 || settings.depth < 1) {
        throw std::invalid_argument("grid graph: width and depth must be at least 1 (got " +
                                    std::to_string(settings.width) + " x " +
                                    std::to_string(settings.depth) + ")");
    }
    // Multiplied in 64 bits, since the int product could overflow before it is compared.
    if (std::int64_t(settings.width) * settings.depth > kMaxNodes) {
        throw std::invalid_argument("grid graph: more than " + std::to_string(kMaxNodes) +
                                    " nodes");
    }
    // The negated comparison also rejects NaN.
    if (!(settings.nodeSize > 0) || !std::isfinite(settings.nodeSize)) {
        throw std::invalid_argument("grid graph: node size must be positive");
    }
    // The origin is the grid's minimum corner, not a node centre: width 4, node size 1 and centre
    // 0 give -2, with the first column centred at -1.5.
    originX_ = double(settings.centre.x) - 0.5 * settings.width * double(settings.nodeSize);
    originY_ = double(settings.centre.y) - 0.5 * settings.depth * double(settings.nodeSize);
    const std::size_t padded = std::size_t(settings.width + 2) * std::size_t(settings.depth + 2);
    cells_.assign(padded, 0);
    areas_.assign(padded, 0);
    // Only the inner nodes become walkable; the border keeps its 0 and so stops the search at the
    // edges.
    for (int y = 0; y < settings.depth; ++y) {
        std::fill_n(cells_.begin() + Padded(0, y), settings.width, kWalkableBit);
    }
    RecomputeAreas();
}

NavRect GridGraph::Bounds() const {
    const double ns = settings_.nodeSize;
    return {{float(originX_), float(originY_)},
            {float(originX_ + settings_.width * ns), float(originY_ + settings_.depth * ns)}};
}

float GridGraph::CollisionRadius() const {
    if (settings_.collision == NodeCollision::Point) return 0.0f;
    // The diameter counts in node sizes: 1 with a node size of 2 gives a radius of 1. A negative
    // diameter gives 0.
    return std::max(0.0f, 0.5f * settings_.collisionDiameter * settings_.nodeSize);
}

Vector2 GridGraph::NodePosition(NodeIndex n) const {
    return {float(ColumnCentre(NodeX(n))), float(RowCentre(NodeY(n)))};
}

NodeIndex GridGraph::CellAt(Vector2 p) const {
    const double ns = settings_.nodeSize;
    // Floor rather than truncation gives the cell index: with origin 0 and node size 2, x = 5
    // falls in column 2. Points outside the grid land on the nearest edge column.
    const int x = ClampToInt(std::floor((p.x - originX_) / ns), 0, settings_.width - 1);
    const int y = ClampToInt(std::floor((p.y - originY_) / ns), 0, settings_.depth - 1);
    return Index(x, y);
}

// Searches square rings growing outwards from the clamped cell. The first hit does not end the
// search, because a corner of one ring can be farther away than a side of the next.
NodeIndex GridGraph::NearestWalkable(Vector2 p, std::uint32_t tagMask) const {
    const NodeIndex start = CellAt(p);
    if (IsTraversable(start, tagMask)) return start;
    const int cx = NodeX(start);
    const int cy = NodeY(start);
    const double ns = settings_.nodeSize;
    // How far p lies outside its (clamped) cell; ring k is at least (k - 0.5) cells minus that.
    const double cellMinX = originX_ + cx * ns;
    const double cellMinY = originY_ + cy * ns;
    const double outside = std::max(
        {0.0, cellMinX - p.x, p.x - (cellMinX + ns), cellMinY - p.y, p.y - (cellMinY + ns)});

    NodeIndex best = kNoNode;
    double bestD2 = std::numeric_limits<double>::infinity();
    auto consider = [&](int x, int y) {
        if (!InGrid(x, y)) return;
        const NodeIndex n = Index(x, y);
        if (!IsTraversable(n, tagMask)) return;
        const double dx = ColumnCentre(x) - p.x;
        const double dy = RowCentre(y) - p.y;
        const double d2 = dx * dx + dy * dy;
        // Rings do not visit nodes in index order, so ties need the explicit index test.
        if (d2 < bestD2 || (d2 == bestD2 && n < best)) {
            bestD2 = d2;
            best = n;
        }
    };
    const int maxRing = std::max(settings_.width, settings_.depth);
    for (int k = 1; k <= maxRing; ++k) {
        if (best != kNoNode) {
            // With node size 1 and p inside its cell, nothing in ring 3 is closer than 2.5, so a
            // best distance of 2.4 ends the search. A negative bound proves nothing, and squaring
            // it would hide that.
            const double lower = (k - 0.5) * ns - outside;
            if (lower > 0 && lower * lower > bestD2) break;
        }
        // Here all four sides of the ring lie off the grid, and so does every larger ring.
        if (cx - k < 0 && cy - k < 0 && cx + k >= settings_.width && cy + k >= settings_.depth) {
            break;
        }
        for (int x = cx - k; x <= cx + k; ++x) {
            consider(x, cy - k);
            consider(x, cy + k);
        }
        // The corners were already covered by the two rows above.
        for (int y = cy - k + 1; y <= cy + k - 1; ++y) {
            consider(cx - k, y);
            consider(cx + k, y);
        }
    }
    return best;
}

// Unwalkable nodes share area 0, so equal ids alone are not enough. Tags play no part in the
// areas: a search with a restrictive mask can still fail after this returns true.
bool GridGraph::IsPathPossible(NodeIndex a, NodeIndex b) const {
    if (a < 0 || b < 0 || a >= NodeCount() || b >= NodeCount()) return false;
    const std::uint32_t area = Area(a);
    return area != 0 && area == Area(b);
}

// Coordinates are not checked and must be inside the grid. Only the low five bits of the tag are
// kept, so 33 is stored as 1.
void GridGraph::SetNode(int x, int y, bool walkable, std::uint8_t tag) {
    cells_[Padded(x, y)] = std::uint8_t((walkable ? kWalkableBit : 0) | (tag & kTagBits));
    cellsEdited_ = true;
    ++version_;
}

void GridGraph::RecomputeAreas() {
    areaCount_ = labeler_.Label(cells_.data(), areas_.data(), settings_.width, settings_.depth,
                                Stride(), kWalkableBit);
    cellsEdited_ = false;
    ++version_;
}

GridCellRange GridGraph::NodesWithCentreIn(const NavRect& rect) const {
    const double ns = settings_.nodeSize;
    // Centre of node i is origin + (i + 0.5) * ns.
    const double lx = std::ceil((rect.min.x - originX_) / ns - 0.5);
    const double hx = std::floor((rect.max.x - originX_) / ns - 0.5);
    const double ly = std::ceil((rect.min.y - originY_) / ns - 0.5);
    const double hy = std::floor((rect.max.y - originY_) / ns - 0.5);
    // Ranges wholly off the grid must be dropped before clamping, which would otherwise pull them
    // onto an edge row or column. The negated tests also drop NaN.
    if (!(lx <= hx) || !(ly <= hy) || hx < 0 || hy < 0 || lx > settings_.width - 1 ||
        ly > settings_.depth - 1) {
        return {};
    }
    return {ClampToInt(lx, 0, settings_.width - 1), ClampToInt(ly, 0, settings_.depth - 1),
            ClampToInt(hx, 0, settings_.width - 1), ClampToInt(hy, 0, settings_.depth - 1)};
}

GridCellRange GridGraph::NodesTouching(const NavRect& box) const {
    return NodesWithCentreIn(box.Expanded(CollisionRadius()));
}

void GridGraph::Rasterize(const GridCellRange& range, std::span<const NavObstacle> obstacles) {
    // Read first, so that cell writes made while rasterizing are not mistaken for earlier direct
    // edits.
    const bool editedElsewhere = cellsEdited_;
    ObstacleRasterizer::Rasterize(*this, range, obstacles);
    // Earlier edits may lie in rows outside the range, which Relabel would not read again.
    if (editedElsewhere) {
        RecomputeAreas();
        return;
    }
    // Only the rows of the range changed since the last labelling.
    areaCount_ = labeler_.Relabel(cells_.data(), areas_.data(), settings_.width, settings_.depth,
                                  Stride(), kWalkableBit, range.y0, range.y1);
    cellsEdited_ = false;
    ++version_;
}

void GridGraph::Scan(std::span<const NavObstacle> obstacles) {
    Rasterize({0, 0, settings_.width - 1, settings_.depth - 1}, obstacles);
}

void GridGraph::Scan(const ObstacleSource& source) {
    collected_.clear();
    // Discs of edge nodes can reach past the grid bounds, so the query grows by their radius plus
    // a little slack for rounding.
    source.CollectObstacles(Bounds().Expanded(CollisionRadius() + 1e-4f * settings_.nodeSize),
                            settings_.obstacleLayerMask, collected_);
    Scan(collected_);
}

void GridGraph::UpdateBox(const NavRect& box, std::span<const NavObstacle> obstacles) {
    const GridCellRange range = NodesTouching(box);
    // An update that touches no node leaves the cells, ids and version as they were.
    if (range.Empty()) return;
    Rasterize(range, obstacles);
}

void GridGraph::UpdateBox(const NavRect& box, const ObstacleSource& source) {
    const GridCellRange range = NodesTouching(box);
    if (range.Empty()) return;
    const float r = CollisionRadius();
    // The query is built from the affected node centres, not from the box: each node is evaluated
    // afresh and needs every obstacle its own disc reaches, even beyond the box.
    const NavRect centres{{float(ColumnCentre(range.x0)), float(RowCentre(range.y0))},
                          {float(ColumnCentre(range.x1)), float(RowCentre(range.y1))}};
    collected_.clear();
    // A little slack so rounding of float bounds never drops an obstacle that touches a node.
    source.CollectObstacles(centres.Expanded(r + 1e-4f * settings_.nodeSize),
                            settings_.obstacleLayerMask, collected_);
    Rasterize(range, collected_);
}

double GridGraph::BytesPerNode() const {
    // The border weighs most on small grids: a 1 x 1 grid holds 9 padded cells of 5 bytes, so 45
    // bytes per node.
    const double bytes = double(cells_.size()) * sizeof(std::uint8_t) +
                         double(areas_.size()) * sizeof(std::uint32_t);
    return bytes / NodeCount();
}

}  // namespace engine
