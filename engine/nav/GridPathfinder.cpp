/*
 * Turns two world points into a walkable polyline: each point is snapped to a traversable node,
 * the pair is checked for reachability, A* searches between them, and the node centres become way
 * points that may then be smoothed. Failures are reported through the error fields of the result,
 * which is cleared first so that it can be reused. The search object and the raw point buffer are
 * members, so queries on one instance must not overlap.
 */
#include "engine/nav/GridPathfinder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nav/PathSmoother.h"

namespace engine {
namespace {

// Keeps an exact end point just inside its node so segments never graze a neighbour.
Vector2 HoldInNode(const GridGraph& graph, NodeIndex node, Vector2 p) {
    const double ns = graph.NodeSize();
    // With node size 1 and node column 3, an x of 7.2 becomes 3.999, so a point whose nearest
    // walkable node is not the one it lies in is pulled over to that node.
    const double inset = 1e-3 * ns;
    const double x0 = graph.OriginX() + graph.NodeX(node) * ns;
    const double y0 = graph.OriginY() + graph.NodeY(node) * ns;
    return {float(std::clamp(double(p.x), x0 + inset, x0 + ns - inset)),
            float(std::clamp(double(p.y), y0 + inset, y0 + ns - inset))};
}

}  // namespace

bool GridPathfinder::FindNodePath(const GridGraph& graph, NodeIndex from, NodeIndex to,
                                  std::uint32_t tagMask, std::vector<NodeIndex>& out) {
    out.clear();
    if (!graph.IsPathPossible(from, to)) return false;
    return astar_.Search(graph, from, to, tagMask, out);
}

void GridPathfinder::FindPath(const GridGraph& graph, const GridPathRequest& request,
                              GridPath& out) {
    out.Clear();
    const NodeIndex from = graph.NearestWalkable(request.start, request.tagMask);
    const NodeIndex to = graph.NearestWalkable(request.end, request.tagMask);
    if (from == kNoNode || to == kNoNode) {
        out.error = true;
        out.errorMessage = "no traversable node on the grid";
        return;
    }
    if (!graph.IsPathPossible(from, to)) {
        out.error = true;
        out.errorMessage = "the end point is not reachable from the start point";
        return;
    }
    const bool found = astar_.Search(graph, from, to, request.tagMask, out.nodes);
    // Read before the failure test so that a failed search also reports its cost.
    out.expansions = astar_.LastExpansions();
    if (!found) {
        out.error = true;
        out.errorMessage = "no path over the allowed tags";
        return;
    }

    raw_.clear();
    raw_.push_back(HoldInNode(graph, from, request.start));
    // The end nodes are left out because the held exact points stand in for them. Writing i + 1
    // avoids the unsigned wrap of size() - 1 on an empty list.
    for (std::size_t i = 1; i + 1 < out.nodes.size(); ++i) {
        raw_.push_back(graph.NodePosition(out.nodes[i]));
    }
    raw_.push_back(HoldInNode(graph, to, request.end));
    if (request.smooth) {
        PathSmoother::Smooth(graph, request.tagMask, raw_, out.wayPoints);
    } else {
        out.wayPoints = raw_;
    }
    out.length = PolylineLength(out.wayPoints);
}

double GridPathfinder::NodePathLength(const GridGraph& graph, const std::vector<NodeIndex>& nodes) {
    std::size_t straight = 0;
    std::size_t diagonal = 0;
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        // Assumes consecutive nodes are neighbours, as a longer jump would still count as one
        // step. Two straight steps and one diagonal at node size 2 give (2 + 1.414) * 2 = 6.83.
        const bool dx = graph.NodeX(nodes[i]) != graph.NodeX(nodes[i - 1]);
        const bool dy = graph.NodeY(nodes[i]) != graph.NodeY(nodes[i - 1]);
        if (dx && dy) {
            ++diagonal;
        } else {
            ++straight;
        }
    }
    return (double(straight) + double(diagonal) * std::numbers::sqrt2) * graph.NodeSize();
}

double GridPathfinder::PolylineLength(const std::vector<Vector2>& points) {
    double total = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double dx = double(points[i].x) - points[i - 1].x;
        const double dy = double(points[i].y) - points[i - 1].y;
        total += std::sqrt(dx * dx + dy * dy);
    }
    return total;
}

}  // namespace engine
