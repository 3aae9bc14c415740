#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsObstacleSource.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/movement/DynamicGridObstacle2D.h"

using engine::Bounds;
using engine::Vector3;
using game::DynamicGridObstacle2D;

namespace {

// A 20 x 20 grid of unit nodes centred on the origin that sees layer 10, and a 1 x 1 crate on
// layer 10 covering the node whose centre is (0.5, 0.5).
const char* kRoom = R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 20, "depth": 20, "nodeSize": 1,
                                "obstacleLayerMask": 1024 } },
  "objects": [
    { "name": "Crate", "layer": 10, "position": [0.5, 0.5, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1] },
                      { "type": "DynamicGridObstacle2D" } ] }
  ]
})";

class GridObstacle : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneText(kRoom));
        source = std::make_unique<engine::PhysicsObstacleSource>(h.scene());
        service().setObstacleSource(source.get());
        service().Scan();  // as the game master does when first run
        crate = h.scene().Find("/Crate");
        obstacle = crate->GetComponent<DynamicGridObstacle2D>();
        collider = crate->GetComponent<engine::BoxCollider2D>();
        h.Advance(0.5f);  // past the first checks
    }
    engine::PathfindingService& service() { return h.scene().system<engine::PathfindingService>(); }
    // Boxes requested while stepping `seconds` (each frame's requests wait for the next frame).
    int RequestsOver(float seconds) {
        int total = 0;
        const int frames = static_cast<int>(std::lround(seconds / h.dt()));
        for (int i = 0; i < frames; ++i) {
            h.Step();
            total += int(service().pendingGraphUpdates());
        }
        h.Step();  // apply the last ones
        return total;
    }
    bool Blocked(float x, float y) {
        const auto& g = service().graph();
        return !g.IsWalkable(g.CellAt({x, y}));
    }
    void MoveCrateBy(float dx) {
        crate->transform().setPosition(crate->transform().position() + Vector3{dx, 0, 0});
    }

    engine::testing::TestHarness h;
    std::unique_ptr<engine::PhysicsObstacleSource> source;
    engine::SceneObject* crate = nullptr;
    DynamicGridObstacle2D* obstacle = nullptr;
    engine::BoxCollider2D* collider = nullptr;
};

Bounds Box(Vector3 centre, Vector3 size) { return {centre, size * 0.5f}; }

}  // namespace

TEST_F(GridObstacle, MovesBelowTheToleranceAreIgnoredAndLargerOnesUpdateTheGrid) {
    ASSERT_TRUE(Blocked(0.5f, 0.5f));
    MoveCrateBy(0.5f);
    EXPECT_EQ(RequestsOver(1.0f), 0);
    EXPECT_TRUE(Blocked(0.5f, 0.5f));  // the grid still has the crate where it was

    MoveCrateBy(1.0f);  // 1.5 from the box of the last update
    // One update pass; boxes without depth are never merged, so old and new go separately.
    EXPECT_EQ(RequestsOver(1.0f), 2);
    EXPECT_FALSE(Blocked(0.5f, 0.5f));
    EXPECT_TRUE(Blocked(2.0f, 0.5f));
    EXPECT_EQ(obstacle->prevBounds.center, (Vector3{2.0f, 0.5f, 0}));
    EXPECT_EQ(RequestsOver(1.0f), 0);
}

TEST_F(GridObstacle, SwitchingTheColliderOffUpdatesTheOldBoxOnceAndOnAgainOnePass) {
    collider->SetEnabled(false);
    EXPECT_EQ(RequestsOver(1.0f), 1);
    EXPECT_FALSE(Blocked(0.5f, 0.5f));
    EXPECT_FALSE(obstacle->prevEnabled);

    collider->SetEnabled(true);
    EXPECT_EQ(RequestsOver(1.0f), 2);  // old and new box of one pass (no depth, no merge)
    EXPECT_TRUE(Blocked(0.5f, 0.5f));
    EXPECT_TRUE(obstacle->prevEnabled);
    EXPECT_EQ(RequestsOver(1.0f), 0);
}

