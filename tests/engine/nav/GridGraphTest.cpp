#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/nav/GridGraph.h"
#include "engine/nav/GridPathfinder.h"
#include "engine/nav/NavObstacleList.h"

namespace engine {
namespace {

// 10 x 10 nodes of size 1 with the grid's corner at the origin: node (x, y) centres at
// (x + 0.5, y + 0.5).
GridGraphSettings TenByTen(NodeCollision collision = NodeCollision::Circle, float diameter = 1) {
    GridGraphSettings s;
    s.centre = {5, 5};
    s.width = 10;
    s.depth = 10;
    s.nodeSize = 1;
    s.collision = collision;
    s.collisionDiameter = diameter;
    return s;
}

std::string Picture(const GridGraph& g) {
    std::string out;
    for (int y = g.Depth() - 1; y >= 0; --y) {
        for (int x = 0; x < g.Width(); ++x) out += g.IsWalkable(g.Index(x, y)) ? '.' : '#';
        out += '\n';
    }
    return out;
}

int BlockedCount(const GridGraph& g) {
    int n = 0;
    for (NodeIndex i = 0; i < g.NodeCount(); ++i) n += g.IsWalkable(i) ? 0 : 1;
    return n;
}

TEST(GridGraphScanTest, ShapesBlockTheNodesTheyCover) {
    struct Case {
        const char* name;
        NavObstacle obstacle;
        NodeCollision collision;
        float diameter;
        int blocked;
    };
    const Case cases[] = {
        // A box on cell edges covers its 2 x 2 nodes and, touching at exactly r, no more.
        {"aligned box", NavObstacle::Box({3, 3}, {2, 2}), NodeCollision::Circle, 1, 4},
        {"aligned box, point", NavObstacle::Box({3, 3}, {2, 2}), NodeCollision::Point, 1, 4},
        // Slightly larger: the side neighbours' discs now overlap it, the corner ones not.
        {"grown box", NavObstacle::Box({3, 3}, {2.2f, 2.2f}), NodeCollision::Circle, 1, 12},
        {"grown box, point", NavObstacle::Box({3, 3}, {2.2f, 2.2f}), NodeCollision::Point, 1, 4},
        // A small circle inside one node blocks it with a point test...
        {"small circle, point", NavObstacle::Circle({4.5f, 4.5f}, 0.2f), NodeCollision::Point, 1,
         1},
        // ...its 4 side neighbours too once their discs reach it (0.8 < 1), then the diagonals.
        {"small circle", NavObstacle::Circle({4.5f, 4.5f}, 0.2f), NodeCollision::Circle, 1, 1},
        {"small circle, discs 2", NavObstacle::Circle({4.5f, 4.5f}, 0.2f), NodeCollision::Circle, 2,
         5},
        {"small circle, discs 3", NavObstacle::Circle({4.5f, 4.5f}, 0.2f), NodeCollision::Circle, 3,
         9},
        // A thin bar turned by 45 degrees runs through the centres on its diagonal only.
        {"rotated bar", NavObstacle::Box({5, 5}, {4.2f, 0.1f}, 45), NodeCollision::Point, 1, 2},
        {"rotated bar, discs", NavObstacle::Box({5, 5}, {2.9f, 0.1f}, 45), NodeCollision::Circle,
         0.5f, 2},
        // Off the grid: nothing.
        {"outside", NavObstacle::Box({-5, -5}, {2, 2}), NodeCollision::Circle, 1, 0},
    };
    for (const Case& c : cases) {
        GridGraph g(TenByTen(c.collision, c.diameter));
        const NavObstacle list[] = {c.obstacle};
        g.Scan(list);
        EXPECT_EQ(BlockedCount(g), c.blocked) << c.name << "\n" << Picture(g);
    }
}

TEST(GridGraphScanTest, LayerMaskAndTagAreas) {
    GridGraphSettings s = TenByTen();
    s.obstacleLayerMask = 1u << 10;
    GridGraph g(s);
    const NavObstacle list[] = {
        NavObstacle::Box({1, 1}, {2, 2}, 0, 10),
        NavObstacle::Box({7, 7}, {2, 2}, 0, 3),   // not on a masked layer
        NavObstacle::TagArea({5, 5}, {4, 4}, 4),  // nodes 3..6
        NavObstacle::TagArea({7, 5}, {2, 2}, 9),  // later area wins on 6..7
    };
    g.Scan(list);
    EXPECT_FALSE(g.IsWalkable(g.Index(0, 0)));
    EXPECT_TRUE(g.IsWalkable(g.Index(7, 7)));
    EXPECT_EQ(g.Tag(g.Index(3, 3)), 4);
    EXPECT_EQ(g.Tag(g.Index(5, 5)), 4);
    EXPECT_EQ(g.Tag(g.Index(6, 5)), 9);
    EXPECT_EQ(g.Tag(g.Index(7, 4)), 9);
    EXPECT_EQ(g.Tag(g.Index(2, 5)), 0);
    EXPECT_TRUE(g.IsWalkable(g.Index(5, 5)));  // tag areas never block
    // A rescan without the areas resets the tags.
    g.Scan(std::span<const NavObstacle>{});
    EXPECT_EQ(g.Tag(g.Index(5, 5)), 0);
}

TEST(GridGraphAreaTest, AreasSplitAndJoinAsAWallComesAndGoes) {
    GridGraph g(TenByTen());
    NavObstacleList obstacles;
    g.Scan(obstacles);
    const NodeIndex left = g.Index(1, 5);
    const NodeIndex right = g.Index(8, 5);
    EXPECT_EQ(g.AreaCount(), 1);
    EXPECT_TRUE(g.IsPathPossible(left, right));

    // A full-height wall in column 5 splits the grid.
    obstacles.Obstacles().push_back(NavObstacle::Box({5.5f, 5}, {1, 10}));
    g.UpdateBox(obstacles.Obstacles()[0].Bounds(), obstacles);
    EXPECT_EQ(g.AreaCount(), 2);
    EXPECT_FALSE(g.IsPathPossible(left, right));
    EXPECT_EQ(g.Area(left), 1u);  // numbered by first node in row order
    EXPECT_EQ(g.Area(right), 2u);
    EXPECT_FALSE(g.IsPathPossible(left, g.Index(5, 5)));  // wall node itself

    // An unreachable end is refused without a search.
    GridPathfinder finder;
    GridPath path;
    finder.FindPath(g, {{1.5f, 5.5f}, {8.5f, 5.5f}}, path);
    EXPECT_TRUE(path.error);
    EXPECT_EQ(path.expansions, 0u);

    // A gap at the top joins them again; a single diagonal squeeze does not.
    obstacles.Obstacles()[0] = NavObstacle::Box({5.5f, 4.5f}, {1, 9});
    g.UpdateBox(NavRect::FromCentreSize({5.5f, 5}, {1, 10}), obstacles);
    EXPECT_EQ(g.AreaCount(), 1);
    EXPECT_TRUE(g.IsPathPossible(left, right));
    finder.FindPath(g, {{1.5f, 5.5f}, {8.5f, 5.5f}}, path);
    EXPECT_FALSE(path.error);

    obstacles.Obstacles().clear();
    g.Scan(obstacles);
    EXPECT_EQ(g.AreaCount(), 1);
}

TEST(GridGraphAreaTest, DiagonalGapsDoNotConnectAreas) {
    GridGraphSettings s = TenByTen();
    s.width = 2;
    s.depth = 2;
    s.centre = {1, 1};
    for (bool cut : {false, true}) {
        s.cutCorners = cut;
        GridGraph g(s);
        g.SetNode(1, 0, false);
        g.SetNode(0, 1, false);
        g.RecomputeAreas();
        // Two nodes touching at a corner only: no step joins them under either rule.
        EXPECT_EQ(g.AreaCount(), 2);
        GridAStar astar;
        std::vector<NodeIndex> out;
        EXPECT_FALSE(astar.Search(g, g.Index(0, 0), g.Index(1, 1), kAllTags, out)) << cut;
    }
}

TEST(GridGraphUpdateTest, BoxUpdateEqualsFullScanOfTheSameChange) {
    for (NodeCollision collision : {NodeCollision::Circle, NodeCollision::Point}) {
        GridGraphSettings s;
        s.centre = {3, -2};
        s.width = 64;
        s.depth = 48;
        s.nodeSize = 0.5f;
        s.collision = collision;
        s.collisionDiameter = 1.3f;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-14, 20), y(-14, 10), size(0.2f, 3), angle(0, 180);
        auto random = [&] {
            switch (rng() % 3) {
                case 0:
                    return NavObstacle::Box({x(rng), y(rng)}, {size(rng), size(rng)});
                case 1:
                    return NavObstacle::Box({x(rng), y(rng)}, {size(rng), size(rng)}, angle(rng));
                default:
                    return NavObstacle::Circle({x(rng), y(rng)}, size(rng) * 0.5f);
            }
        };
        NavObstacleList list;
        for (int i = 0; i < 60; ++i) list.Obstacles().push_back(random());
        list.Obstacles().push_back(NavObstacle::TagArea({x(rng), y(rng)}, {4, 3}, 6));
        GridGraph incremental(s);
        incremental.Scan(list);
        for (int step = 0; step < 200; ++step) {
            // Move, add or remove one obstacle; update the union of its old and new bounds.
            const std::size_t i = rng() % list.Obstacles().size();
            NavRect changed = list.Obstacles()[i].Bounds();
            const int kind = int(rng() % 3);
            if (kind == 0) {
                list.Obstacles()[i] = random();
                changed = NavRect::Union(changed, list.Obstacles()[i].Bounds());
            } else if (kind == 1) {
                list.Obstacles().erase(list.Obstacles().begin() + std::ptrdiff_t(i));
            } else {
                list.Obstacles().push_back(random());
                changed = list.Obstacles().back().Bounds();
            }
            incremental.UpdateBox(changed, list);
            GridGraph full(s);
            full.Scan(list);
            ASSERT_EQ(Picture(incremental), Picture(full)) << "step " << step;
            ASSERT_EQ(incremental.AreaCount(), full.AreaCount()) << "step " << step;
            for (NodeIndex n = 0; n < full.NodeCount(); ++n) {
                ASSERT_EQ(incremental.Tag(n), full.Tag(n)) << "step " << step;
                ASSERT_EQ(incremental.Area(n), full.Area(n)) << "step " << step;
            }
        }
    }
}

TEST(GridGraphUpdateTest, DoorsOpeningAndClosingKeepTheAreasOfAFullRelabel) {
    // Rooms behind walls with doors: every update of a door's box splits or joins areas, so the
    // areas numbered after it change ids.
    GridGraphSettings s;
    s.centre = {30, 15};
    s.width = 60;
    s.depth = 30;
    s.nodeSize = 1;
    std::mt19937 rng(5);
    NavObstacleList walls;
    std::vector<NavObstacle> doors;
    for (int k = 1; k <= 5; ++k) {
        const float x = 10.0f * k + 0.5f;
        const float gap = 2.0f + float(rng() % 24);
        walls.Obstacles().push_back(NavObstacle::Box({x, 0.5f * gap}, {1, gap}));
        walls.Obstacles().push_back(
            NavObstacle::Box({x, 0.5f * (30 + gap + 3)}, {1, 30 - gap - 3}));
        doors.push_back(NavObstacle::Box({x, gap + 1.5f}, {1, 3}));
    }
    for (int k = 0; k < 6; ++k) {
        // A floor across each room, its door somewhere along it.
        const int left = k == 0 ? 0 : 10 * k + 1;
        const int right = 10 * k + 10;
        const int door = left + int(rng() % std::uint32_t(right - left - 1));
        if (door > left) {
            walls.Obstacles().push_back(
                NavObstacle::Box({0.5f * float(left + door), 15.5f}, {float(door - left), 1}));
        }
        if (door + 2 < right) {
            walls.Obstacles().push_back(NavObstacle::Box({0.5f * float(door + 2 + right), 15.5f},
                                                         {float(right - door - 2), 1}));
        }
        doors.push_back(NavObstacle::Box({float(door + 1), 15.5f}, {2, 1}));
    }
    std::vector<NavObstacle> placed = doors;  // where each door is now
    std::vector<bool> shut(doors.size(), true);
    auto obstacles = [&] {
        NavObstacleList list = walls;
        for (std::size_t i = 0; i < doors.size(); ++i) {
            if (shut[i]) list.Obstacles().push_back(placed[i]);
        }
        return list;
    };

    GridGraph incremental(s);
    incremental.Scan(obstacles());
    std::vector<int> countsSeen;
    for (int step = 0; step < 300; ++step) {
        const std::size_t i = rng() % doors.size();
        NavRect changed = placed[i].Bounds();
        if (rng() % 3 == 0) {
            // Slid part way: a one-node gap is still a way through.
            placed[i] = doors[i];
            placed[i].centre = placed[i].centre + Vector2{0, float(rng() % 3) - 1.0f};
            shut[i] = true;
            changed = NavRect::Union(changed, placed[i].Bounds());
        } else {
            shut[i] = !shut[i];
        }
        const NavObstacleList list = obstacles();
        incremental.UpdateBox(changed, list);
        GridGraph full(s);
        full.Scan(list);
        ASSERT_EQ(incremental.AreaCount(), full.AreaCount()) << "step " << step;
        for (NodeIndex n = 0; n < full.NodeCount(); ++n) {
            ASSERT_EQ(incremental.Area(n), full.Area(n)) << "step " << step << "\n"
                                                         << Picture(full);
        }
        if (std::find(countsSeen.begin(), countsSeen.end(), full.AreaCount()) == countsSeen.end()) {
            countsSeen.push_back(full.AreaCount());
        }
    }
    // The doors really did split and join the rooms in many ways.
    EXPECT_GE(countsSeen.size(), 6u);
}

TEST(GridGraphUpdateTest, DirectEditsBeforeAnUpdateAreLabelledToo) {
    // Cells set directly and never relabelled, then an update of a box elsewhere: the areas still
    // take the edit into account.
    const NavObstacleList none;
    const NavRect farBox = NavRect::FromCentreSize({8.5f, 8.5f}, {1, 1});
    const char* ways[] = {"SetNode", "MutableCells"};
    for (const char* way : ways) {
        GridGraph g(TenByTen());
        g.Scan(none);
        for (int y = 0; y < g.Depth(); ++y) {
            if (std::string(way) == "SetNode") {
                g.SetNode(2, y, false);
            } else {
                g.MutableCells()[g.Padded(2, y)] &= std::uint8_t(~GridGraph::kWalkableBit);
            }
        }
        g.UpdateBox(farBox, none);
        EXPECT_EQ(g.AreaCount(), 2) << way;
        EXPECT_FALSE(g.IsPathPossible(g.Index(0, 0), g.Index(5, 0))) << way;

        // Once labelled, a later update of the far box alone relies on the kept labelling.
        g.UpdateBox(farBox, none);
        EXPECT_EQ(g.AreaCount(), 2) << way;
        g.SetNode(2, 0, true);
        g.UpdateBox(farBox, none);
        EXPECT_EQ(g.AreaCount(), 1) << way;
        EXPECT_TRUE(g.IsPathPossible(g.Index(0, 9), g.Index(5, 9))) << way;
    }
}

TEST(GridGraphQueryTest, NearestWalkableNode) {
    GridGraph g(TenByTen());
    const NavObstacle list[] = {NavObstacle::Box({5, 5}, {4, 4}),
                                NavObstacle::TagArea({0.5f, 5}, {1, 10}, 3)};
    g.Scan(list);
    struct Case {
        Vector2 p;
        std::uint32_t mask;
        int x, y;
    };
    const Case cases[] = {
        {{1.2f, 1.7f}, kAllTags, 1, 1},   // walkable: its own node
        {{4.2f, 5.5f}, kAllTags, 2, 5},   // inside the block, nearer its left side
        {{6.9f, 3.2f}, kAllTags, 7, 3},   // nearest centre by distance, not by cell steps
        {{-30, 5.5f}, kAllTags, 0, 5},    // off the grid: clamped
        {{-30, 5.5f}, ~(1u << 3), 1, 5},  // tag 3 not allowed: next column
    };
    for (const Case& c : cases) {
        const NodeIndex n = g.NearestWalkable(c.p, c.mask);
        ASSERT_NE(n, kNoNode);
        EXPECT_EQ(g.NodeX(n), c.x) << c.p.x << "," << c.p.y;
        EXPECT_EQ(g.NodeY(n), c.y) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(g.NearestWalkable({5, 5}, 0u), kNoNode);
}

TEST(GridGraphQueryTest, TraversableTagsShapeThePath) {
    // A corridor row y = 5 of tag 4 across the grid splits top and bottom for requesters that
    // may not cross tag 4, though the graph's areas keep them connected.
    GridGraph g(TenByTen());
    const NavObstacle list[] = {NavObstacle::TagArea({5, 5.5f}, {10, 1}, 4)};
    g.Scan(list);
    GridPathfinder finder;
    GridPath path;
    const Vector2 bottom{2.5f, 1.5f};
    const Vector2 top{7.5f, 8.5f};
    finder.FindPath(g, {bottom, top, kAllTags, false}, path);
    ASSERT_FALSE(path.error);
    finder.FindPath(g, {bottom, top, ~(1u << 4), false}, path);
    EXPECT_TRUE(path.error);
    // Tag 4 allowed but tag 0 not: the start snaps into the corridor and the end too.
    finder.FindPath(g, {bottom, top, 1u << 4, false}, path);
    ASSERT_FALSE(path.error);
    for (NodeIndex n : path.nodes) EXPECT_EQ(g.Tag(n), 4);
}

TEST(GridGraphQueryTest, SettingsAreChecked) {
    GridGraphSettings s = TenByTen();
    s.width = 0;
    EXPECT_THROW(GridGraph{s}, std::invalid_argument);
    s = TenByTen();
    s.nodeSize = 0;
    EXPECT_THROW(GridGraph{s}, std::invalid_argument);
}

}  // namespace
}  // namespace engine
