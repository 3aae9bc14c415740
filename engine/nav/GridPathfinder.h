#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/GridAStar.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/GridPath.h"

namespace engine {

// The whole query: nearest traversable nodes of both points, the constant-time area check (an
// unreachable end costs no search), A*, way points and smoothing. Keeps its buffers between
// queries; one instance per thread.
class GridPathfinder {
  public:
    void FindPath(const GridGraph& graph, const GridPathRequest& request, GridPath& out);

    // Node-to-node search; false without searching when the areas differ.
    bool FindNodePath(const GridGraph& graph, NodeIndex from, NodeIndex to, std::uint32_t tagMask,
                      std::vector<NodeIndex>& out);
    std::uint32_t LastExpansions() const { return astar_.LastExpansions(); }

    // Length of a node path in world units (1 per straight step, sqrt(2) per diagonal).
    static double NodePathLength(const GridGraph& graph, const std::vector<NodeIndex>& nodes);
    static double PolylineLength(const std::vector<Vector2>& points);

  private:
    GridAStar astar_;
    std::vector<Vector2> raw_;
};

}  // namespace engine