TEST_F(GridObstacle, ChecksRunAtMostOncePerCheckTimeOfRealTime) {
    // Let a check happen now, then move twice within 0.2 s.
    obstacle->lastCheckTime = -9999.0f;
    h.Step();
    const float checkedAt = obstacle->lastCheckTime;
    MoveCrateBy(1.5f);
    h.Step();
    EXPECT_EQ(service().pendingGraphUpdates(), 0u);
    EXPECT_EQ(obstacle->lastCheckTime, checkedAt);
    // The first check 0.2 s after the last one sees the move.
    int frames = 0;
    while (service().pendingGraphUpdates() == 0 && frames < 30) {
        h.Step();
        ++frames;
    }
    EXPECT_GE(obstacle->lastCheckTime - checkedAt, 0.2f - 1e-4f);
    EXPECT_LT(obstacle->lastCheckTime - checkedAt, 0.2f + h.dt());
}

TEST_F(GridObstacle, TurnsCountByTheirEffectOnTheBox) {
    struct Case {
        float degrees;
        int requests;
    };
    // A unit square: 30 degrees moves its corners little and its box extents (0.68) times the
    // angle stay below 1; a quarter turn gives the same box but 0.71 * pi / 2 > 1.
    for (const Case c : {Case{30, 0}, Case{90, 2}}) {
        SCOPED_TRACE(c.degrees);
        crate->transform().setEulerAngles({0, 0, 0});
        obstacle->prevRotation = crate->transform().rotation();
        crate->transform().setEulerAngles({0, 0, c.degrees});
        EXPECT_EQ(RequestsOver(0.5f), c.requests);
    }
}

TEST(GridObstacleMerge, OverlappingBoxesWithDepthMergeWhenThatCoversLess) {
    struct Case {
        const char* name;
        Bounds previous, current;
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {"overlapping cubes", Box({0, 0, 0}, {2, 2, 2}), Box({0.5f, 0, 0}, {2, 2, 2}), 1},
        {"far apart", Box({0, 0, 0}, {1, 1, 1}), Box({5, 0, 0}, {1, 1, 1}), 2},
        {"touching", Box({0, 0, 0}, {1, 1, 1}), Box({1, 0, 0}, {1, 1, 1}), 2},
        {"flat boxes on top of each other", Box({0, 0, 0}, {2, 2, 0}), Box({0.1f, 0, 0}, {2, 2, 0}),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto boxes = DynamicGridObstacle2D::UpdateBoxes(c.previous, c.current);
        ASSERT_EQ(boxes.size(), c.boxes);
        if (c.boxes == 1) {
            EXPECT_EQ(boxes[0].min(), (Vector3{-1, -1, -1}));
            EXPECT_EQ(boxes[0].max(), (Vector3{1.5f, 1, 1}));
        } else {
            EXPECT_EQ(boxes[0].center, c.previous.center);  // the old box first
            EXPECT_EQ(boxes[1].center, c.current.center);
        }
    }
    EXPECT_FLOAT_EQ(DynamicGridObstacle2D::BoundsVolume(Box({3, 3, 3}, {2, 3, 4})), 24.0f);
    EXPECT_EQ(DynamicGridObstacle2D::BoundsVolume(Box({3, 3, 3}, {2, 3, 0})), 0.0f);
}

TEST_F(GridObstacle, ARemovedColliderDisablesTheObstacleAndDestroyingItClearsItsCells) {
    h.scene().Destroy(collider);
    h.Step(2);
    EXPECT_TRUE(h.log().contains("DynamicGridObstacle2D on /Crate: the collider was removed"));
    EXPECT_FALSE(obstacle->enabled());

    // The grid still holds the crate until the obstacle itself goes.
    EXPECT_TRUE(Blocked(0.5f, 0.5f));
    h.scene().Destroy(obstacle);
    h.Step();
    EXPECT_EQ(service().pendingGraphUpdates(), 1u);
    h.Step();
    EXPECT_FALSE(Blocked(0.5f, 0.5f));
}

TEST(GridObstacleScene, WithoutAColliderItSaysOneMustBeAttached) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [ { "name": "Ghost", "components": [ { "type": "DynamicGridObstacle2D",
                                                        "updateError": 0.5, "checkTime": 1 } ] } ]
    })"));
    EXPECT_TRUE(h.log().contains(
        "DynamicGridObstacle2D on /Ghost: a Collider2D must be attached to the object"));
    auto* obstacle = h.scene().Find("/Ghost")->GetComponent<DynamicGridObstacle2D>();
    EXPECT_FALSE(obstacle->enabled());
    EXPECT_EQ(obstacle->updateError, 0.5f);
    EXPECT_EQ(obstacle->checkTime, 1.0f);
}
