#pragma once

#include <istream>
#include <string>
#include <vector>

namespace engine {

// One query of a Moving AI scenario file ("version 1", then bucket, map, map width, map height,
// start x, start y, goal x, goal y, optimal length per line).
struct MovingAiScenario {
    int bucket = 0;
    std::string map;
    int mapWidth = 0;
    int mapHeight = 0;
    int startX = 0;
    int startY = 0;
    int goalX = 0;
    int goalY = 0;
    double optimalLength = 0;
    int lengthDecimals = 0;  // digits after the point as written
    int line = 0;            // where it stood in its file

    // How far a found length may differ: 1e-4 of the length, but never less than the rounding of
    // the written value (some files keep two decimals, which is coarser than 1e-4 on short paths).
    double Tolerance() const;

    // Errors throw std::runtime_error naming the file and line.
    static std::vector<MovingAiScenario> LoadAll(const std::string& path);
    static std::vector<MovingAiScenario> ParseAll(std::istream& in, const std::string& name);
};

}  // namespace engine
