#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/PlayerController.h"
#include "tests/game/director/DirectorScene.h"

namespace directortest {
namespace {

using engine::Vector3;

// Two doors in the hub's part of the floor: a position change to (-6, 3) and a scene change to
// (-2, -3) that zooms to 5, flips one object's layer and shows a dark area; a door without an
// arrival point; their arrival points; and an object on layer 10 for the door to move.
const char* kDoors = R"(,
    { "name": "Spot_Up", "position": [-6, 3, 0] },
    { "name": "Spot_Down", "position": [-2, -3, 0] },
    { "name": "Dark", "active": false },
    { "name": "Wall", "layer": 10 },
    { "name": "Door_Position", "tag": "changeScene", "layer": 9, "position": [-9, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "changePosition": true, "newPosition": "/Spot_Up" } ] },
    { "name": "Door_Scene", "tag": "changeScene", "layer": 9, "position": [-9, -3, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "changeScene": true, "newPosition": "/Spot_Down",
                        "cameraZoom": 5, "blackArea": "/Dark", "changeLayer": ["/Wall"] } ] },
    { "name": "Door_Broken", "tag": "changeScene", "layer": 9, "position": [-9, 3, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
                      { "type": "InfosTrigger", "changeScene": true } ] })";

class Director : public DirectorRoom {
  protected:
    std::string ExtraObjects() const override { return kDoors; }
    game::InfosTrigger& Door(const char* name) {
        return *Obj(name)->GetComponent<game::InfosTrigger>();
    }
    bool Locked() const {
        return events->changeScene && !mover->onlyOnDoubleClick && !follower->canMove;
    }
};

TEST_F(Director, ALockStopsAWalkAndLocksDoNotCountUp) {
    StartRunning();
    h.TapWorld({-2, 2, 0});
    h.Advance(0.3f);
    ASSERT_TRUE(follower->canMove);
    const Vector3 stoppedAt = Feet();

    events->CanMovePlayer(false);
    EXPECT_TRUE(Locked());
    EXPECT_NEAR(Vector3::Distance(Target(), stoppedAt), 0.0f, 0.01f);  // the target on him
    h.Advance(1.0f);
    EXPECT_NEAR(Vector3::Distance(Feet(), stoppedAt), 0.0f, 0.05f);
    EXPECT_FALSE(gm->playerOrvik->GetComponent<game::PlayerController>()->anim->GetBool("moving"));

    // A second lock, then one unlock: movement is back (the locks are not counted).
    events->CanMovePlayer(false);
    events->CanMovePlayer(true);
    EXPECT_FALSE(events->changeScene);
    EXPECT_TRUE(mover->onlyOnDoubleClick);
    // The unlock leaves him standing until the next tap.
    EXPECT_FALSE(follower->canMove);
    h.TapWorld({-2, -2, 0});
    EXPECT_TRUE(StepUntil([&] { return Vector3::Distance(Feet(), {-2, -2, 0}) < 0.1f; }));
}

TEST_F(Director, ALockEndsAPlainFocusButKeepsOneAskedToStay) {
    StartRunning();
    game::BoundCamera& follow = *gm->boundCamera;
    follow.focusing = true;  // a focus not asked through Focus(true, ...)
    events->CanMovePlayer(false);
    EXPECT_FALSE(follow.focusing);

    events->StartRoutine(events->Focus(true, {1, 1, -10}));
    events->CanMovePlayer(false);
    EXPECT_TRUE(follow.focusing);
    EXPECT_EQ(follow.focusPos, (Vector3{1, 1, -10}));
    events->StartRoutine(events->Focus(false, {}));
    EXPECT_FALSE(follow.focusing);
    EXPECT_FALSE(events->lockFocus);
}

TEST_F(Director, APositionDoorWalksToItsArrivalPointAndGivesMovementBack) {
    StartRunning();
    events->ChangePosition(Door("/Door_Position"));
    EXPECT_TRUE(events->changeScene);
    EXPECT_FALSE(mover->onlyOnDoubleClick);
    EXPECT_TRUE(follower->canMove);  // the active follower walks on under the lock
    EXPECT_TRUE(StepUntil([&] { return !events->changeScene; }, 6.0f))
        << "the walk to the arrival point never ended";
    EXPECT_NEAR(Vector3::Distance(Feet(), {-6, 3, 0}), 0.0f, 0.1f);
    EXPECT_TRUE(mover->onlyOnDoubleClick);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);  // no fade for a position change
}

