/*
 * Drives the boss base class through a recorder subclass that replaces its state steps with notes,
 * so the tests see which step ran and when. The fixture loads a small room with one fighter, lets
 * the first frame pass and empties the notes. Tests then set the state by hand, pause and resume
 * through the game master, or hand over path results, and compare the notes and the fighter's
 * fields. The follower does not search by itself, so paths come from the fighter's own request.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nav/PathResult.h"
#include "engine/nav/PathfindingService.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/characters/BossClass.h"
#include "game/movement/AILerp_Modify.h"
#include "tests/support/GameSceneTest.h"

using game::BossClass;
using State = game::BossClass::StateBoss;

namespace {

// Notes which step ran, and what the pause flags read when it did.
class StepRecorder : public BossClass {
    ORVIK_COMPONENT("StepRecorder")
  public:
    std::vector<std::string> steps;
    // -1 means no step yet, or no animator. It differs from both 0, frozen, and 1, running.
    float animSpeedSeen = -1.0f;
    bool canMoveSeen = false;

    void Note(const char* step) {
        steps.emplace_back(step);
        // Read while the step runs, so a test can tell whether the thaw came before the step or
        // after it.
        animSpeedSeen = anim ? anim->speed : -1.0f;
        canMoveSeen = lerp_Modify && lerp_Modify->canMove;
    }

  protected:
    // None of the overrides calls the base step, so a change of state seen in a test comes from
    // the test or from the code that picks the step.
    void StartState() override { Note("Start"); }
    void IdleState() override { Note("Idle"); }
    void MoveState() override { Note("Move"); }
    void HitState() override { Note("Hit"); }
    void AtkState() override { Note("Atk"); }
    void DeadState() override { Note("Dead"); }
};

// Registered under the name the room's JSON uses, with BossClass as its base entry.
ORVIK_REGISTER_COMPONENT(StepRecorder, "StepRecorder", s) { s.base("BossClass"); }

// An open 20 x 12 floor, the game master and one fighter at (-6, 0) with a follower that never
// searches by itself and a sprite child with an animator.
const char* kBossClassRoom = R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 20, "depth": 12, "nodeSize": 0.5 } },
  "objects": [
    { "name": "Master", "components": [ { "type": "GameMaster" } ] },
    { "name": "Fighter", "position": [-6, 0, 0],
      "components": [ { "type": "PathRequester" },
                      { "type": "AILerp_Modify", "speed": 3, "canSearch": false },
                      { "type": "StepRecorder" } ],
      "children": [ { "name": "Sprite", "components": [
          { "type": "SpriteRenderer" }, { "type": "Animator", "controller": "anim/walk_target" } ] } ] }
  ]
})";

class BossClassRoom : public testsupport::GameSceneTest {
  protected:
    void SetUp() override {
        // A failed assertion inside LoadRoom only leaves LoadRoom; the wrapper makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(LoadRoom(1280, 720, kBossClassRoom));
        fighter = h.scene().Find("/Fighter")->GetComponent<StepRecorder>();
        ASSERT_NE(fighter, nullptr);
        ResumeAfterFirstFrame();
        // Steps noted while loading are dropped, so the tests count from an empty list.
        fighter->steps.clear();
    }
    StepRecorder* fighter = nullptr;
};

TEST_F(BossClassRoom, CreationTakesTheOwnPartsAndTheCharacters) {
    EXPECT_TRUE(fighter->lerp_Modify);
    EXPECT_TRUE(fighter->seeker);
    ASSERT_TRUE(fighter->anim);
    // The fighter has no animator of its own; the one on its child is taken.
    EXPECT_EQ(fighter->anim->gameObject().name(), "Sprite");
    EXPECT_EQ(fighter->gm.get(), gm);
}

TEST_F(BossClassRoom, EachStateRunsItsOwnStepAndAnythingElseFallsBackToIdle) {
    struct Case {
        int value;
        const char* step;  // nullptr: no step that frame
        State after;
    };
    // 0 to 5 are the real states. 6 is just past the end, -1 just below the start and 1000 far
    // outside.
    const Case cases[] = {
        {0, "Start", State::Start}, {1, "Idle", State::Idle},   {2, "Move", State::Move},
        {3, "Hit", State::Hit},     {4, "Atk", State::Atk},     {5, "Dead", State::Dead},
        {6, nullptr, State::Idle},  {-1, nullptr, State::Idle}, {1000, nullptr, State::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        fighter->steps.clear();
        fighter->stateAtual = static_cast<State>(c.value);
        h.Step();
        if (c.step) {
            EXPECT_EQ(fighter->steps, std::vector<std::string>{c.step});
        } else {
            EXPECT_TRUE(fighter->steps.empty());
        }
        // An unknown value costs one frame: the state becomes Idle, but Idle's step waits for the
        // next frame.
        EXPECT_EQ(fighter->stateAtual, c.after);
    }
    // After the fallback, the next frame runs Idle's step.
    fighter->steps.clear();
    h.Step();
    EXPECT_EQ(fighter->steps, std::vector<std::string>{"Idle"});
}

TEST_F(BossClassRoom, PauseFreezesAndTheFirstFrameOfPlayThawsBeforeTheStep) {
    gm->pause();
    // Checked before a frame has run, so pause() itself has to do the freezing.
    EXPECT_EQ(fighter->anim->speed, 0.0f);
    EXPECT_FALSE(fighter->lerp_Modify->canMove);
    h.Step();
    h.Step();
    EXPECT_TRUE(fighter->steps.empty()) << "no step runs while paused";

    gm->resume();
    // No h.Step() comes between: by the time resume() returns, one step has run, and what it noted
    // shows the animator and follower already thawed.
    EXPECT_EQ(fighter->steps, std::vector<std::string>{"Start"});
    EXPECT_EQ(fighter->animSpeedSeen, 1.0f);
    EXPECT_TRUE(fighter->canMoveSeen);
}

TEST_F(BossClassRoom, APathIsAskedForUntilOneSucceedsAndLaterOnesChangeNothing) {
    engine::PathResult failed;
    failed.error = true;
    fighter->OnPathComplete(failed);
    EXPECT_FALSE(fighter->moving) << "a failed path leaves the fighter asking again";

    fighter->FindPath({4, 0, 0});
    // The answer may take some frames to arrive; three are allowed.
    for (int i = 0; i < 3 && !fighter->moving; ++i) h.Step();
    ASSERT_TRUE(fighter->moving);
    ASSERT_NE(fighter->seeker->lastCompletedPath(), nullptr);
    const float length = fighter->seeker->lastCompletedPath()->GetTotalLength();
    // The straight way from -6 to 4 is 10 units; 8 leaves room for the ends being moved onto the
    // grid.
    EXPECT_GT(length, 8.0f);
    EXPECT_FLOAT_EQ(fighter->distPoint, length);

    engine::PathResult later;
    // This path is 1 unit long, so taking it would change distPoint visibly.
    later.vectorPath = {{0, 0, 0}, {0, 1, 0}};
    fighter->OnPathComplete(later);
    EXPECT_FLOAT_EQ(fighter->distPoint, length) << "a completion while moving is ignored";

    // The follower walks the same path.
    for (int i = 0; i < 60; ++i) h.Step();
    // At 60 frames a second and speed 3 the walk covers about 3 units, from -6 to near -3; -4
    // leaves some slack.
    EXPECT_GT(h.scene().Find("/Fighter")->transform().position().x, -4.0f);
}

TEST_F(BossClassRoom, ADisabledFighterStaysStillWhenEnabledAgain) {
    fighter->SetEnabled(false);
    // Off and on within the same frame, and still no step is expected in the next one.
    fighter->SetEnabled(true);
    h.Step();
    EXPECT_TRUE(fighter->steps.empty());
}

}  // namespace
