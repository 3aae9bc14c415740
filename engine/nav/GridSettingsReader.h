#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/nav/GridGraphSettings.h"

namespace engine {

// Reads the grid's scene settings:
//   "navigation": {"centre": [x, y], "width": n, "depth": n, "nodeSize": s,
//                  "obstacleLayerMask": m, "collision": "circle" | "point",
//                  "collisionDiameter": d, "cutCorners": b}
// Missing keys keep their defaults; each bad value is reported with its key and skipped.
class GridSettingsReader {
  public:
    static GridGraphSettings Read(const nlohmann::json& navigation,
                                  std::vector<std::string>& errors);
};

}  // namespace engine
