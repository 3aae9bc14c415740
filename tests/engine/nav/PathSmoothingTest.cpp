/*
 * Compares paths found with and without smoothing, and checks both against a separate geometric
 * test so that the line-of-sight code is not judged by itself. Random queries on a grid of
 * scattered obstacles and on a bundled map go through one shared helper, which scans the nodes
 * around each way-point segment for a blocked square it touches. Fixed cases then cover line of
 * sight at corners and straight paths on an empty grid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "engine/nav/GridLineOfSight.h"
#include "engine/nav/GridPathfinder.h"
#include "engine/nav/MovingAiMap.h"
#include "engine/nav/NavObstacleList.h"

namespace engine {
namespace {

// Independent check: does segment a-b meet the closed square [x0, x1] x [y0, y1]?
bool SegmentTouchesSquare(double ax, double ay, double bx, double by, double x0, double y0,
                          double x1, double y1) {
    // Liang-Barsky clipping against the closed box.
    double t0 = 0, t1 = 1;
    const double dx = bx - ax, dy = by - ay;
    // Each pair states one border as t * p <= q, for t running from 0 at a to 1 at b.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this border: it is either outside for its whole length or
        // not limited by it. Lying on the border gives q = 0 and counts as inside.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
        } else {
            const double t = q[i] / p[i];
            // A negative p means the segment enters across this border, which raises t0; a
            // positive one means it leaves, which lowers t1.
            if (p[i] < 0) {
                t0 = std::max(t0, t);
            } else {
                t1 = std::min(t1, t);
            }
        }
    }
    // Equality counts as a touch. From (0.5, 0.5) to (1.5, 1.5) against the square [1, 2] x [0,
    // 1], both end at 0.5: the shared corner (1, 1).
    return t0 <= t1;
}

// Names the first blocked node whose closed square a way-point segment touches.
std::string FirstCrossing(const GridGraph& g, const std::vector<Vector2>& points) {
    const double ns = g.NodeSize();
    for (std::size_t i = 1; i < points.size(); ++i) {
        // In units of nodes from the grid's corner, node (x, y) is the square from (x, y) to (x +
        // 1, y + 1).
        const double ax = (points[i - 1].x - g.OriginX()) / ns,
                     ay = (points[i - 1].y - g.OriginY()) / ns;
        const double bx = (points[i].x - g.OriginX()) / ns, by = (points[i].y - g.OriginY()) / ns;
        // The extra node on each side is needed because squares are closed: a segment at x = 3
        // also touches node 2, whose right edge is 3.
        const int x0 = std::max(0, int(std::floor(std::min(ax, bx))) - 1);
        const int x1 = std::min(g.Width() - 1, int(std::floor(std::max(ax, bx))) + 1);
        const int y0 = std::max(0, int(std::floor(std::min(ay, by))) - 1);
        const int y1 = std::min(g.Depth() - 1, int(std::floor(std::max(ay, by))) + 1);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                if (g.IsWalkable(g.Index(x, y))) continue;
                if (SegmentTouchesSquare(ax, ay, bx, by, x, y, x + 1, y + 1)) {
                    return "segment " + std::to_string(i) + " touches node " + std::to_string(x) +
                           "," + std::to_string(y);
                }
            }
        }
    }
    return {};
}

void CheckRandomQueries(const GridGraph& g, int queries, unsigned seed) {
    // A fixed seed repeats the same queries, so a reported query number can be reproduced.
    std::mt19937 rng(seed);
    const NavRect b = g.Bounds();
    std::uniform_real_distribution<float> x(b.min.x, b.max.x), y(b.min.y, b.max.y);
    GridPathfinder finder;
    GridPath raw, smooth;
    int checked = 0;
    for (int q = 0; q < queries; ++q) {
        const Vector2 from{x(rng), y(rng)}, to{x(rng), y(rng)};
        finder.FindPath(g, {from, to, kAllTags, false}, raw);
        finder.FindPath(g, {from, to, kAllTags, true}, smooth);
        // Smoothing may change the shape of a path, but not whether one exists.
        ASSERT_EQ(raw.error, smooth.error);
        if (raw.error) continue;
        ++checked;
        ASSERT_EQ(FirstCrossing(g, raw.wayPoints), "") << "raw, query " << q;
        ASSERT_EQ(FirstCrossing(g, smooth.wayPoints), "") << "smoothed, query " << q;
        // Cutting out way points cannot lengthen a path; the margin only absorbs rounding.
        EXPECT_LE(smooth.length, raw.length + 1e-4);
        EXPECT_LE(smooth.wayPoints.size(), raw.wayPoints.size());
        EXPECT_EQ(smooth.wayPoints.front(), raw.wayPoints.front());
        EXPECT_EQ(smooth.wayPoints.back(), raw.wayPoints.back());
    }
    // Guards against passing on failed searches alone: of 400 queries, more than 100 must find a
    // path.
    EXPECT_GT(checked, queries / 4);
}

TEST(PathSmoothingTest, SmoothedPathsNeverCrossABlockedNode) {
    GridGraphSettings s;
    s.centre = {0, 0};
    s.width = 60;
    s.depth = 45;
    s.nodeSize = 0.25f;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-7.5f, 7.5f), y(-5.6f, 5.6f), size(0.1f, 1.5f),
        angle(0, 90);
    NavObstacleList list;
    // Odd i adds a turned box and even i a circle, 35 of each.
    for (int i = 0; i < 70; ++i) {
        if (i % 2) {
            list.Obstacles().push_back(
                NavObstacle::Box({x(rng), y(rng)}, {size(rng), size(rng)}, angle(rng)));
        } else {
            list.Obstacles().push_back(NavObstacle::Circle({x(rng), y(rng)}, size(rng) * 0.5f));
        }
    }
    GridGraph g(s);
    g.Scan(list);
    CheckRandomQueries(g, 400, 11);
}

TEST(PathSmoothingTest, SmoothedPathsOnABundledMap) {
    const GridGraph g =
        MovingAiMap::Load(std::string(ORVIK_TEST_DATA_DIR) + "/gridmaps/den011d.map").ToGraph();
    CheckRandomQueries(g, 150, 5);
}

TEST(PathSmoothingTest, LineOfSightAtCorners) {
    // Nodes (1,0) and (0,1) blocked: the diagonal between (0,0) and (1,1) squeezes past a corner.
    GridGraphSettings s;
    s.centre = {2, 2};
    s.width = 4;
    s.depth = 4;
    GridGraph g(s);
    g.SetNode(1, 0, false);
    g.RecomputeAreas();
    struct Case {
        Vector2 a, b;
        bool clear;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {1.5f, 1.5f}, false},  // through the corner of blocked (1,0)
        {{0.5f, 1.5f}, {3.5f, 1.5f}, true},   // straight above the blocked node
        {{0.5f, 0.5f}, {0.5f, 3.5f}, true},  {{0.5f, 0.5f}, {3.5f, 0.5f}, false},  // through it
        {{0.5f, 0.9f}, {2.5f, 1.1f}, false},                                       // clips its top
        {{0.5f, 1.2f}, {3.5f, 1.3f}, true},  {{0.5f, 0.5f}, {9.5f, 0.5f}, false},  // off the grid
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GridLineOfSight::Clear(g, kAllTags, c.a, c.b), c.clear)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
        // Sight must not depend on the direction in which the segment is walked.
        EXPECT_EQ(GridLineOfSight::Clear(g, kAllTags, c.b, c.a), c.clear);
    }
}

TEST(PathSmoothingTest, StraightWhereItCan) {
    GridGraphSettings s;
    s.centre = {5, 5};
    s.width = 10;
    s.depth = 10;
    GridGraph g(s);
    GridPathfinder finder;
    GridPath path;
    finder.FindPath(g, {{0.7f, 0.2f}, {9.1f, 6.3f}}, path);
    ASSERT_FALSE(path.error);
    // The way points start and end at the requested positions, not at node centres.
    ASSERT_EQ(path.wayPoints.size(), 2u);
    EXPECT_EQ(path.wayPoints.front(), (Vector2{0.7f, 0.2f}));
    EXPECT_EQ(path.wayPoints.back(), (Vector2{9.1f, 6.3f}));
    // The differences are 9.1 - 0.7 = 8.4 and 6.3 - 0.2 = 6.1, a straight line of about 10.38.
    EXPECT_NEAR(path.length, std::hypot(8.4, 6.1), 1e-5);
    // Start and end in one node: a two-point path.
    finder.FindPath(g, {{3.2f, 3.3f}, {3.8f, 3.9f}}, path);
    ASSERT_FALSE(path.error);
    EXPECT_EQ(path.wayPoints.size(), 2u);
}

}  // namespace
}  // namespace engine
