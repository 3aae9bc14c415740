/*
 * Checks single rules of the medieval boss fight by calling them directly instead of playing the
 * fight. The first two tests feed tables of values to static functions that choose the boss's
 * chase speed and waypoint. The others use the game's own scene, paused, with the companion and a
 * vase switched on by the fixture; they call her trigger and vase handlers and read her flags, the
 * animator and a count of navigation updates.
 */
#include <gtest/gtest.h>

#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/characters/BossMedieval.h"
#include "game/characters/LunessaAI.h"
#include "game/movement/PlayerController.h"
#include "tests/support/DemoSceneTest.h"

namespace fightrulestest {
namespace {

using engine::Vector3;
using game::BossMedieval;
using State = game::BossClass::StateBoss;

TEST(ChaseSpeed, MovesOneStepTowardsTheBandFromTheSideTheDistanceAllows) {
    struct Case {
        float speed, distance, expected;
    };
    // Taken from the class, so the expected values follow if the step is changed.
    constexpr float kStep = BossMedieval::kChaseSpeedStep;
    const Case cases[] = {
        {3.1f, 0.5f, 3.1f - kStep},  // close: slower
        {3.1f, 2.0f, 3.1f + kStep},  // far: faster
        {3.1f, 1.0f, 3.1f + kStep},  // exactly at the distance counts as far
        {3.0f, 0.5f, 3.0f},          // the bottom of the band
        {3.25f, 2.0f, 3.25f},        // the top of the band
        {2.5f, 0.5f, 2.5f},          // below the band and close: stays
        {2.5f, 2.0f, 2.5f + kStep},  // below the band and far: comes back up
        {3.6f, 2.0f, 3.6f},          // above the band and far: stays
        {3.6f, 0.5f, 3.6f - kStep},  // above the band and close: comes back down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << " at " << c.distance);
        // The last argument is the distance that parts close from far. The band runs from 3.0 to
        // 3.25, and a speed outside it may move back towards it but not further away.
        EXPECT_FLOAT_EQ(BossMedieval::ChaseSpeed(c.speed, c.distance, 1.0f), c.expected);
    }
}

TEST(ChaseWaypoint, IsTheOneBeforeHersAndNeverOffTheRing) {
    struct Case {
        int hers, expected;
    };
    // With six waypoints the valid indices are 0 to 5. 6 gives 5, but 7 would give 6, off the
    // ring, and falls to 0. 0 and -1 also give 0 and do not wrap round to 5.
    const Case cases[] = {{3, 2}, {1, 0}, {0, 0}, {-1, 0}, {6, 5}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hers);
        EXPECT_EQ(BossMedieval::NextWaypoint(c.hers, 6), c.expected);
    }
}

// The shipped game, paused, with Lunessa's fight object switched on by hand: its rules are
// called directly.
class CompanionRules : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        // A fatal failure in the base SetUp only returns from there; going on would use a game
        // that did not load.
        if (HasFatalFailure()) return;
        h.Step(3);
        WaitForTransition();
        // Paused, so that the fight does not change the state the tests set by hand.
        gm->pause();
        engine::SceneObject* object = Obj("/Medieval/Lunessa_AI");
        object->SetActive(true);
        lunessa = object->GetComponent<game::LunessaAI>();
        vase = Obj("/Medieval/Arena_Boss/Vaso_1");
        vase->SetActive(true);
        // The vase's collider sits on a child object, not on the vase itself.
        vaseBox =
            vase->transform().Find("Colisor")->gameObject().GetComponent<engine::BoxCollider2D>();
        ground = Obj("/Medieval/Med_SalaBoss_Chao")->GetComponent<engine::BoxCollider2D>();
        ASSERT_TRUE(lunessa && vaseBox && ground);
        // Counts updates of the navigation graph, the visible result of a rescan.
        h.scene().system<engine::PathfindingService>().AddGraphsUpdated([this] { ++scans; });
    }

    game::LunessaAI* lunessa = nullptr;
    engine::SceneObject* vase = nullptr;
    engine::BoxCollider2D* vaseBox = nullptr;
    engine::BoxCollider2D* ground = nullptr;
    int scans = 0;
};

TEST_F(CompanionRules, EveryTouchRescansAndOnlyAVaseOutsideTheAttackRunRestsHerTrigger) {
    lunessa->stateAtual = State::Move;
    lunessa->OnTriggerEnter2D(*ground);
    EXPECT_EQ(scans, 1) << "any collider";
    EXPECT_TRUE(lunessa->coliderStatus);

    lunessa->stateAtual = State::Atk;
    lunessa->OnTriggerEnter2D(*vaseBox);
    EXPECT_EQ(scans, 2);
    EXPECT_TRUE(lunessa->coliderStatus) << "a vase during her attack run does nothing";

    lunessa->stateAtual = State::Move;
    // Set by hand, so that the touch has something to clear.
    lunessa->moving = true;
    lunessa->OnTriggerEnter2D(*vaseBox);
    EXPECT_FALSE(lunessa->coliderStatus);
    EXPECT_FALSE(lunessa->moving);
    EXPECT_FALSE(lunessa->col2d->enabled());

    // A second touch 2 s into the rest. If it started the rest again, she would be re-armed at 6 s
    // and the check at 4.1 s would fail. The rest runs on although the game is paused.
    h.Advance(2.0f);
    lunessa->OnTriggerEnter2D(*vaseBox);
    EXPECT_FALSE(lunessa->coliderStatus) << "still resting";
    h.Advance(2.1f);
    EXPECT_TRUE(lunessa->coliderStatus) << "re-armed 4 s after the first touch";
}

TEST_F(CompanionRules, TheCagedOrvikTurnsTowardsTheSideOfTheTouchedVase) {
    auto* orvik = gm->playerOrvik->GetComponent<game::PlayerController>();
    engine::Animator* a = orvik->anim.get();
    const Vector3 middle = gm->cam->transform().position();
    // Half of a 1280 pixel wide view: the camera's centre has to fall exactly on the dividing line
    // for the middle case to mean anything.
    ASSERT_FLOAT_EQ(gm->cam->WorldToScreenPoint(middle).x, 640.0f);
    struct Case {
        const char* what;
        float dx;
        bool caged;
        bool left, right;  // expected, from left = false, right = false
    };
    // The cage matters for the left side here: right turns him even when not caged, and the exact
    // middle turns him neither way.
    const Case cases[] = {
        {"left, not caged", -3, false, false, false},
        {"left, caged", -3, true, true, false},
        {"right", 3, false, false, true},
        {"the middle", 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The animator keeps its flags from case to case, so both are cleared first.
        a->SetBool("gradeEsquerda", false);
        a->SetBool("gradeDireita", false);
        orvik->presoGrade = c.caged;
        lunessa->CheckPosVaso(middle + Vector3{c.dx, 0, 0});
        EXPECT_EQ(a->GetBool("gradeEsquerda"), c.left);
        EXPECT_EQ(a->GetBool("gradeDireita"), c.right);
    }
}

}  // namespace
}  // namespace fightrulestest
