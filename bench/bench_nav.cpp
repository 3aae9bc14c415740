// Grid path-finding: A* on the bundled Moving AI maps against the Boost Graph Library's
// astar_search on the same grids, and the game-sized grid's queries, scans and box updates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/nav/GridAStar.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/GridPathfinder.h"
#include "engine/nav/MovingAiMap.h"
#include "engine/nav/MovingAiScenario.h"
#include "engine/nav/NavObstacleList.h"
#include "engine/nav/ObstacleRasterizer.h"

namespace {

using benchutil::Percentile;

using namespace engine;
using Clock = std::chrono::steady_clock;

// Keeps the fraction, so 1500 ns gives 1.5 and short queries are not rounded to whole
// microseconds.
double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// One benchmark map in the forms the comparison needs: the raw cells for building Boost's graph,
// our own graph, and the queries with their known optimal lengths.
struct LoadedMap {
    MovingAiMap map;
    GridGraph graph;
    std::vector<MovingAiScenario> scenarios;
};

// Loads a map on first use and keeps it for the rest of the run. The returned reference stays
// valid when further maps are added, since std::map does not move its elements.
const LoadedMap& Map(const std::string& name) {
    static std::map<std::string, LoadedMap> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        const std::string dir = std::string(ORVIK_TEST_DATA_DIR) + "/gridmaps/";
        MovingAiMap map = MovingAiMap::Load(dir + name);
        GridGraph graph = map.ToGraph(false);
        // The scenario file's name is the full map name with ".scen" added, as in
        // "arena2.map.scen".
        auto scenarios = MovingAiScenario::LoadAll(dir + name + ".scen");
        // The graph is derived from `map` above, before the map is moved into the cache; the order
        // cannot be swapped.
        it = cache.emplace(name, LoadedMap{std::move(map), std::move(graph), std::move(scenarios)})
                 .first;
    }
    return it->second;
}

// ---- Boost Graph Library on the same grid (8-connected, no corner cutting, sqrt 2 diagonals).
using BoostGraph =
    boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                          boost::property<boost::edge_weight_t, double>>;
// Thrown to leave astar_search at the goal, as the algorithm has no other way to stop early.
struct GoalFound {};
// examine_vertex runs when a vertex is taken from the queue. With a consistent heuristic its
// distance is final by then, so stopping there still gives the shortest path.
struct GoalVisitor : boost::default_astar_visitor {
    std::size_t goal = 0;
    void examine_vertex(std::size_t v, const BoostGraph&) const {
        if (v == goal) throw GoalFound{};
    }
};
// The cost of an unobstructed 8-way walk to the goal, which never exceeds the real cost. With dx =
// 5 and dy = 2 it is 5 + 0.414 * 2 = 5.83, the same as three straight and two diagonal steps.
struct OctileHeuristic : boost::astar_heuristic<BoostGraph, double> {
    int width = 1, gx = 0, gy = 0;
    double operator()(std::size_t v) const {
        // Turns the vertex number y * width + x back into its column and row, so width must be
        // that of the map the graph was built from.
        const double dx = std::abs(int(v) % width - gx), dy = std::abs(int(v) / width - gy);
        return std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy);
    }
};

// Every cell becomes a vertex, and blocked ones simply get no edges, so vertex numbers follow
// directly from coordinates. Each cell adds edges only towards x + 1 and y + 1 and the two
// diagonals on the y + 1 side. The graph is undirected, so the other four directions come from the
// neighbours and no edge is entered twice.
BoostGraph BuildBoostGraph(const MovingAiMap& m) {
    const int w = m.width(), h = m.height();
    BoostGraph g(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!m.Passable(x, y)) continue;
            const std::size_t v = std::size_t(y) * std::size_t(w) + std::size_t(x);
            // The bounds test comes first, so Passable is not asked about a cell beyond the edge.
            const bool e = x + 1 < w && m.Passable(x + 1, y);
            const bool n = y + 1 < h && m.Passable(x, y + 1);
            if (e) boost::add_edge(v, v + 1, 1.0, g);
            if (n) boost::add_edge(v, v + std::size_t(w), 1.0, g);
            // A diagonal needs both cells beside it free as well as its end, which is the rule
            // against cutting corners.
            if (e && n && m.Passable(x + 1, y + 1))
                boost::add_edge(v, v + std::size_t(w) + 1, std::sqrt(2.0), g);
            // The mirrored diagonal, one row up and one column back. At width 10, cell (3, 2) is
            // vertex 23 and this edge leads to 32, which is (2, 3). The test x > 0 keeps it from
            // wrapping into another row.
            if (x > 0 && n && m.Passable(x - 1, y) && m.Passable(x - 1, y + 1)) {
                boost::add_edge(v, v + std::size_t(w) - 1, std::sqrt(2.0), g);
            }
        }
    }
    return g;
}

