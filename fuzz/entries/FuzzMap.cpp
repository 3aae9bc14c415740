#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/nav/GridAStar.h"
#include "engine/nav/MovingAiMap.h"
#include "fuzz/entries/FuzzEntries.h"

namespace fuzz {

std::string FuzzMap(std::string_view data) {
    std::istringstream in{std::string(data)};
    std::optional<engine::MovingAiMap> map;
    try {
        map = engine::MovingAiMap::Parse(in, "fuzz.map");
    } catch (const std::runtime_error&) {
        return {};  // the parser's way of naming a broken file
    }
    const engine::GridGraph graph = map->ToGraph();
    // A search between the first and the last open cell crosses the whole map.
    engine::NodeIndex first = engine::kNoNode;
    engine::NodeIndex last = engine::kNoNode;
    for (int y = 0; y < map->height(); ++y) {
        for (int x = 0; x < map->width(); ++x) {
            if (!map->Passable(x, y)) continue;
            if (first == engine::kNoNode) first = graph.Index(x, y);
            last = graph.Index(x, y);
        }
    }
    if (first == engine::kNoNode) return {};
    engine::GridAStar search;
    std::vector<engine::NodeIndex> path;
    if (search.Search(graph, first, last, ~0u, path) &&
        (path.empty() || path.front() != first || path.back() != last))
        return "a path found does not run from the start to the goal";
    return {};
}

}  // namespace fuzz
