#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Vector3.h"
#include "tests/game/movement/follower/MoverScene.h"

using engine::Vector3;
using movementtest::MoverRoom;

namespace {

class Mover : public MoverRoom {
  protected:
    void SetUp() override {
        MoverRoom::SetUp();
        // Only the mover's own requests count here.
        orvik->canSearch = false;
        lunessa->canSearch = false;
    }
    // A tap at a world point: down (the target moves in this frame), then up.
    bool TapReplans(Vector3 world) {
        const float before = orvik->lastRepath;
        Down(world);
        const bool replanned = orvik->lastRepath != before;
        Up(world);
        return replanned;
    }
    Vector3 TargetAt() const { return target->position(); }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST_F(Mover, ATapMustBeMoreThanAFifthOfAUnitFromTheTarget) {
    struct Case {
        float offset;
        bool replans;
    };
    for (const Case c : {Case{0.15f, false}, Case{0.25f, true}}) {
        SCOPED_TRACE(c.offset);
        target->setPosition({1, 1, 0});
        const Vector3 tap{1 + c.offset, 1, 0};
        EXPECT_EQ(TapReplans(tap), c.replans);
        ExpectNear(TargetAt(), c.replans ? tap : Vector3{1, 1, 0});
    }
    EXPECT_TRUE(orvik->canMove);
    EXPECT_TRUE(mover->waitCoroutine.running());
}

TEST_F(Mover, APadlockTappedAgainFromNearbyDoesNotReplanButTheGroundNearItDoes) {
    // The padlock stands at (3, 0); the target 1 unit from it.
    target->setPosition({2, 0, 0});
    EXPECT_FALSE(TapReplans({3.3f, 0.2f, 0}));
    ExpectNear(TargetAt(), {2, 0, 0});
    EXPECT_TRUE(TapReplans({2, 1.5f, 0}));
    ExpectNear(TargetAt(), {2, 1.5f, 0});

    // From afar the padlock is walked to like the ground.
    target->setPosition({-1, 0, 0});
    EXPECT_TRUE(TapReplans({3.3f, 0.2f, 0}));
    ExpectNear(TargetAt(), {3.3f, 0.2f, 0});
}

TEST_F(Mover, ItemsAndTapsOutsideTheGroundAreIgnored) {
    EXPECT_FALSE(TapReplans({-3, 0, 0}));     // the item: the tap detection takes it
    EXPECT_FALSE(TapReplans({0, -4.5f, 0}));  // nothing on the mask
    ExpectNear(TargetAt(), {1, 1, 0});
}

TEST_F(Mover, ATouchThatBeginsOnTheInterfaceNeverMovesTheTarget) {
    const Vector3 overButton{5, 3.33f, 0};
    h.TouchDown(Screen(overButton));
    h.Step();
    EXPECT_FALSE(mover->notUI);
    for (Vector3 p : {Vector3{3, 3, 0}, Vector3{0, 2, 0}, Vector3{-2, 1, 0}}) {
        h.TouchMove(Screen(p));
        h.Step();
    }
    Up({-2, 1, 0});
    ExpectNear(TargetAt(), {1, 1, 0});
    EXPECT_FALSE(marker->GetBool("click"));

    // One that begins on the ground drags the target along, but not over the interface.
    Down({0, 2, 0});
    EXPECT_TRUE(mover->notUI);
    EXPECT_TRUE(marker->GetBool("click"));
    h.TouchMove(Screen({-1, 2, 0}));
    h.Step();
    ExpectNear(TargetAt(), {-1, 2, 0});
    h.TouchMove(Screen(overButton));
    h.Step();
    ExpectNear(TargetAt(), {-1, 2, 0});
    Up(overButton);
    EXPECT_FALSE(mover->notUI);
    EXPECT_FALSE(marker->GetBool("click"));
}

TEST_F(Mover, WithTapToWalkOffTouchesAreIgnoredEvenTheirEnd) {
    Down({-1, 2, 0});
    ASSERT_TRUE(marker->GetBool("click"));
    mover->onlyOnDoubleClick = false;
    Up({-1, 2, 0});
    EXPECT_TRUE(marker->GetBool("click"));  // the end of the touch was not seen
    EXPECT_TRUE(mover->notUI);
    EXPECT_FALSE(TapReplans({-2, 3, 0}));
    ExpectNear(TargetAt(), {-1, 2, 0});
}

TEST_F(Mover, TouchesCountOnlyWhileTheGameRuns) {
    gm->pause();
    EXPECT_FALSE(TapReplans({-2, 3, 0}));
    gm->resume();
    EXPECT_TRUE(TapReplans({-2, 3, 0}));
}

TEST_F(Mover, TheThreeDimensionalFormTakesTheHitPointAndRemembersNoObject) {
    mover->use2D = false;
    target->setPosition({2, 0, 0});
    EXPECT_TRUE(TapReplans({3.3f, 0.2f, 0}));  // the padlock, 1 unit away
    ExpectNear(TargetAt(), {3.3f, 0.2f, -1});  // at the padlock's depth
    EXPECT_TRUE(TapReplans({-2, 3, 0}));
    ExpectNear(TargetAt(), {-2, 3, 0});
    EXPECT_FALSE(TapReplans({0, -4.5f, 0}));
}

TEST_F(Mover, ProgrammaticPlacementReplansEveryFollowerActiveOrNot) {
    ASSERT_FALSE(lunessa->gameObject().activeInHierarchy());
    Down({-2, 3, 0});  // a walk being watched
    h.Step();
    ASSERT_TRUE(mover->waitCoroutine.running());
    orvik->canMove = false;
    const float orvikBefore = orvik->lastRepath;
    const float lunessaBefore = lunessa->lastRepath;

    mover->UpdatePosition({-3, 2, 5});
    ExpectNear(TargetAt(), {-3, 2, 0});
    EXPECT_NE(orvik->lastRepath, orvikBefore);
    EXPECT_NE(lunessa->lastRepath, lunessaBefore);
    EXPECT_FALSE(orvik->canMove);  // untouched
    EXPECT_FALSE(mover->waitCoroutine.running());
    EXPECT_FALSE(marker->GetBool("click"));  // the marker is back at its start

    // A point without ground does nothing.
    mover->UpdatePosition({0, -4.5f, 0});
    ExpectNear(TargetAt(), {-3, 2, 0});
    Up({-2, 3, 0});
}

TEST_F(Mover, ReachablePlayerAsksTheGridWhetherThePathIsPossible) {
    EXPECT_TRUE(mover->ReachablePlayer(orvik->gameObject()));
    target->setPosition({6.5f, 0, 0});  // beyond the wall
    EXPECT_FALSE(mover->ReachablePlayer(orvik->gameObject()));
}

class WalkWatcher : public MoverRoom {};

TEST_F(WalkWatcher, TheMarkerEndsOnceTheCharacterArrivedAndTheFingerIsUp) {
    Down({-2, 3, 0});  // 3.6 units away: 1.2 s of walking
    Up({-2, 3, 0});
    h.Advance(0.5f);
    EXPECT_FALSE(EndClickFired());
    h.Advance(1.3f);
    EXPECT_TRUE(orvik->reachedEndOfPath);
    EXPECT_TRUE(EndClickFired());
    EXPECT_TRUE(h.log().contains("click False"));
    EXPECT_FALSE(mover->waitCoroutine.running());
}

TEST_F(WalkWatcher, AHeldFingerKeepsTheMarkerUntilItIsLifted) {
    Down({-1, 1, 0});
    h.Advance(1.5f);
    ASSERT_TRUE(orvik->reachedEndOfPath);
    EXPECT_FALSE(EndClickFired());
    Up({-1, 1, 0});
    h.Step();
    EXPECT_TRUE(EndClickFired());
}

TEST_F(WalkWatcher, AnUnreachableTargetEndsTheMarkerAtOnce) {
    Down({6.5f, -2, 0});  // ground beyond the wall
    h.Step(3);
    EXPECT_TRUE(EndClickFired());
    EXPECT_FALSE(marker->GetBool("click"));  // even with the finger still down
    EXPECT_FALSE(mover->waitCoroutine.running());
    Up({6.5f, -2, 0});
}

TEST_F(WalkWatcher, ANewTapReplacesTheWatcher) {
    Down({-2, 3, 0});
    Up({-2, 3, 0});
    h.Advance(0.3f);
    Down({-2, -2, 0});
    Up({-2, -2, 0});
    h.Advance(0.5f);
    EXPECT_FALSE(EndClickFired());  // the first walk's end is never reported
    h.Advance(2.5f);
    EXPECT_TRUE(EndClickFired());
    ExpectNear(orvik->transform().position(), {-2, -2, 0});
}
