/*
 * Tests how a door re-arms the door paired with it. The fixture loads a small room where a
 * character follows a walk target and DoorB's trigger collider starts switched off.
 * CallActiveTrigger on DoorA marks it busy through actv, waits for the character's
 * reachedEndOfPath, switches the partner's collider on and stays busy for a hold before another
 * call counts. The tests move time on through the harness and read the result from actv and the
 * collider. The last one also goes through the GameMaster singleton, to see what a scene change
 * does to a dragged picture.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/movement/InfosTrigger.h"
#include "game/puzzles/MoveObjectsUI.h"

using game::InfosTrigger;

namespace {

// Two doors whose data name each other; Orvik at the origin follows the walk target.
const char* kDoors = R"({
  "settings": { "navigation": { "centre": [0, 0], "width": 20, "depth": 20, "nodeSize": 1 } },
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera" }, { "type": "CameraFade" } ] },
    { "name": "Target" },
    { "name": "Orvik", "components": [ { "type": "PathRequester" }, { "type": "AILerp_Modify" },
                                       { "type": "DestinationSetter", "target": "/Target" } ] },
    { "name": "Arrival", "position": [7, 2, 0] },
    { "name": "DoorA", "tag": "changeScene", "position": [-3, 0, 0],
      "components": [ { "type": "BoxCollider2D", "isTrigger": true },
                      { "type": "InfosTrigger", "actveTrigger": "/DoorB", "changeScene": true,
                        "noItem": true, "newPosition": "/Arrival", "cameraZoom": 5.5,
                        "minCameraPos": [-1, -2, 0], "maxCameraPos": [8, 3, 0],
                        "blackArea": "/Arrival", "changeLayer": ["/Target", "/Arrival"] } ] },
    { "name": "DoorB", "tag": "changeScene", "position": [7, 0, 0],
      "components": [ { "type": "BoxCollider2D", "isTrigger": true, "enabled": false },
                      { "type": "InfosTrigger", "actveTrigger": "/DoorA" } ] },
    { "name": "Master", "components": [ { "type": "GameMaster", "targetPlayer": "/Target",
        "playerOrvik": "/Orvik", "cam": "/Camera#Camera" } ] }
  ]
})";

class DoorData : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadSceneText(kDoors));
        doorA = h.scene().Find("/DoorA")->GetComponent<InfosTrigger>();
        doorB = h.scene().Find("/DoorB")->GetComponent<InfosTrigger>();
        triggerB = h.scene().Find("/DoorB")->GetComponent<engine::BoxCollider2D>();
        orvik = h.scene().Find("/Orvik")->GetComponent<game::AILerp_Modify>();
        h.Step();
        // The character must be at rest here: a call made without StartWalk then re-arms the
        // partner within two frames.
        ASSERT_TRUE(orvik->reachedEndOfPath);
    }
    // Orvik walks 6 units: 2 s.
    void StartWalk() {
        h.scene().Find("/Target")->transform().setPosition({6, 0, 0});
        // Asks for the path at once. Without a walk under way reachedEndOfPath would still be true
        // and the door's wait would end immediately.
        orvik->SearchPath();
        h.Step(2);
        ASSERT_FALSE(orvik->reachedEndOfPath);
    }

    engine::testing::TestHarness h;
    InfosTrigger* doorA = nullptr;
    InfosTrigger* doorB = nullptr;
    engine::BoxCollider2D* triggerB = nullptr;
    game::AILerp_Modify* orvik = nullptr;
};

}  // namespace

TEST_F(DoorData, TheDoorDataIsReadFromTheScene) {
    EXPECT_TRUE(doorA->changeScene);
    // Not in the scene text, so this is the default, as are blackAreaMask below and DoorB's zoom
    // of 4.
    EXPECT_FALSE(doorA->changePosition);
    EXPECT_TRUE(doorA->noItem);
    EXPECT_EQ(doorA->newPosition.get(), h.scene().Find("/Arrival"));
    EXPECT_EQ(doorA->actveTrigger.get(), h.scene().Find("/DoorB"));
    EXPECT_EQ(doorA->cameraZoom, 5.5f);
    EXPECT_EQ(doorA->minCameraPos, (engine::Vector3{-1, -2, 0}));
    EXPECT_EQ(doorA->maxCameraPos, (engine::Vector3{8, 3, 0}));
    EXPECT_EQ(doorA->blackArea.get(), h.scene().Find("/Arrival"));
    EXPECT_FALSE(doorA->blackAreaMask);
    ASSERT_EQ(doorA->changeLayer.size(), 2u);
    EXPECT_EQ(doorA->changeLayer[1].get(), h.scene().Find("/Arrival"));
    EXPECT_EQ(doorB->cameraZoom, 4.0f);
}

TEST_F(DoorData, TheReArmWaitsForTheEndOfTheWalkThenHoldsThreeSeconds) {
    StartWalk();
    // Set by hand, so the check after the walk can tell that re-arming also clears the partner's
    // flag.
    doorB->actv = true;
    doorA->CallActiveTrigger();
    EXPECT_TRUE(doorA->actv);
    h.Advance(1.0f);
    EXPECT_FALSE(triggerB->enabled());  // still walking

    // 2.2 s in all, just past the 2 s walk, so the hold began about 0.2 s ago.
    h.Advance(1.2f);
    ASSERT_TRUE(orvik->reachedEndOfPath);
    EXPECT_TRUE(triggerB->enabled());
    EXPECT_FALSE(doorB->actv);
    EXPECT_TRUE(doorA->actv);

    // A second request during the hold does nothing.
    triggerB->SetEnabled(false);
    // The second call comes about 4.2 s after the first and the check at 4.7 s, both inside a hold
    // that lasts from about 2 s to 5 s.
    h.Advance(2.0f);
    doorA->CallActiveTrigger();
    h.Advance(0.5f);
    EXPECT_FALSE(triggerB->enabled());

    // Now at about 5.3 s the hold is over, and a new call works again.
    h.Advance(0.6f);
    EXPECT_FALSE(doorA->actv);
    doorA->CallActiveTrigger();
    h.Step(2);
    EXPECT_TRUE(triggerB->enabled());
}

// With the partner's collider already on, the call returns without setting actv, so no hold
// starts.
TEST_F(DoorData, APairedDoorAlreadyArmedIsLeftAlone) {
    triggerB->SetEnabled(true);
    doorA->CallActiveTrigger();
    EXPECT_FALSE(doorA->actv);
}

TEST_F(DoorData, ACharacterThatNeverArrivesNeverReArmsThePairedDoor) {
    StartWalk();
    doorA->CallActiveTrigger();
    h.Advance(0.5f);
    orvik->canMove = false;
    // Twice the 2 s walk plus the 3 s hold: the wait has no time limit.
    h.Advance(10.0f);
    EXPECT_FALSE(triggerB->enabled());
    EXPECT_TRUE(doorA->actv);
}

TEST_F(DoorData, ADraggedPictureKeepsItsPlaceOnScreenThroughASceneChange) {
    auto* gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->cameraFade);
    if (!gm->evntClick) {
        gm->evntClick = h.scene().Find("/Master")->AddComponent<game::EventClick>();
    }
    // The picture stays off: only its flag matters here.
    engine::SceneObject* pictureObject = h.scene().CreateObject("Picture");
    pictureObject->SetActive(false);
    auto* picture = pictureObject->AddComponent<game::MoveObjectsUI>();
    gm->evntClick->currentObjectUI = picture;

    doorA->CallActiveTrigger();  // not a scene change: the flag stays
    h.Step(2);
    EXPECT_FALSE(picture->lockCamera);

    // Outlasts the hold of the first call. The collider must also go off again, because a call
    // does nothing while it is on.
    h.Advance(3.1f);
    triggerB->SetEnabled(false);
    gm->cameraFade->changeScene = true;
    doorA->CallActiveTrigger();
    h.Step(2);
    EXPECT_TRUE(picture->lockCamera);
    EXPECT_TRUE(triggerB->enabled());
}
