#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/GridGraph.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsObstacleSource.h"
#include "engine/testing/TestHarness.h"

using engine::BoxCollider2D;
using engine::GridGraph;
using engine::GridGraphSettings;
using engine::NavObstacle;
using engine::NavRect;
using engine::NavShape;
using engine::NodeCollision;
using engine::PhysicsObstacleSource;
using engine::testing::TestHarness;

namespace {

constexpr std::uint32_t kObstacleLayers = (1u << 10) | (1u << 11);

// Solid obstacles on layers 10 and 11, and colliders the grid must not see: an area (trigger),
// a disabled block, a block on another layer and one far away.
const char* kRoom = R"({
  "objects": [
    { "name": "Wall", "layer": 10, "position": [2, 0, 0], "rotation": 90, "scale": [1.5, 1, 1],
      "components": [ { "type": "BoxCollider2D", "size": [2, 1], "offset": [0, 1] } ] },
    { "name": "Post", "layer": 11, "position": [-2, -2, 0], "scale": [2, 2, 1], "components": [
        { "type": "CircleCollider2D", "radius": 0.5 } ] },
    { "name": "Area", "layer": 10, "components": [
        { "type": "BoxCollider2D", "size": [3, 3], "isTrigger": true } ] },
    { "name": "Off", "layer": 10, "components": [ { "type": "BoxCollider2D", "enabled": false } ] },
    { "name": "Rug", "layer": 3, "components": [ { "type": "BoxCollider2D" } ] },
    { "name": "Far", "layer": 10, "position": [100, 100, 0], "components": [ { "type": "BoxCollider2D" } ] }
  ]
})";

}  // namespace

TEST(PhysicsObstacleSource, ListsSolidCollidersOnTheMaskedLayersAsPlacedShapes) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kRoom));
    PhysicsObstacleSource source(h.scene());
    std::vector<NavObstacle> out;
    source.CollectObstacles({{-10, -10}, {10, 10}}, kObstacleLayers, out);
    ASSERT_EQ(out.size(), 2u);

    // The wall: its offset turned with it (one unit along its own y, now world -x), its size
    // scaled along its own axes.
    EXPECT_EQ(out[0].shape, NavShape::Box);
    EXPECT_NEAR(out[0].centre.x, 1.0f, 1e-5f);
    EXPECT_NEAR(out[0].centre.y, 0.0f, 1e-5f);
    EXPECT_NEAR(out[0].size.x, 3.0f, 1e-5f);
    EXPECT_NEAR(out[0].size.y, 1.0f, 1e-5f);
    EXPECT_NEAR(out[0].rotationDegrees, 90.0f, 1e-4f);
    EXPECT_EQ(out[0].layer, 10);
    EXPECT_FALSE(out[0].appliesTag);

    EXPECT_EQ(out[1].shape, NavShape::Circle);
    EXPECT_NEAR(out[1].centre.x, -2.0f, 1e-6f);
    EXPECT_NEAR(out[1].radius, 1.0f, 1e-6f);
    EXPECT_EQ(out[1].layer, 11);

    // Only what overlaps the rectangle; one layer only; triggers when asked for.
    out.clear();
    source.CollectObstacles({{-4, -4}, {-3.5f, -3.5f}}, kObstacleLayers, out);
    EXPECT_TRUE(out.empty());
    source.CollectObstacles({{-10, -10}, {10, 10}}, 1u << 11, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].shape, NavShape::Circle);
    out.clear();
    PhysicsObstacleSource withAreas(h.scene(), true);
    withAreas.CollectObstacles({{-10, -10}, {10, 10}}, kObstacleLayers, out);
    EXPECT_EQ(out.size(), 3u);
}

TEST(PhysicsObstacleSource, GridScanSeesCollidersWhereTheyAreNow) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(kRoom));
    GridGraphSettings settings;
    settings.width = 20;
    settings.depth = 20;
    settings.nodeSize = 0.5f;
    settings.collision = NodeCollision::Point;
    settings.obstacleLayerMask = kObstacleLayers;
    GridGraph graph(settings);
    PhysicsObstacleSource source(h.scene());
    graph.Scan(source);
    EXPECT_FALSE(graph.IsWalkable(graph.CellAt({1.0f, 1.0f})));    // inside the wall
    EXPECT_FALSE(graph.IsWalkable(graph.CellAt({-2.0f, -2.0f})));  // inside the post
    EXPECT_TRUE(graph.IsWalkable(graph.CellAt({0.0f, 0.0f})));     // the area blocks nothing
    EXPECT_TRUE(graph.IsWalkable(graph.CellAt({2.5f, 0.0f})));     // beside the wall

    // A door swung out of the way between scans is seen without a physics step.
    h.scene().Find("Wall")->transform().setPosition({2, 50, 0});
    graph.UpdateBox(NavRect::FromCentreSize({1, 0}, {4, 4}), source);
    EXPECT_TRUE(graph.IsWalkable(graph.CellAt({1.0f, 1.0f})));
    h.scene().Find("Post")->GetComponent<engine::Collider2D>()->SetEnabled(false);
    graph.Scan(source);
    EXPECT_TRUE(graph.IsWalkable(graph.CellAt({-2.0f, -2.0f})));
}

TEST(PhysicsObstacleSource, ThePathFindingServiceOfTheSceneUsesTheColliders) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "settings": { "navigation": { "width": 8, "depth": 8, "nodeSize": 1, "collision": "point",
                                    "obstacleLayerMask": 1024 } },
      "objects": [ { "name": "Crate", "layer": 10, "position": [0.5, 0.5, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.5, 0.5] } ] } ]
    })"));
    auto& nav = h.scene().system<engine::PathfindingService>();
    nav.Scan();
    EXPECT_FALSE(nav.graph().IsWalkable(nav.graph().CellAt({0.5f, 0.5f})));
    EXPECT_TRUE(nav.graph().IsWalkable(nav.graph().CellAt({1.5f, 0.5f})));
}