// Ours and Boost's on every scenario of a map, side by side.
void BM_MapAStarVersusBoost(benchmark::State& state, const std::string& name) {
    const LoadedMap& m = Map(name);
    const BoostGraph bg = BuildBoostGraph(m.map);
    // Shared by all of Boost's queries. astar_search resets both arrays for every vertex at its
    // start, so no query sees the previous one's results, and that pass over the whole map is part
    // of Boost's time.
    std::vector<std::size_t> pred(boost::num_vertices(bg));
    std::vector<double> dist(boost::num_vertices(bg));
    GridPathfinder finder;
    std::vector<NodeIndex> path;
    double ours = 0, theirs = 0, expansions = 0;
    std::vector<double> perQuery;
    std::size_t mismatches = 0;
    for (auto _ : state) {
        // Cleared for each pass, so the p99 describes the last pass alone, while the sums run over
        // all passes.
        perQuery.clear();
        for (const MovingAiScenario& s : m.scenarios) {
            const auto t0 = Clock::now();
            finder.FindNodePath(m.graph, m.graph.Index(s.startX, s.startY),
                                m.graph.Index(s.goalX, s.goalY), kAllTags, path);
            const auto t1 = Clock::now();
            perQuery.push_back(Micros(t1 - t0));
            ours += Micros(t1 - t0);
            expansions += finder.LastExpansions();
            // Checks our path against the scenario's known optimal length. It comes after t1, so
            // it does not count as search time.
            if (std::fabs(GridPathfinder::NodePathLength(m.graph, path) - s.optimalLength) >
                s.Tolerance()) {
                ++mismatches;
            }

            GoalVisitor visitor;
            // The goal is set before the search starts because astar_search takes the visitor by
            // value.
            visitor.goal = std::size_t(s.goalY) * std::size_t(m.map.width()) + std::size_t(s.goalX);
            OctileHeuristic h;
            h.width = m.map.width();
            h.gx = s.goalX;
            h.gy = s.goalY;
            const auto b0 = Clock::now();
            // Reaching the goal ends the search through the exception. A normal return would mean
            // that the queue ran empty without meeting it. The cost of the throw is included in
            // Boost's time.
            try {
                boost::astar_search(
                    bg, std::size_t(s.startY) * std::size_t(m.map.width()) + std::size_t(s.startX),
                    h,
                    boost::visitor(visitor).predecessor_map(pred.data()).distance_map(dist.data()));
            } catch (const GoalFound&) {
            }
            theirs += Micros(Clock::now() - b0);
            benchmark::DoNotOptimize(dist[visitor.goal]);
        }
    }
    // The totals cover every pass over the scenarios, so the means divide by passes times
    // scenarios.
    const double queries = double(state.iterations()) * double(m.scenarios.size());
    // A single path of the wrong length fails the whole benchmark, so a speed gain cannot hide a
    // broken search.
    if (mismatches > 0) state.SkipWithError("some paths are not of the optimal length");
    state.counters["scenarios"] = double(m.scenarios.size());
    state.counters["mismatches"] = double(mismatches);
    state.counters["ours_mean_us"] = ours / queries;
    state.counters["ours_p99_us"] = Percentile(perQuery, 0.99);
    // Microseconds to nanoseconds per expanded node: 200 us over 4000 expansions gives 50.
    state.counters["ns_per_expansion"] = ours * 1000.0 / expansions;
    state.counters["mean_expansions"] = expansions / queries;
    state.counters["boost_mean_us"] = theirs / queries;
    // Above 1 means that our search took less time than Boost's.
    state.counters["boost_over_ours"] = theirs / ours;
    state.counters["search_bytes_per_node"] = double(GridAStar::kStateBytesPerNode);
    state.counters["graph_bytes_per_node"] = m.graph.BytesPerNode();
}
// Iterations are fixed and few because a single one already runs every scenario of the map through
// both searches.
BENCHMARK_CAPTURE(BM_MapAStarVersusBoost, arena2, std::string("arena2.map"))
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapAStarVersusBoost, AR0011SR, std::string("AR0011SR.map"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapAStarVersusBoost, den011d, std::string("den011d.map"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MapAStarVersusBoost, hrt201n, std::string("hrt201n.map"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The largest map: the unit tests check a sample of it, this checks every scenario.
BENCHMARK_CAPTURE(BM_MapAStarVersusBoost, maze512_4_0, std::string("maze512-4-0.map"))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- The game-sized grid: 128 x 128 nodes with 200 box and circle colliders.
NavObstacleList RandomObstacles(int count, float worldSize, unsigned seed) {
    // A fixed seed gives the same layout on every run, so timings of different builds remain
    // comparable.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(0, worldSize), size(0.3f, 1.5f), angle(0, 90);
    NavObstacleList list;
    for (int i = 0; i < count; ++i) {
        // Braces evaluate from left to right, so x is always drawn before y and the layout does
        // not depend on the compiler's argument order.
        const Vector2 c{pos(rng), pos(rng)};
        // The shapes take turns: 200 obstacles give 67 upright boxes, 67 turned ones and 66
        // circles.
        switch (i % 3) {
            case 0:
                list.Obstacles().push_back(NavObstacle::Box(c, {size(rng), size(rng)}));
                break;
            case 1:
                list.Obstacles().push_back(NavObstacle::Box(c, {size(rng), size(rng)}, angle(rng)));
                break;
            default:
                // The drawn size is halved, so circles get values from 0.15 to 0.75.
                list.Obstacles().push_back(NavObstacle::Circle(c, size(rng) * 0.5f));
                break;
        }
    }
    return list;
}

GridGraphSettings GameGrid(int nodes, float nodeSize) {
    GridGraphSettings s;
    s.width = nodes;
    s.depth = nodes;
    s.nodeSize = nodeSize;
    // Puts the grid's lower corner at the origin. 128 nodes of 0.2 are centred on 12.8 and span 0
    // to 25.6, the range in which RandomObstacles places its centres.
    s.centre = {0.5f * nodes * nodeSize, 0.5f * nodes * nodeSize};
    s.collision = NodeCollision::Circle;
    s.collisionDiameter = 1;
    return s;
}

constexpr float kGameNode = 0.2f;  // 128 nodes = 25.6 world units

// Times FindPath on 500 fixed random requests over one scanned grid.
void BM_GameGridQueries(benchmark::State& state) {
    GridGraph g(GameGrid(128, kGameNode));
    const NavObstacleList obstacles = RandomObstacles(200, 128 * kGameNode, 1);
    g.Scan(obstacles);
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> pos(0, 128 * kGameNode);
    std::vector<GridPathRequest> requests;
    // Pairs are drawn until 500 have a path between them, so the times describe successful
    // searches. The scan has to come first, as IsPathPossible relies on its result. The request
    // keeps the raw points; the nearest walkable nodes serve only for this check.
    while (requests.size() < 500) {
        const GridPathRequest r{{pos(rng), pos(rng)}, {pos(rng), pos(rng)}};
        const NodeIndex a = g.NearestWalkable(r.start), b = g.NearestWalkable(r.end);
        if (g.IsPathPossible(a, b)) requests.push_back(r);
    }
    GridPathfinder finder;
    GridPath path;
    std::vector<double> times;
    double expansions = 0;
    for (auto _ : state) {
        // Mean and p99 describe the last iteration only. The expansions add up over all
        // iterations, which is why they are divided by the iteration count below.
        times.clear();
        for (const GridPathRequest& r : requests) {
            const auto t0 = Clock::now();
            finder.FindPath(g, r, path);
            times.push_back(Micros(Clock::now() - t0));
            expansions += path.expansions;
        }
    }
    double total = 0;
    for (double t : times) total += t;
    state.counters["mean_us"] = total / double(times.size());
    state.counters["p99_us"] = Percentile(times, 0.99);
    state.counters["mean_expansions"] =
        expansions / double(state.iterations()) / double(requests.size());
    state.counters["areas"] = g.AreaCount();
    // Graph storage plus the search's own state, the full memory cost of a node.
    state.counters["bytes_per_node"] = g.BytesPerNode() + double(GridAStar::kStateBytesPerNode);
}
BENCHMARK(BM_GameGridQueries)->Unit(benchmark::kMillisecond);

// The arguments are nodes per side and the number of obstacles. The larger case has 16 times the
// nodes but only 10 times the obstacles, so its grid is also less crowded.
void BM_FullScan(benchmark::State& state) {
    const int nodes = int(state.range(0));
    const int count = int(state.range(1));
    GridGraph g(GameGrid(nodes, kGameNode));
    const NavObstacleList obstacles = RandomObstacles(count, nodes * kGameNode, 3);
    for (auto _ : state) {
        g.Scan(obstacles);
        benchmark::DoNotOptimize(g.AreaCount());
    }
    state.counters["areas"] = g.AreaCount();
    state.counters["nodes"] = g.NodeCount();
}
BENCHMARK(BM_FullScan)->Args({128, 200})->Args({512, 2000})->Unit(benchmark::kMicrosecond);

// Uses the seed, sizes and obstacle counts of BM_FullScan, so the cost of labelling can be set
// beside that of a whole scan of the same grid.
void BM_AreaLabelling(benchmark::State& state) {
    const int nodes = int(state.range(0));
    GridGraph g(GameGrid(nodes, kGameNode));
    g.Scan(RandomObstacles(int(state.range(1)), nodes * kGameNode, 3));
    for (auto _ : state) {
        g.RecomputeAreas();
        benchmark::DoNotOptimize(g.AreaCount());
    }
}
BENCHMARK(BM_AreaLabelling)->Args({128, 200})->Args({512, 2000})->Unit(benchmark::kMicrosecond);

// A 16 x 16 node box re-evaluated. 0: the cells alone (gathering the obstacles and rasterising).
// With the relabelling that follows every update: 1 with the cells unchanged, 2 with an obstacle
// moving inside the box, 3 with a ring closing and opening there (an area splits off and joins
// again, so the areas numbered after it change ids), 4 with a door there opening and shutting
// the only way through a wall across the grid (half the grid changes ids every time).
void BM_BoxUpdate16(benchmark::State& state) {
    const int change = int(state.range(0));
    GridGraph g(GameGrid(128, kGameNode));
    const NavObstacleList obstacles = RandomObstacles(200, 128 * kGameNode, 1);
    g.Scan(obstacles);
    const Vector2 centre{12.8f, 12.8f};
    // The box is 3.2 units wide, from 11.2 to 14.4 on both axes.
    const NavRect box = NavRect::FromCentreSize(centre, {16 * kGameNode, 16 * kGameNode});
    const GridCellRange range = g.NodesWithCentreIn(box);

    // The extra obstacle must stay the last in the list, since case 2 moves it through back().
    NavObstacleList moving = obstacles;
    moving.Obstacles().push_back(NavObstacle::Box(centre, {0.6f, 0.4f}, 30));
    // Four bars form a closed square: each is 2.7 long and sits 1.2 from the centre, so they
    // overlap at the corners. The outer edge at 1.35 lies within the box's half size of 1.6, so
    // one box update covers the whole ring.
    NavObstacleList ring = obstacles;
    for (const Vector2 d : {Vector2{0, 1.2f}, Vector2{0, -1.2f}}) {
        ring.Obstacles().push_back(NavObstacle::Box(centre + d, {2.7f, 0.3f}));
    }
    for (const Vector2 d : {Vector2{1.2f, 0}, Vector2{-1.2f, 0}}) {
        ring.Obstacles().push_back(NavObstacle::Box(centre + d, {0.3f, 2.7f}));
    }

    // The two halves cover 0 to 12.3 and 13.3 to 25.6, which leaves a gap 1 unit wide at the
    // centre. The door is 1.2 wide and overlaps each side by 0.1.
    NavObstacleList wall = obstacles;
    wall.Obstacles().push_back(NavObstacle::Box({6.15f, centre.y}, {12.3f, 0.3f}));
    wall.Obstacles().push_back(NavObstacle::Box({19.45f, centre.y}, {12.3f, 0.3f}));
    NavObstacleList door = wall;
    door.Obstacles().push_back(NavObstacle::Box(centre, {1.2f, 0.5f}));
    // The wall reaches far outside the box, so a box update could not put it in. The full scan has
    // to happen before the loop and before the starting area counts are read.
    if (change == 4) g.Scan(wall);

    std::vector<NavObstacle> found;
    std::int64_t step = 0;
    int minAreas = g.AreaCount(), maxAreas = g.AreaCount();
    for (auto _ : state) {
        ++step;
        switch (change) {
            case 0:
                found.clear();
                // The search area is widened by the collision radius because an obstacle outside
                // the box can still block a node just inside it.
                obstacles.CollectObstacles(box.Expanded(g.CollisionRadius()), ~0u, found);
                ObstacleRasterizer::Rasterize(g, range, found);
                break;
            case 1:
                g.UpdateBox(box, obstacles);
                break;
            case 2:
                // The offsets run from -0.4 to 0.4 in x and from -0.2 to 0.22 in y. Their periods,
                // 9 and 7, share no factor, so 63 steps pass before a position repeats. The
                // obstacle stays inside the box throughout.
                moving.Obstacles().back().centre =
                    centre + Vector2{0.1f * float(step % 9) - 0.4f, 0.07f * float(step % 7) - 0.2f};
                g.UpdateBox(box, moving);
                break;
            case 3:
                // Step 1 is odd and repeats the scanned state; the ring first closes at step 2 and
                // then alternates.
                g.UpdateBox(box, step % 2 == 0 ? ring : obstacles);
                break;
            default:
                g.UpdateBox(box, step % 2 == 0 ? door : wall);
                break;
        }
        benchmark::DoNotOptimize(g.Cells());
        // The range of area counts shows whether a case really split and joined areas as intended.
        minAreas = std::min(minAreas, g.AreaCount());
        maxAreas = std::max(maxAreas, g.AreaCount());
    }
    state.counters["nodes"] = range.Count();
    state.counters["min_areas"] = minAreas;
    state.counters["max_areas"] = maxAreas;
}
// Both ends are included, so this runs all five cases.
BENCHMARK(BM_BoxUpdate16)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
