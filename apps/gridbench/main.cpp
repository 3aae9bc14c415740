// gridbench MAP SCEN [--corner-cutting]
// Runs every scenario of a Moving AI map through the grid search and prints one summary line.
// A length counts as a mismatch beyond 1e-4 of it, or beyond the rounding of the written value.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "engine/nav/GridPathfinder.h"
#include "engine/nav/MovingAiMap.h"
#include "engine/nav/MovingAiScenario.h"

namespace {

// Status 2 is kept for a wrong command line; a scenario of the wrong size or an exception ends
// with 1.
int Usage() {
    std::fprintf(stderr, "usage: gridbench MAP SCEN [--corner-cutting]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> positional;
    bool cutCorners = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--corner-cutting") {
            cutCorners = true;
        } else if (arg.rfind("--", 0) == 0) {
            // Tested after the known flag, so a misspelled option stops the run instead of being
            // taken for a file name.
            std::fprintf(stderr, "gridbench: unknown option %s\n", arg.c_str());
            return Usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() != 2) return Usage();

    try {
        const engine::MovingAiMap map = engine::MovingAiMap::Load(positional[0]);
        const auto scenarios = engine::MovingAiScenario::LoadAll(positional[1]);
        // All scenarios are checked before the first search, because their coordinates become node
        // indices below, and those only fit a map of the same size.
        for (const auto& s : scenarios) {
            if (s.mapWidth != map.width() || s.mapHeight != map.height()) {
                std::fprintf(stderr, "%s:%d: scenario is for a %d x %d map, the map is %d x %d\n",
                             positional[1].c_str(), s.line, s.mapWidth, s.mapHeight, map.width(),
                             map.height());
                return 1;
            }
        }
        const engine::GridGraph graph = map.ToGraph(cutCorners);
        engine::GridPathfinder finder;
        std::vector<engine::NodeIndex> path;
        std::vector<double> micros;
        micros.reserve(scenarios.size());
        std::size_t mismatches = 0;
        double totalExpansions = 0;
        double totalNanos = 0;
        for (const auto& s : scenarios) {
            const auto a = graph.Index(s.startX, s.startY);
            const auto b = graph.Index(s.goalX, s.goalY);
            // Only the search lies between the two clock reads; measuring and comparing the path
            // comes after t1 and stays out of the time.
            const auto t0 = std::chrono::steady_clock::now();
            const bool found = finder.FindNodePath(graph, a, b, engine::kAllTags, path);
            const auto t1 = std::chrono::steady_clock::now();
            const double ns =
                double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count());
            micros.push_back(ns / 1000.0);
            totalNanos += ns;
            totalExpansions += finder.LastExpansions();
            // The -1 is never compared with the optimal length: the test below stops at !found, so
            // a search without a path counts as a mismatch.
            const double length =
                found ? engine::GridPathfinder::NodePathLength(graph, path) : -1.0;
            if (!found || std::fabs(length - s.optimalLength) > s.Tolerance()) ++mismatches;
        }
        const std::size_t n = micros.size();
        double mean = 0;
        double p99 = 0;
        if (n > 0) {
            mean = totalNanos / 1000.0 / double(n);
            std::vector<double> sorted = micros;
            std::sort(sorted.begin(), sorted.end());
            // Nearest-rank percentile: the rank counts from 1, so one is taken off for the index.
            // With 250 samples 0.99 * 250 is 247.5, the rank 248 and the index 247. The
            // subtraction needs n > 0, which the enclosing test ensures, since an unsigned 0 - 1
            // would wrap.
            p99 = sorted[std::min(n - 1, std::size_t(std::ceil(0.99 * double(n))) - 1)];
        }
        // Mismatches show only in this line and leave the exit status at 0. Both ratios print 0
        // when their divisor is 0, as with an empty scenario list.
        std::printf(
            "scenarios %zu  mismatches %zu  mean %.2f us  p99 %.2f us  mean expansions %.1f  "
            "%.1f ns/expansion\n",
            n, mismatches, mean, p99, n ? totalExpansions / double(n) : 0.0,
            totalExpansions > 0 ? totalNanos / totalExpansions : 0.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gridbench: %s\n", e.what());
        return 1;
    }
}
