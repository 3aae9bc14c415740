/*
 * Runs path requests, graph scans and graph updates against a small walled grid in a headless
 * scene. A test asks through a PathRequester or edits the obstacle list, then calls
 * harness.Step(), and that frame is when the service delivers queued results and applies queued
 * box updates. Obstacle edits do not reach the graph by themselves: Scan or UpdateGraphs has to
 * follow them. Results are pooled objects kept alive by claims, so a pointer from StartPath may be
 * read after the step while its requester still holds it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/DestinationSetter.h"
#include "engine/nav/GraphModifier.h"
#include "engine/nav/GraphUpdateArea.h"
#include "engine/nav/NavFollower.h"
#include "engine/nav/NavObstacleList.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"

namespace engine {
namespace {

// Counts the scans it is told about, so a test can tell a full scan from a box update, which must
// leave the count alone.
class CountingModifier : public GraphModifier {
  public:
    int scans = 0;
    void OnPostScan() override { ++scans; }
};

// Keeps the last destination written to it, with no movement of its own. It is a Behaviour so that
// it can be added to an object, and a NavFollower so that a DestinationSetter beside it can drive
// it.
class FakeFollower : public Behaviour, public NavFollower {
  public:
    Vector3 dest;
    Vector3 destination() const override { return dest; }
    void setDestination(Vector3 v) override { dest = v; }
};

// A 20 x 20 grid of unit nodes over [0, 20] x [0, 20] with a wall at x = 10 that has a gap at
// the top, in a scene of the headless harness.
class PathfindingServiceTest : public ::testing::Test {
  protected:
    // The order matters: the scene is loaded first because service() is looked up in it, and the
    // scan comes last because it needs both the settings and the obstacle source.
    void SetUp() override {
        harness.LoadSceneText(R"({"objects": []})");
        GridGraphSettings s;
        s.centre = {10, 10};
        s.width = 20;
        s.depth = 20;
        s.nodeSize = 1;
        service().Configure(s);
        // Centre (10.5, 9) and size (1, 18) cover x 10 to 11 and y 0 to 18, so the top two rows of
        // nodes stay open as the gap.
        colliders.Obstacles().push_back(NavObstacle::Box({10.5f, 9}, {1, 18}));
        // Passed by address, so obstacles a test adds to the list later are seen by the next scan
        // or update without setting the source again.
        service().setObstacleSource(&colliders);
        service().Scan();
    }
    Scene& scene() { return harness.scene(); }
    PathfindingService& service() { return scene().system<PathfindingService>(); }
    PathRequester* MakeRequester(const std::string& name) {
        return scene().CreateObject(name)->AddComponent<PathRequester>();
    }

    testing::TestHarness harness;
    NavObstacleList colliders;
};

TEST_F(PathfindingServiceTest, ResultsArriveNextFrameInRequestOrder) {
    std::vector<std::string> order;
    PathRequester* a = MakeRequester("a");
    PathRequester* b = MakeRequester("b");
    // The requester made second asks first, so the expected order "b", "a" tells request order
    // apart from creation order.
    PathResult* pb = b->StartPath({1.5f, 1.5f, 0}, {18.5f, 1.5f, 0}, [&](PathResult& r) {
        order.push_back("b");
        EXPECT_FALSE(r.error);
        // Around the wall through the gap at the top: well over the straight 17.
        EXPECT_GT(r.GetTotalLength(), 30.0f);
        EXPECT_EQ(r.vectorPath.front(), (Vector3{1.5f, 1.5f, 0}));
        EXPECT_EQ(r.vectorPath.back(), (Vector3{18.5f, 1.5f, 0}));
    });
    a->StartPath({1, 1, 0}, {3, 1, 0}, [&](PathResult&) { order.push_back("a"); });
    EXPECT_FALSE(b->IsDone());
    EXPECT_FALSE(pb->IsDone());
    EXPECT_TRUE(order.empty());  // nothing during the frame that asked
    harness.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsDone());
}

TEST_F(PathfindingServiceTest, NewRequestCancelsThePreviousWithoutItsCallback) {
    PathRequester* r = MakeRequester("r");
    int first = 0, second = 0;
    PathResult* p1 = r->StartPath({1, 1, 0}, {5, 5, 0}, [&](PathResult&) { ++first; });
    // The same requester asks again before any step. The first path is cancelled inside this call,
    // not at delivery, which is why p1 can be checked straight away.
    r->StartPath({1, 1, 0}, {6, 6, 0}, [&](PathResult&) { ++second; });
    EXPECT_TRUE(p1->IsDone());  // cancelled counts as done for waiters
    EXPECT_EQ(p1->state(), PathState::Cancelled);
    harness.Step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Nothing is pending by now; cancelling then must leave the requester done.
    r->CancelCurrentPathRequest();
    EXPECT_TRUE(r->IsDone());
}

TEST_F(PathfindingServiceTest, PathCallbackAndErrors) {
    PathRequester* r = MakeRequester("r");
    std::vector<bool> errors;
    // Called for failed paths as well as found ones, so one vector records both requests in order.
    r->pathCallback = [&](PathResult& p) { errors.push_back(p.error); };
    r->StartPath({1, 1, 0}, {18, 1, 0});
    harness.Step();
    // Seal the gap: the right side is unreachable, refused without a search.
    colliders.Obstacles().push_back(NavObstacle::Box({10.5f, 19}, {1, 2}));
    // The new box fills x 10 to 11 and y 18 to 20, but the graph keeps the gap until this scan.
    service().Scan();
    r->StartPath({1, 1, 0}, {18, 1, 0});
    harness.Step();
    ASSERT_EQ(errors, (std::vector<bool>{false, true}));
    // Zero expansions shows that the failure came from knowing the two sides are not connected,
    // not from a search that ran dry.
    EXPECT_EQ(r->lastCompletedPath()->expansions, 0u);
}

TEST_F(PathfindingServiceTest, StartPointAdjusterAndTraversableTags) {
    PathRequester* r = MakeRequester("r");
    r->startPointAdjuster = [] { return Vector3{2.5f, 2.5f, 0}; };
    // The start (9, 9) given here is replaced by the adjuster's (2.5, 2.5), which the first point
    // of the path shows.
    PathResult* p = r->StartPath({9, 9, 0}, {2.5f, 6.5f, 0});
    harness.Step();
    EXPECT_EQ(p->vectorPath.front(), (Vector3{2.5f, 2.5f, 0}));

    // A tag area across the left half at y = 4: requesters that may not cross tag 4 fail.
    SceneObject* areaObject = scene().CreateObject("area");
    // With size (10, 1) the area covers x 0 to 10 and y 4 to 5: the whole row 4 of nodes left of
    // the wall, leaving no way round it.
    areaObject->transform().setPosition({5, 4.5f, 0});
    auto* area = areaObject->AddComponent<GraphUpdateArea>();
    area->size = {10, 1};
    area->modifyTag = true;
    area->setTag = 4;
    service().Scan();
    // Node (3, 4) has its centre at (3.5, 4.5), inside the area.
    EXPECT_EQ(service().graph().Tag(service().graph().Index(3, 4)), 4);
    // One bit per tag: clearing bit 4 forbids tag 4 and leaves the others allowed.
    r->traversableTags = ~(1 << 4);
    p = r->StartPath({2.5f, 2.5f, 0}, {2.5f, 6.5f, 0});
    harness.Step();
    EXPECT_TRUE(p->error);
}

TEST_F(PathfindingServiceTest, ClaimAndReleaseReturnResultsToThePool) {
    PathRequester* r = MakeRequester("r");
    PathResult* kept = nullptr;
    r->StartPath({1, 1, 0}, {5, 1, 0}, [&](PathResult& p) {
        kept = &p;
        // The address of kept serves as the owner's token; Release must be given the same one.
        p.Claim(&kept);
    });
    harness.Step();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->claimCount(), 2);  // the requester's and ours
    const std::size_t created = service().pool().created();
    // The next result replaces the requester's claim; ours keeps the old one alive.
    r->StartPath({1, 1, 0}, {6, 1, 0});
    harness.Step();
    EXPECT_EQ(kept->claimCount(), 1);
    // One result is held by the test and the newer one by the requester, so none is free.
    EXPECT_EQ(service().pool().available(), 0u);
    kept->Release(&kept);
    EXPECT_EQ(service().pool().available(), 1u);
    // The token was used up by the first release, so a second one is an error and must not return
    // the result to the pool twice.
    EXPECT_THROW(kept->Release(&kept), std::logic_error);
    // Pooled: further requests reuse results instead of making new ones.
    for (int i = 0; i < 5; ++i) {
        // The requester holds its last result until the next is delivered, so two results taking
        // turns are enough for the whole loop.
        r->StartPath({1, 1, 0}, {float(2 + i), 1, 0});
        harness.Step();
    }
    EXPECT_LE(service().pool().created(), created + 1);
}

TEST_F(PathfindingServiceTest, ScansNotifyModifiersAndTheUpdatedEvent) {
    auto* modifier = scene().CreateObject("mod")->AddComponent<CountingModifier>();
    int updated = 0;
    const int handle = service().AddGraphsUpdated([&] { ++updated; });
    service().Scan();
    EXPECT_EQ(modifier->scans, 1);
    EXPECT_EQ(updated, 1);
    // A box update is queued and applied at the next delivery point; modifiers hear only scans.
    colliders.Obstacles().push_back(NavObstacle::Box({3.5f, 3.5f}, {1, 1}));
    service().UpdateGraphs(colliders.Obstacles().back().Bounds());
    // Still walkable: UpdateGraphs has queued the box around node (3, 3) but not applied it.
    EXPECT_TRUE(service().graph().IsWalkable(service().graph().Index(3, 3)));
    harness.Step();
    EXPECT_FALSE(service().graph().IsWalkable(service().graph().Index(3, 3)));
    EXPECT_EQ(updated, 2);
    EXPECT_EQ(modifier->scans, 1);
    // A disabled modifier is passed over and a removed handler is not called, so both counts must
    // survive the scan below.
    modifier->SetEnabled(false);
    service().RemoveGraphsUpdated(handle);
    service().Scan();
    EXPECT_EQ(modifier->scans, 1);
    EXPECT_EQ(updated, 2);
}

TEST_F(PathfindingServiceTest, DestinationSetterFollowsItsTarget) {
    SceneObject* walker = scene().CreateObject("walker");
    auto* follower = walker->AddComponent<FakeFollower>();
    auto* setter = walker->AddComponent<DestinationSetter>();
    SceneObject* target = scene().CreateObject("target");
    // The setter gets the transform, not a position, so it can read where the target is at the
    // time it writes.
    setter->target = &target->transform();
    target->transform().setPosition({4, 5, 0});
    harness.Step();
    EXPECT_EQ(follower->dest, (Vector3{4, 5, 0}));
    target->transform().setPosition({7, 1, 0});
    ASSERT_TRUE(follower->onSearchPath);
    // No frame has passed since the target moved. The setter's hook alone must bring the
    // destination up to date, so that a search does not start towards the old place.
    follower->onSearchPath();  // just before a search
    EXPECT_EQ(follower->dest, (Vector3{7, 1, 0}));
}

}  // namespace
}  // namespace engine
