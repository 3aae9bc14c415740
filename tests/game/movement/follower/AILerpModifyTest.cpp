/*
 * Runs the path follower inside a small simulated scene and checks how it requests, takes up,
 * blends, walks and releases paths. The fixture builds a walled room, and a test then either lets
 * the navigation service answer real requests or switches those off and hands made-up paths
 * straight to OnPathComplete. Results are shared by pointer and counted by claims, so the storage
 * of made-up paths must outlive the follower. The last two tests load their own scenes to cover
 * old scene data and a missing requester.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nav/DestinationSetter.h"
#include "engine/nav/NavObstacleList.h"
#include "engine/nav/PathRequester.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "game/movement/AILerp_Modify.h"

using engine::PathResult;
using engine::Vector3;
using game::AILerp_Modify;

namespace {

// An infinite coordinate in the destination means that there is none.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Counts what the follower reports, for the cases that depend on how often it happens.
class CountingFollower : public AILerp_Modify {
    ORVIK_COMPONENT("CountingFollower")
  public:
    int targetReached = 0;
    int pathsTaken = 0;
    void OnTargetReached() override { ++targetReached; }
    // The count goes up before the base class looks at the result, so a failed path is counted as
    // well.
    void OnPathComplete(PathResult& p) override {
        ++pathsTaken;
        AILerp_Modify::OnPathComplete(p);
    }
};

ORVIK_REGISTER_COMPONENT(CountingFollower, "CountingFollower", s) { s.base("AILerp_Modify"); }

// A 20 x 20 grid of unit nodes over [0, 20]^2 with a wall at x = 10 open at the top; a walker
// standing at (2.5, 5.5) whose destination setter follows /Target.
const char* kRoom = R"({
  "settings": { "navigation": { "centre": [10, 10], "width": 20, "depth": 20, "nodeSize": 1 } },
  "objects": [
    { "name": "Target", "position": [2.5, 5.5, 0] },
    { "name": "Walker", "position": [2.5, 5.5, 0],
      "components": [ { "type": "PathRequester" }, { "type": "CountingFollower" },
                      { "type": "DestinationSetter", "target": "/Target" } ] }
  ]
})";

// Fills in the points alone, with no search behind them. The follower keeps a pointer to the
// result it is given, so callers store it in the fixture's list before handing it over.
PathResult StraightPath(std::vector<Vector3> points) {
    PathResult p;
    p.vectorPath = std::move(points);
    return p;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Follower : public ::testing::Test {
  protected:
    void SetUp() override {
        // The scene comes first because the navigation service belongs to it. The wall must be in
        // the list, and the list set as the source, before Scan builds the grid from it. No frame
        // has run when SetUp ends, so a test can still move the target before the first request.
        ASSERT_TRUE(h.LoadSceneText(kRoom));
        // Centre and size: the box covers x from 10 to 11 and y from 0 to 18, which leaves a gap
        // two units high under the top edge at 20.
        walls.Obstacles().push_back(engine::NavObstacle::Box({10.5f, 9}, {1, 18}));
        service().setObstacleSource(&walls);
        service().Scan();
        walker = h.scene().Find("/Walker")->GetComponent<CountingFollower>();
        target = &h.scene().Find("/Target")->transform();
    }
    engine::PathfindingService& service() { return h.scene().system<engine::PathfindingService>(); }
    // Stops automatic requests so that hand-made paths are the only ones taken up.
    void FollowOnlyGivenPaths() {
        walker->canSearch = false;
        walker->setDestination({kInf, kInf, kInf});
        // An enabled setter would write the position of /Target over the infinite destination.
        walker->gameObject().GetComponent<engine::DestinationSetter>()->SetEnabled(false);
    }
    Vector3 at() const { return walker->transform().position(); }

    // Hand-made results outlive the harness: the follower releases its claim when torn down.
    std::vector<PathResult> given = std::vector<PathResult>(8);
    // The service holds a pointer to this list, so it too is declared before the harness.
    engine::NavObstacleList walls;
    engine::testing::TestHarness h;
    CountingFollower* walker = nullptr;
    engine::Transform* target = nullptr;
};

}  // namespace

TEST_F(Follower, WalksARealPathAroundTheWallAtConstantSpeedAndReportsTheEndOnce) {
    target->setPosition({15.5f, 5.5f, 0});
    // The first run asks; the answer comes at the delivery point of the same frame.
    h.Step();
    ASSERT_TRUE(walker->hasPath());
    EXPECT_FALSE(walker->pathPending());
    const float length = walker->path->GetTotalLength();
    // The start and the target are 13 apart in a straight line, but the walker has to climb to y =
    // 18 or above and come down again.
    EXPECT_GT(length, 20.0f);  // through the gap at the top, not the straight 13

    Vector3 before = at();
    h.Step();
    EXPECT_NEAR(Vector3::Distance(before, at()), 3.0f * h.dt(), 1e-4f);
    EXPECT_NEAR(walker->velocity().magnitude(), 3.0f, 1e-2f);
    EXPECT_EQ(walker->desiredVelocity(), walker->velocity());

    // At 3 units a second the whole length takes length / 3 seconds; the extra tenth makes sure
    // that the end is passed.
    h.Advance(length / 3.0f + 0.1f);
    ExpectNear(at(), {15.5f, 5.5f, 0});
    EXPECT_TRUE(walker->reachedEndOfPath);
    EXPECT_EQ(walker->remainingDistance(), 0.0f);
    // Re-planning every 0.5 s reports the end at most once per path taken up.
    EXPECT_GE(walker->targetReached, 1);
    EXPECT_LE(walker->targetReached, walker->pathsTaken);
}

TEST_F(Follower, WithoutADestinationNoRequestIsEverMade) {
    walker->gameObject().GetComponent<engine::DestinationSetter>()->SetEnabled(false);
    // One infinite coordinate is enough to count as no destination, and then even the explicit
    // requests below are refused.
    walker->setDestination({kInf, 0, 0});
    h.Step(3);
    walker->SearchPath();
    walker->ForceSearchPath();
    EXPECT_FALSE(walker->pathPending());
    EXPECT_EQ(service().pendingRequests(), 0u);
    h.Advance(1.0f);
    EXPECT_EQ(walker->pathsTaken, 0);
    EXPECT_FALSE(walker->hasPath());
    ExpectNear(at(), {2.5f, 5.5f, 0});
}

TEST_F(Follower, RequestsAreRateLimitedWhileTheDestinationMovesEveryFrame) {
    h.Step();
    const int before = walker->pathsTaken;
    for (int frame = 0; frame < 120; ++frame) {  // 2 s
        // The target slides from x = 3 to 8.95, so it stays on the walker's side of the wall and
        // changes in every frame.
        target->setPosition({3.0f + 0.05f * float(frame), 12.5f, 0});
        h.Step();
    }
    const int taken = walker->pathsTaken - before;
    EXPECT_GE(taken, 3);
    EXPECT_LE(taken, 5);  // at most two a second, plus the one due at the start
}

TEST_F(Follower, ANewPathBlendsFromTheOldCourseForOneFifthOfASecond) {
    FollowOnlyGivenPaths();
    h.Step();
    walker->Teleport({0, 0, 0}, false);
    given[0] = StraightPath({{0, 0, 0}, {10, 0, 0}});
    walker->OnPathComplete(given[0]);
    h.Advance(1.0f);  // walking right along y = 0
    const Vector3 origin = at();
    ASSERT_NEAR(origin.y, 0.0f, 1e-5f);

    // A new path straight up from where the character stands.
    given[1] = StraightPath({origin, origin + Vector3{0, 10, 0}});
    walker->OnPathComplete(given[1]);
    // Taking up a path while another is being followed restarts the blend clock and remembers
    // where the old course was left.
    EXPECT_EQ(walker->pathSwitchInterpolationTime, 0.0f);
    ExpectNear(walker->previousMovementOrigin, origin);
    // The old course is kept as the vector from the switch point to the end of the old path. After
    // one second at speed 3 the character is near x = 3, so the vector is about (7, 0, 0).
    ExpectNear(walker->previousMovementDirection, {10 - origin.x, 0, 0});

    for (int frame = 1; frame <= 18; ++frame) {
        h.Step();
        const float t = float(frame) * h.dt();
        // The weight of the new path grows from 0 to 1 in 0.2 s, while both courses go on at full
        // speed. At t = 0.1 the old course is 0.3 to the right, the new one 0.3 up and the weight
        // 0.5, which puts the character at (0.15, 0.15) from the origin.
        const float alpha = std::min(5.0f * t, 1.0f);
        const Vector3 onOld = origin + Vector3{3.0f * t, 0, 0};
        const Vector3 onNew = origin + Vector3{0, 3.0f * t, 0};
        ExpectNear(at(), Vector3::Lerp(onOld, onNew, alpha), 1e-3f);
        // The limit sits just under 0.2 so that rounding in the frame that completes the blend
        // cannot fail the test. Before that frame some of the old sideways motion must remain.
        if (t < 0.199f) {
            EXPECT_GT(at().x, origin.x + 1e-4f) << "frame " << frame;
        }
    }
    // After 0.2 s the character is on the new path.
    EXPECT_NEAR(at().x, origin.x, 1e-4f);
}

TEST_F(Follower, WithoutBlendingANewPathIsTakenAtOnce) {
    FollowOnlyGivenPaths();
    walker->interpolatePathSwitches = false;
    h.Step();
    walker->Teleport({0, 0, 0}, false);
    given[0] = StraightPath({{0, 0, 0}, {10, 0, 0}});
    walker->OnPathComplete(given[0]);
    h.Advance(0.5f);
    const Vector3 origin = at();
    given[1] = StraightPath({origin, origin + Vector3{0, 10, 0}});
    walker->OnPathComplete(given[1]);
    h.Step();
    // The whole first step goes up the new path, with no sideways remainder of the old one.
    ExpectNear(at(), origin + Vector3{0, 3.0f * h.dt(), 0}, 1e-4f);
}

// Walking right from (0, 0) to (5, 0), a new path is taken up whose closest point to the feet
// lies 3 units along it; how far back the character starts depends on the turn.
TEST_F(Follower, APathThatTurnsTheCharacterAroundStartsBehindItsClosestPoint) {
    struct Case {
        const char* name;
        Vector3 from, to;
        float expectedDistance;
    };
    // The step back is 0.6 times the part of the new direction that points against the old one. A
    // full turn gives 3 - 0.6 = 2.4, and 135 degrees gives 3 - 0.6 * 0.707 = 2.58. At 90 degrees
    // or less nothing is taken off.
    const float diagonal = 3.0f - 0.6f * std::sqrt(0.5f);
    const std::vector<Case> cases = {
        {"straight back", {8, 0, 0}, {0, 0, 0}, 3.0f - 0.6f},
        {"back and up at 135 degrees", Vector3{5, 0, 0} + Vector3{3, -3, 0} * std::sqrt(0.5f),
         Vector3{5, 0, 0} + Vector3{-7, 7, 0} * std::sqrt(0.5f), diagonal},
        {"sideways", {5, -3, 0}, {5, 7, 0}, 3.0f},
        {"onwards", {2, 0, 0}, {12, 0, 0}, 3.0f},
    };
    FollowOnlyGivenPaths();
    h.Step();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Clearing the path gives each case a fresh start, free of the one before it.
        walker->Teleport({5, 0, 0}, true);
        // Each case uses two entries of the list, so its eight entries cover exactly these four
        // cases; a fifth needs a longer list.
        given[2 * i] = StraightPath({{0, 0, 0}, {10, 0, 0}});
        walker->OnPathComplete(given[2 * i]);
        // No frame runs in this loop, so the interpolator is moved by hand to the point (5, 0),
        // where it heads right when the second path arrives.
        walker->interpolator.MoveToClosestPoint({5, 0, 0});
        given[2 * i + 1] = StraightPath({cases[i].from, cases[i].to});
        walker->OnPathComplete(given[2 * i + 1]);
        EXPECT_NEAR(walker->interpolator.distance(), cases[i].expectedDistance, 1e-4f);
    }
}

TEST_F(Follower, AFailedPathIsReleasedAndTheOldOneKept) {
    FollowOnlyGivenPaths();
    h.Step();
    walker->Teleport({0, 0, 0}, false);
    given[0] = StraightPath({{0, 0, 0}, {10, 0, 0}});
    walker->OnPathComplete(given[0]);
    h.Advance(0.5f);
    const float distance = walker->interpolator.distance();

    given[1] = StraightPath({{0, 0, 0}, {0, 10, 0}});
    given[1].error = true;
    // Set to false first, to show that a failed result still lets the follower ask again.
    walker->canSearchAgain = false;
    walker->OnPathComplete(given[1]);
    EXPECT_TRUE(walker->canSearchAgain);
    // The failed result ends with no claim on it, while the followed path keeps the single claim
    // it had.
    EXPECT_EQ(given[1].claimCount(), 0);
    EXPECT_EQ(walker->path, &given[0]);
    EXPECT_EQ(given[0].claimCount(), 1);
    EXPECT_EQ(walker->interpolator.distance(), distance);
    // The old path is not just kept: the walk along it goes on.
    h.Step();
    EXPECT_GT(walker->interpolator.distance(), distance);
}

TEST_F(Follower, ASinglePointPathIsWalkedFromTheFeet) {
    FollowOnlyGivenPaths();
    h.Step();
    walker->Teleport({2, 5, 0}, false);
    given[0] = StraightPath({{5, 5, 0}});
    walker->OnPathComplete(given[0]);
    ASSERT_TRUE(walker->hasPath());
    // One point makes no segment, so the feet position is put in front of it. From (2, 5) to (5,
    // 5) is 3 units, walked in one second at speed 3, hence the 1.1 s below.
    ASSERT_EQ(walker->interpolator.points().size(), 2u);
    ExpectNear(walker->interpolator.points()[0], {2, 5, 0});
    EXPECT_NEAR(walker->remainingDistance(), 3.0f, 1e-5f);
    h.Advance(1.1f);
    ExpectNear(at(), {5, 5, 0});
    EXPECT_TRUE(walker->reachedEndOfPath);
}

TEST_F(Follower, APathEndingWhereItStartsReportsTheEndWhenTakenUp) {
    h.Step(3);  // the destination is the walker's own position
    ASSERT_GE(walker->pathsTaken, 1);
    EXPECT_TRUE(walker->reachedEndOfPath);
    // Every path here has no length, so each one taken up reports the end exactly once.
    EXPECT_EQ(walker->targetReached, walker->pathsTaken);

    // The same, by hand: reported inside OnPathComplete, before any movement.
    FollowOnlyGivenPaths();
    const int reached = walker->targetReached;
    given[0] = StraightPath({at(), at()});
    walker->OnPathComplete(given[0]);
    EXPECT_TRUE(walker->reachedEndOfPath);
    EXPECT_EQ(walker->targetReached, reached + 1);
}

TEST_F(Follower, StoppedHoldsThePositionWhileRequestsGoOn) {
    target->setPosition({5.5f, 15.5f, 0});
    h.Advance(0.5f);
    walker->isStopped = true;
    const Vector3 held = at();
    const int before = walker->pathsTaken;
    target->setPosition({3.5f, 16.5f, 0});
    h.Advance(1.2f);
    ExpectNear(at(), held, 1e-6f);
    // With a request due every half second, 1.2 s of standing still leaves time for at least two.
    EXPECT_GE(walker->pathsTaken - before, 2);
    EXPECT_TRUE(walker->hasPath());
    walker->isStopped = false;
    h.Step();
    EXPECT_GT(Vector3::Distance(at(), held), 0.0f);
}

TEST_F(Follower, CanMoveOffFreezesTheCharacterAndUpdatePositionOffOnlyMovesTheSimulation) {
    target->setPosition({8.5f, 5.5f, 0});
    // The first step brings the path and the second starts the walk. The target is 6 units away on
    // the same side of the wall, so the walker is still under way in all the checks below.
    h.Step(2);
    walker->canMove = false;
    const Vector3 held = at();
    h.Advance(0.5f);
    ExpectNear(at(), held, 1e-6f);

    walker->canMove = true;
    walker->updatePosition = false;
    h.Advance(0.5f);
    ExpectNear(at(), held, 1e-6f);
    // Half a second at speed 3 moves the simulation about 1.5 units while the transform stays put.
    // position() then gives the simulated place, not the transform's.
    EXPECT_GT(walker->simulatedPosition.x, held.x + 1.0f);
    EXPECT_EQ(walker->position(), walker->simulatedPosition);
}

TEST_F(Follower, TheCharacterIsNeverTurned) {
    walker->transform().setEulerAngles({0, 0, 30});
    target->setPosition({5.5f, 12.5f, 0});
    h.Advance(1.0f);
    EXPECT_NEAR(walker->transform().eulerAngles().z, 30.0f, 1e-3f);
    // The computed rotation is kept but not applied.
    EXPECT_NE(walker->nextRotation, walker->transform().rotation());
}

TEST_F(Follower, QueriesAndSimpleSetters) {
    FollowOnlyGivenPaths();
    h.Step();
    // With no path to follow, the steering target is the character's own position.
    EXPECT_EQ(walker->steeringTarget(), walker->simulatedPosition);
    walker->Teleport({0, 0, 0}, false);
    given[0] = StraightPath({{0, 0, 0}, {4, 0, 0}, {4, 6, 0}});
    walker->OnPathComplete(given[0]);
    // The two segments measure 4 and 6, which gives 10.
    EXPECT_FLOAT_EQ(walker->remainingDistance(), 10.0f);
    walker->setRemainingDistance(3.0f);
    // With 3 of the 10 units left, the point is 7 along: 4 to the right and then 3 up.
    ExpectNear(walker->interpolator.position(), {4, 3, 0});
    ExpectNear(walker->steeringTarget(), {4, 9, 0});  // position plus the segment's vector
    // A negative remainder is held at the end of the path.
    walker->setRemainingDistance(-5.0f);
    EXPECT_EQ(walker->remainingDistance(), 0.0f);

    walker->setMaxSpeed(7.0f);
    EXPECT_EQ(walker->speed, 7.0f);
    EXPECT_EQ(walker->maxSpeed(), 7.0f);
    EXPECT_EQ(walker->GetFeetPosition(), walker->position());
    walker->ChangePathSwitchInterpolationTime(0.3f);
    EXPECT_EQ(walker->pathSwitchInterpolationTime, 0.3f);
    walker->Move({3, 3, 0});
    // Move leaves the transform where it was.
    EXPECT_EQ(at(), (Vector3{0, 0, 0}));
}

TEST_F(Follower, TeleportClearsThePathAndAsksForANewOne) {
    target->setPosition({5.5f, 12.5f, 0});
    h.Advance(0.3f);
    ASSERT_TRUE(walker->hasPath());
    h.Advance(0.3f);
    walker->Teleport({3.5f, 3.5f, 0}, true);
    EXPECT_FALSE(walker->hasPath());
    EXPECT_FALSE(walker->reachedEndOfPath);
    // The request goes out within Teleport itself, without waiting for the next one that is due.
    EXPECT_TRUE(walker->pathPending());
    EXPECT_EQ(walker->previousPosition1, (Vector3{3.5f, 3.5f, 0}));
    EXPECT_EQ(walker->previousPosition2, (Vector3{3.5f, 3.5f, 0}));
    EXPECT_EQ(at(), (Vector3{3.5f, 3.5f, 0}));
    h.Step();
    ASSERT_TRUE(walker->hasPath());
    // The new path starts from the place teleported to, not from where the old walk stopped.
    ExpectNear(walker->interpolator.points().front(), {3.5f, 3.5f, 0});
}

TEST_F(Follower, DisablingCancelsTheRequestAndReleasesThePath) {
    target->setPosition({5.5f, 12.5f, 0});
    h.Step(2);
    ASSERT_TRUE(walker->hasPath());
    PathResult* followed = walker->path;
    // The count is compared with its earlier value rather than with zero, so the test covers the
    // follower's own claim and no other.
    const int claims = followed->claimCount();
    walker->SearchPath();
    ASSERT_TRUE(walker->pathPending());
    walker->SetEnabled(false);
    EXPECT_FALSE(walker->pathPending());
    EXPECT_FALSE(walker->hasPath());
    EXPECT_EQ(walker->path, nullptr);
    EXPECT_TRUE(walker->requester()->IsDone());
    EXPECT_EQ(followed->claimCount(), claims - 1);
    const int taken = walker->pathsTaken;
    h.Step(2);
    // The request cancelled by disabling must not be delivered in later frames.
    EXPECT_EQ(walker->pathsTaken, taken);

    walker->SetEnabled(true);  // initialises again and asks at once
    EXPECT_TRUE(walker->pathPending());
    h.Step();
    EXPECT_EQ(walker->pathsTaken, taken + 1);
}

TEST_F(Follower, SetPathTakesFinishedPathsAndStartsFreshOnes) {
    FollowOnlyGivenPaths();
    h.Step();
    // Finished by another requester: taken up at once.
    auto* other = h.scene().CreateObject("Other")->AddComponent<engine::PathRequester>();
    PathResult* finished = other->StartPath({2.5f, 5.5f, 0}, {6.5f, 5.5f, 0});
    h.Step();
    ASSERT_TRUE(finished->IsDone());
    walker->SetPath(*finished);
    EXPECT_EQ(walker->path, finished);

    // Not started: requested through the follower's own requester.
    PathResult& fresh = given[0];
    fresh.startPoint = at();
    fresh.endPoint = {6.5f, 5.5f, 0};
    // This works even with automatic requests off and no destination, because the result carries
    // its own start and end points.
    walker->SetPath(fresh);
    EXPECT_TRUE(walker->pathPending());
    h.Step();
    EXPECT_FALSE(walker->pathPending());
    ExpectNear(walker->interpolator.endPoint(), {6.5f, 5.5f, 0});

    // Its own delivered path, or one still being computed, is a caller error.
    EXPECT_THROW(walker->SetPath(*walker->requester()->lastCompletedPath()), std::invalid_argument);
    PathResult* pending = other->StartPath({2.5f, 5.5f, 0}, {3.5f, 5.5f, 0});
    EXPECT_THROW(walker->SetPath(*pending), std::invalid_argument);
}

TEST(FollowerScene, OldSceneDataMovesTheTargetIntoADestinationSetter) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [
        { "name": "Goal", "position": [4, 2, 0] },
        { "name": "Old", "components": [ { "type": "PathRequester" },
          { "type": "AILerp_Modify", "targetCompatibility": "/Goal", "speed": 2.5,
            "repathRate": 0.25, "canMove": false } ] }
      ]
    })"));
    // The scene text gives no version and no DestinationSetter. Loading moves the old target
    // reference into a setter, clears the old field and raises the version, and the other settings
    // keep their values.
    auto* follower = h.scene().Find("/Old")->GetComponent<AILerp_Modify>();
    EXPECT_EQ(follower->version, AILerp_Modify::kDataVersion);
    EXPECT_FALSE(follower->targetCompatibility);
    ASSERT_NE(follower->target(), nullptr);
    EXPECT_EQ(follower->target(), &h.scene().Find("/Goal")->transform());
    // The destination is already set after loading, before any frame has run.
    EXPECT_EQ(follower->destination(), (Vector3{4, 2, 0}));
    EXPECT_EQ(follower->speed, 2.5f);
    EXPECT_EQ(follower->repathRate, 0.25f);
    EXPECT_FALSE(follower->canMove);

    follower->setTarget(nullptr);
    // Removing the target also takes the destination away, so the follower does not keep walking
    // to the last known place.
    EXPECT_TRUE(std::isinf(follower->destination().x));
}

TEST(FollowerScene, WithoutARequesterTheFollowerSaysSo) {
    engine::testing::TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({
      "objects": [ { "name": "Lonely", "components": [ { "type": "AILerp_Modify" } ] } ]
    })"));
    EXPECT_TRUE(h.log().contains("AILerp_Modify on /Lonely: no PathRequester"));
    // The missing requester is reported on loading; running frames afterwards must do no harm.
    h.Step(3);
}