TEST_F(Director, ASceneDoorFadesOutAndInWithItsZoomLayersAndDarkArea) {
    StartRunning();
    game::InfosTrigger& door = Door("/Door_Scene");
    events->ChangeScene(door);
    EXPECT_TRUE(events->changeScene);
    EXPECT_FALSE(gm->boundCamera->enabled());
    EXPECT_TRUE(fade->isFading);
    EXPECT_TRUE(fade->changeScene);
    EXPECT_EQ(fade->infosTriggers.get(), &door);

    // Taps do nothing while the screen fades: neither the walk target nor the character move.
    h.Advance(1.0f);
    EXPECT_GT(fade->alpha(), 0.3f);
    EXPECT_LT(fade->alpha(), 0.7f);
    const Vector3 target = Target();
    h.TapWorld({3, 3, 0});
    EXPECT_NEAR(Vector3::Distance(Target(), target), 0.0f, 0.01f);

    h.Advance(1.1f);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 5.0f));
    EXPECT_FLOAT_EQ(fade->alpha(), 0.0f);
    EXPECT_NEAR(Vector3::Distance(Feet(), {-2, -3, 0}), 0.0f, 0.1f);  // walked there meanwhile
    EXPECT_FLOAT_EQ(gm->cam->orthographicSize, gm->boundCamera->CalcRatioZoom(5.0f));
    EXPECT_TRUE(Obj("/Dark")->activeSelf());
    EXPECT_EQ(Obj("/Wall")->layer(), 0);
    EXPECT_FALSE(events->changeScene);
    EXPECT_TRUE(gm->boundCamera->enabled());
    EXPECT_EQ(gm->status, game::gameStatus::Resume);
    EXPECT_FALSE(fade->infosTriggers);

    // The next pass puts the layer and the dark area back.
    events->ChangeScene(door);
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 8.0f));
    EXPECT_EQ(Obj("/Wall")->layer(), 10);
    EXPECT_FALSE(Obj("/Dark")->activeSelf());
}

TEST_F(Director, ADoorReachedDuringASceneChangeStaysArmedAndABrokenDoorIsSkipped) {
    StartRunning();
    events->ChangeScene(Door("/Door_Scene"));
    h.Advance(0.5f);
    auto* positionBox = Obj("/Door_Position")->GetComponent<engine::BoxCollider2D>();
    positionBox->SetEnabled(false);  // as the character's trigger does on entering it
    events->ChangePosition(Door("/Door_Position"));
    EXPECT_TRUE(positionBox->enabled());
    EXPECT_EQ(fade->infosTriggers.get(), &Door("/Door_Scene"));
    EXPECT_NEAR(Vector3::Distance(Target(), {-2, -3, 0}), 0.0f, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return !fade->isFading; }, 8.0f));
    EXPECT_FALSE(events->changeScene);

    const size_t errors = h.log().count(engine::LogLevel::Error);
    events->ChangeScene(Door("/Door_Broken"));
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), errors + 1);
    EXPECT_EQ(Logged("Door_Broken"), 1u);
    EXPECT_FALSE(events->changeScene);
    EXPECT_FALSE(fade->isFading);
}

TEST_F(Director, ACaughtKeyHoldsTheCameraTwoSecondsThenMovementReturns) {
    StartRunning();
    const Vector3 rig = gm->camFather->transform().position();
    events->CatchChave();
    EXPECT_TRUE(events->changeScene);
    EXPECT_TRUE(gm->boundCamera->focusing);
    EXPECT_EQ(gm->boundCamera->focusPos, rig);
    EXPECT_FALSE(gm->targetPlayer->activeSelf());
    h.Advance(1.9f);
    EXPECT_TRUE(events->changeScene);
    h.Advance(0.2f);
    EXPECT_FALSE(events->changeScene);
    EXPECT_FALSE(gm->boundCamera->focusing);
    EXPECT_TRUE(gm->targetPlayer->activeSelf());
    EXPECT_TRUE(mover->onlyOnDoubleClick);
}

TEST_F(Director, ATimedFocusOfZeroHoldsUntilReleased) {
    StartRunning();
    events->StartRoutine(events->FocusTimed(0.0f, {2, 2, -10}));
    h.Advance(5.0f);
    EXPECT_TRUE(gm->boundCamera->focusing);
    EXPECT_FLOAT_EQ(gm->boundCamera->focusPos.x, 2.0f);
    events->StartRoutine(events->Focus(false, {}));
    EXPECT_FALSE(gm->boundCamera->focusing);

    // A later timed focus waits for one in force to end, then holds its own time.
    events->StartRoutine(events->FocusTimed(1.0f, {1, 1, -10}));
    events->StartRoutine(events->FocusTimed(1.0f, {3, 3, -10}));
    EXPECT_FLOAT_EQ(gm->boundCamera->focusPos.x, 1.0f);
    h.Advance(1.1f);
    EXPECT_TRUE(gm->boundCamera->focusing);
    EXPECT_FLOAT_EQ(gm->boundCamera->focusPos.x, 3.0f);
    h.Advance(1.1f);
    EXPECT_FALSE(gm->boundCamera->focusing);
}

}  // namespace
}  // namespace directortest
