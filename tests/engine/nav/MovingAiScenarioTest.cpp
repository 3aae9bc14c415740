/*
 * Checks the map and scenario parsers on small inline texts, then runs the pathfinder over bundled
 * maps and compares each checked path with its scenario's optimal length. A bundled map is loaded,
 * turned into one graph and shared read-only by up to four threads, which claim scenarios through
 * an atomic counter and collect mismatches under a mutex. The parser tests also pin the error
 * text, because a rejected file has to be traced to its name and line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/nav/GridPathfinder.h"
#include "engine/nav/MovingAiMap.h"
#include "engine/nav/MovingAiScenario.h"

namespace engine {
namespace {

const std::string kMaps = std::string(ORVIK_TEST_DATA_DIR) + "/gridmaps/";

#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
constexpr std::size_t kEvery = 25;  // sanitizer and unoptimised builds check a sample
#else
constexpr std::size_t kEvery = 1;
#endif

// The largest map checks one scenario in `stride`, spread over every length bucket; the
// benchmark (bench_nav) checks all of its scenarios.
struct BundledMap {
    const char* file;
    std::size_t stride = 1;
};

class BundledMapTest : public ::testing::TestWithParam<BundledMap> {};

// Every scenario's node path (before smoothing) has the published optimal length.
TEST_P(BundledMapTest, EveryScenarioFindsTheOptimalLength) {
    const std::string name = GetParam().file;
    // The two reductions multiply: a stride of 16 with a kEvery of 25 checks scenarios 0, 400, 800
    // and so on.
    const std::size_t every = kEvery * GetParam().stride;
    const MovingAiMap map = MovingAiMap::Load(kMaps + name);
    const auto scenarios = MovingAiScenario::LoadAll(kMaps + name + ".scen");
    // Without this, an empty scenario list would pass with nothing compared.
    ASSERT_FALSE(scenarios.empty());
    const GridGraph graph = map.ToGraph(false);

    std::vector<std::string> failures;
    std::mutex failuresMutex;
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // Finder and path belong to one worker, so the threads share no search state; the graph is
        // only read.
        GridPathfinder finder;
        std::vector<NodeIndex> path;
        for (;;) {
            // fetch_add returns the value before the addition, so no two workers get the same
            // scenario. Each worker's last claim lands past the end and makes it return.
            const std::size_t i = next.fetch_add(every);
            if (i >= scenarios.size()) return;
            const MovingAiScenario& s = scenarios[i];
            const bool found = finder.FindNodePath(graph, graph.Index(s.startX, s.startY),
                                                   graph.Index(s.goalX, s.goalY), kAllTags, path);
            const double length = found ? GridPathfinder::NodePathLength(graph, path) : -1;
            // The order matters: found is tested first, so front() and back() are not called on
            // the path of a failed search.
            bool ok = found && std::fabs(length - s.optimalLength) <= s.Tolerance() &&
                      path.front() == graph.Index(s.startX, s.startY) &&
                      path.back() == graph.Index(s.goalX, s.goalY);
            for (std::size_t k = 1; ok && k < path.size(); ++k) {
                const int dx = std::abs(graph.NodeX(path[k]) - graph.NodeX(path[k - 1]));
                const int dy = std::abs(graph.NodeY(path[k]) - graph.NodeY(path[k - 1]));
                // A maximum of 1 accepts the eight neighbours; it rejects a repeated node (0) and
                // a jump (2 or more).
                ok = std::max(dx, dy) == 1 && graph.IsWalkable(path[k]);
                if (ok && dx == 1 && dy == 1) {  // no corner cutting
                    // For a step from (3, 4) to (4, 5) these are the nodes (4, 4) and (3, 5); both
                    // must be walkable.
                    ok = graph.IsWalkable(
                             graph.Index(graph.NodeX(path[k]), graph.NodeY(path[k - 1]))) &&
                         graph.IsWalkable(
                             graph.Index(graph.NodeX(path[k - 1]), graph.NodeY(path[k])));
                }
            }
            if (!ok) {
                std::lock_guard lock(failuresMutex);
                failures.push_back("line " + std::to_string(s.line) + ": got " +
                                   std::to_string(length) + ", want " +
                                   std::to_string(s.optimalLength));
            }
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may return 0 when the count is unknown; the clamp still starts one
    // thread then.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned t = 0; t < n; ++t) threads.emplace_back(worker);
    // All workers must finish before failures is read below without the lock.
    for (auto& t : threads) t.join();
    std::sort(failures.begin(), failures.end());
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(failures.empty()) << failures.size() << " mismatches, first: " << failures.front();
}

INSTANTIATE_TEST_SUITE_P(Gridmaps, BundledMapTest,
                         ::testing::Values(BundledMap{"arena2.map"}, BundledMap{"AR0011SR.map"},
                                           BundledMap{"den011d.map"}, BundledMap{"hrt201n.map"},
                                           BundledMap{"8room_000.map"},
                                           BundledMap{"random512-10-0.map"},
                                           BundledMap{"maze512-4-0.map", 16}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             // Test names may hold only letters, digits and underscores:
                             // "random512-10-0.map" becomes "random512_10_0".
                             n = n.substr(0, n.find('.'));
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

TEST(MovingAiMapTest, ReadsTerrainAndOrientation) {
    // The first row ends in a carriage return that must not count as a fourth cell. The first row
    // in the text is y = 0, so the W is node (2, 1).
    std::istringstream in("type octile\nheight 2\nwidth 3\nmap\n.G@\r\nSTW\n");
    const MovingAiMap map = MovingAiMap::Parse(in, "tiny.map");
    EXPECT_EQ(map.width(), 3);
    EXPECT_EQ(map.height(), 2);
    EXPECT_TRUE(map.Passable(0, 0));
    EXPECT_TRUE(map.Passable(1, 0));
    EXPECT_FALSE(map.Passable(2, 0));
    EXPECT_TRUE(map.Passable(0, 1));
    EXPECT_FALSE(map.Passable(1, 1));
    const GridGraph graph = map.ToGraph();
    EXPECT_EQ(graph.NodePosition(graph.Index(2, 1)), (Vector2{2.5f, 1.5f}));
    EXPECT_FALSE(graph.IsWalkable(graph.Index(2, 1)));
    EXPECT_EQ(graph.Area(graph.Index(0, 0)), graph.Area(graph.Index(0, 1)));
}

TEST(MovingAiMapTest, BadInputNamesFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"type octile\nheight 2\nwidth 2\nmap\n..\n.x\n",
         "bad.map:6: column 2: unknown terrain 'x'"},
        {"type octile\nheight 2\nwidth 2\nmap\n..\n", "bad.map:6: expected 2 rows, found 1"},
        {"type octile\nheight 2\nwidth 3\nmap\n...\n..\n",
         "bad.map:6: row has 2 cells, expected 3"},
        {"type hex\nheight 2\nwidth 2\nmap\n", "bad.map:1: map type 'hex' is not octile"},
        {"type octile\nheight -1\n", "bad.map:2: 'height' needs one whole number"},
        {"type octile\nheight 2\n", "bad.map:3: the header ends before 'map'"},
        {"type octile\nsize 2\n", "bad.map:2: unknown header line"},
        // The header alone must not allocate the 10^10 cells it announces.
        {"type octile\nheight 100000\nwidth 100000\nmap\n",
         "bad.map:5: expected 100000 rows, found 0"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            MovingAiMap::Parse(in, "bad.map");
            // Does not end the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << e.what() << " / wanted " << c.expected;
        }
    }
    EXPECT_THROW(MovingAiMap::Load(kMaps + "missing.map"), std::runtime_error);
}

TEST(MovingAiScenarioTest, ParsesQueriesAndRejectsBadLines) {
    std::istringstream good(
        "version 1\n0\tm.map\t10\t8\t1\t2\t3\t4\t3.82842712\n1\tm.map\t10\t8\t0\t0\t9\t7\t16.24\n");
    const auto s = MovingAiScenario::ParseAll(good, "m.scen");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].startX, 1);
    EXPECT_EQ(s[0].goalY, 4);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_DOUBLE_EQ(s[0].optimalLength, 3.82842712);
    // Eight written decimals make the rounding negligible, so 1e-4 of the length decides.
    EXPECT_NEAR(s[0].Tolerance(), 3.82842712e-4, 1e-12);
    // Two written decimals: the rounding (0.005) is coarser than 1e-4 of the length.
    EXPECT_NEAR(s[1].Tolerance(), 0.005, 1e-9);

    // In turn: a line two columns short, a start x of 10 on a map 10 wide, and a length that is
    // not a number.
    const char* bad[] = {
        "version 1\n0\tm.map\t10\t8\t1\t2\t3\n",
        "version 1\n0\tm.map\t10\t8\t10\t2\t3\t4\t1.0\n",
        "version 1\n0\tm.map\t10\t8\t1\t2\t3\t4\tnope\n",
    };
    for (const char* text : bad) {
        std::istringstream in(text);
        try {
            MovingAiScenario::ParseAll(in, "m.scen");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("m.scen:2:"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
