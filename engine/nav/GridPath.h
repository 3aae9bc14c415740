#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/nav/GridGraph.h"

namespace engine {

// One point-to-point query of the grid.
struct GridPathRequest {
    Vector2 start;
    Vector2 end;
    std::uint32_t tagMask = kAllTags;
    bool smooth = true;
};

// The outcome of a query: on success the nodes searched through and the way points to walk (the
// exact start and end points, held just inside their nodes, with node centres between).
struct GridPath {
    bool error = false;
    std::string errorMessage;
    std::vector<NodeIndex> nodes;
    std::vector<Vector2> wayPoints;
    double length = 0;  // of the way points, world units
    std::uint32_t expansions = 0;

    void Clear() {
        error = false;
        errorMessage.clear();
        nodes.clear();
        wayPoints.clear();
        length = 0;
        expansions = 0;
    }
};

}  // namespace engine
