/*
 * Runs teleporter slots and a rising mask in a room built from JSON text, and checks what they
 * hold, show, play and save. The fixture loads the room, steps once and resumes the game master; a
 * test then moves items with Put, which also steps the harness so that the slots, padlocks and
 * mask can react. StartTide launches the mask's routine and Advance lets time pass for it. Reload
 * restarts the harness and loads the same text again, so anything still known afterwards comes
 * from the saved prefs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "game/audio/SoundController.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/MoveMask.h"
#include "game/puzzles/TeleporterPoints.h"

namespace {

using engine::Vector3;
using game::AppPrefs;

// Three slots side by side under "Slots" (x = 0, 5, 10); three items far away: a plain apple, a
// torch with a flame child, a stone. A lagoon whose tide "Mare" (local y -3) rises toward the
// starfish padlock; a tilt item (the starfish) that stops it and a tilt boat that completes it;
// two padlocks, one wanting the starfish.
const char* kRoom = R"({ "objects": [
  { "name": "Master", "components": [
      { "type": "GameMaster", "chaveArrayObj": ["/Item_Maca", "/Item_Tocha", "/Item_Pedra", "/Item_Estrela"] },
      { "type": "SoundController", "sourceSFXMain": "./#AudioSource" },
      { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Slots", "position": [0, 20, 0], "children": [
      { "name": "Slot_0", "position": [0, 0, 0], "components": [
          { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true }, { "type": "TeleporterPoints" } ] },
      { "name": "Slot_1", "position": [5, 0, 0], "components": [
          { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true }, { "type": "TeleporterPoints" } ] },
      { "name": "Slot_2", "position": [10, 0, 0], "components": [
          { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true }, { "type": "TeleporterPoints" } ] } ] },
  { "name": "Item_Maca", "tag": "dynamic", "position": [-30, 0, 0], "components": [
      { "type": "SpriteRenderer", "sortingOrder": 10 }, { "type": "BoxCollider2D", "size": [0.5, 0.5] },
      { "type": "ChaveClass", "objAtivo": true } ] },
  { "name": "Item_Tocha", "tag": "dynamic", "position": [-30, 5, 0], "components": [
      { "type": "SpriteRenderer", "sortingOrder": 10 }, { "type": "BoxCollider2D", "size": [0.5, 0.5] },
      { "type": "ChaveClass", "objAtivo": true } ],
    "children": [
      { "name": "Fogo", "components": [ { "type": "SpriteRenderer", "sortingOrder": 11 } ] },
      { "name": "Fumaca", "active": false, "components": [ { "type": "SpriteRenderer", "sortingOrder": 12 } ] } ] },
  { "name": "Item_Pedra", "tag": "dynamic", "position": [-30, -5, 0], "components": [
      { "type": "SpriteRenderer", "sortingOrder": 10 }, { "type": "BoxCollider2D", "size": [0.5, 0.5] },
      { "type": "ChaveClass", "objAtivo": true } ] },
  { "name": "Lagoa", "position": [40, 0, 0], "children": [
      { "name": "Mare", "position": [0, -3, 0], "components": [
          { "type": "SpriteRenderer", "enabled": false },
          { "type": "BoxCollider2D", "size": [4, 1], "isTrigger": true, "enabled": false },
          { "type": "AudioSource", "clip": "audio/door", "loop": true, "playOnAwake": false, "volume": 0 },
          { "type": "MoveMask", "speed": 1, "actveCadeado": ["/Cadeado_Estrela#CadeadoClass", "/Cadeado_Outro#CadeadoClass"],
            "actveCadeadoCol": ["/Cadeado_Estrela#BoxCollider2D", "/Cadeado_Outro#BoxCollider2D"],
            "acelObjs": ["/Barco"], "desactvObj": ["/Leito_Seco"], "actvColliders": ["/Margem#BoxCollider2D"],
            "audioComplete": "audio/unlock" } ] } ] },
  { "name": "Item_Estrela", "tag": "dynamic", "position": [60, 0, 0], "components": [
      { "type": "BoxCollider2D", "size": [0.5, 0.5] }, { "type": "InputAccelerometer" }, { "type": "ChaveClass", "objAtivo": true } ] },
  { "name": "Barco", "tag": "dynamic", "position": [60, 5, 0], "components": [
      { "type": "BoxCollider2D", "size": [0.5, 0.5] }, { "type": "InputAccelerometer" } ] },
  { "name": "Cadeado_Estrela", "tag": "cadeado", "position": [60, 10, 0], "components": [
      { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true, "enabled": false },
      { "type": "CadeadoClass", "enabled": false, "perfectObject": "/Item_Estrela" } ] },
  { "name": "Cadeado_Outro", "tag": "cadeado", "position": [60, 15, 0], "components": [
      { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true, "enabled": false },
      { "type": "CadeadoClass", "enabled": false, "perfectObject": "/Barco" } ] },
  { "name": "Leito_Seco" },
  { "name": "Margem", "components": [ { "type": "BoxCollider2D", "enabled": false } ] } ] })";

// The reload tests read back what was stored before the restart, so the harness has to keep its
// prefs.
engine::testing::TestHarness::Options Persistent() {
    engine::testing::TestHarness::Options o;
    o.persistPrefs = true;
    return o;
}

class SlotsAndMaskTest : public ::testing::Test {
  protected:
    void SetUp() override { Load(); }
    void Load() {
        // When this fails during SetUp, googletest skips the test body, so no test starts with gm
        // or mask unset.
        ASSERT_TRUE(h.LoadSceneText(kRoom));
        gm = Find("Master")->GetComponent<game::GameMaster>();
        mask = Find("Lagoa/Mare")->GetComponent<game::MoveMask>();
        h.Step();
        gm->resume();
    }
    // Load looks up gm and mask again after the restart; a test must likewise fetch any other
    // object anew instead of using a pointer from before.
    void Reload() {
        h.Restart();
        Load();
    }
    engine::SceneObject* Find(const std::string& path) {
        // The leading slash is added here, so callers pass "Lagoa/Mare". A missing object is
        // reported by path but does not end the test, and most callers dereference the result at
        // once, so a path must exist in kRoom.
        engine::SceneObject* o = h.scene().Find("/" + path, true);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    game::TeleporterPoints* Slot(int i) {
        return Find("Slots/Slot_" + std::to_string(i))->GetComponent<game::TeleporterPoints>();
    }
    int Order(const std::string& path) {
        return Find(path)->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }
    // The coordinates are world positions: Slot_2 has local x 10 under a parent at y 20, so {10,
    // 20, 0} puts an item right on it.
    void Put(const std::string& path, Vector3 at) {
        Find(path)->transform().setPosition(at);
        h.Step();
    }
    game::CadeadoClass* Padlock(const char* name) {
        return Find(name)->GetComponent<game::CadeadoClass>();
    }
    // What a padlock's unlocking does to its mask.
    void StartTide() {
        mask->actv = true;
        // The routine is hosted by the padlock, not by the mask, and that padlock's component is
        // still disabled in kRoom at this point.
        Padlock("Cadeado_Estrela")->StartRoutine(mask->ChangeMaskScale());
    }
    // Lagoa sits at y 0, so this local height is also the world height, and tests can place items
    // on the tide directly from it.
    float TideY() { return Find("Lagoa/Mare")->transform().localPosition().y; }
    engine::AudioSource* TideSound() {
        return Find("Lagoa/Mare")->GetComponent<engine::AudioSource>();
    }

    engine::testing::TestHarness h{Persistent()};
    // Both pointers refer to components of the scene loaded in h and are set by Load.
    game::GameMaster* gm = nullptr;
    game::MoveMask* mask = nullptr;
};

// --- Teleporter slots -------------------------------------------------------------------------

TEST_F(SlotsAndMaskTest, ASlotTakesOneItemLiftsItByItsPlaceAndIgnoresASecondOne) {
    Put("Item_Maca", {10, 20, 0});
    EXPECT_EQ(Slot(2)->teleportedGO.get(), Find("Item_Maca"));
    EXPECT_EQ(Slot(2)->siblingPos, 2);
    // The apple's own order 10 plus the slot's place 2 gives 12.
    EXPECT_EQ(Order("Item_Maca"), 12);
    // The pref is keyed by the slot's object name and holds the item's object name.
    EXPECT_EQ(AppPrefs::GetString("Slot_2"), "Item_Maca");

    Put("Item_Pedra", {10, 20, 0});  // occupied
    // Both items now lie on the same trigger; the one that came first keeps the slot, and the
    // stone gets neither a lift nor a saved entry.
    EXPECT_EQ(Slot(2)->teleportedGO.get(), Find("Item_Maca"));
    EXPECT_EQ(Order("Item_Pedra"), 10);
    EXPECT_EQ(AppPrefs::GetString("Slot_2"), "Item_Maca");
    Put("Item_Pedra", {-30, -5, 0});  // leaving does nothing either
    EXPECT_EQ(Slot(2)->teleportedGO.get(), Find("Item_Maca"));

    Put("Item_Maca", {0, 20, 0});  // into the first slot: lifted by nothing
    EXPECT_FALSE(Slot(2)->teleportedGO);
    EXPECT_EQ(Slot(0)->teleportedGO.get(), Find("Item_Maca"));
    // The old lift has to come off when the apple changes slots: 12 - 2 + 0 = 10. Without that it
    // would still be 12.
    EXPECT_EQ(Order("Item_Maca"), 10);
    EXPECT_EQ(AppPrefs::GetString("Slot_2"), "");
}

TEST_F(SlotsAndMaskTest, AMultiPartItemIsLiftedWholeAndLoweredBackWhenItLeaves) {
    Put("Item_Tocha", {5, 20, 0});
    // Slot_1 lifts by 1, and the torch and its flame move together, 10 to 11 and 11 to 12, so the
    // flame stays in front of the torch.
    EXPECT_EQ(Order("Item_Tocha"), 11);
    EXPECT_EQ(Order("Item_Tocha/Fogo"), 12);
    // Fumaca is inactive and starts at 12, so a lift would show up here as 13.
    EXPECT_EQ(Order("Item_Tocha/Fumaca"), 12);  // hidden parts stay as they are
    Put("Item_Tocha", {-30, 5, 0});
    EXPECT_EQ(Order("Item_Tocha"), 10);
    EXPECT_EQ(Order("Item_Tocha/Fogo"), 11);
    EXPECT_FALSE(Slot(1)->teleportedGO);
}

TEST_F(SlotsAndMaskTest, ASlotLoadsItsSavedItemAndAClearedSlotLoadsEmpty) {
    // Prepares one case for each slot: Slot_1 keeps its item, Slot_2 is filled and emptied again,
    // and Slot_0 gets a name that is not in the master's chaveArrayObj.
    Put("Item_Maca", {5, 20, 0});
    Put("Item_Pedra", {10, 20, 0});
    Put("Item_Pedra", {-30, -5, 0});
    AppPrefs::SetString("Slot_0", "Item_Desconhecido");
    Reload();
    for (int i = 0; i < 3; ++i) Slot(i)->Load();
    EXPECT_EQ(Slot(1)->teleportedGO.get(), Find("Item_Maca"));
    EXPECT_FALSE(Slot(2)->teleportedGO);  // cleared when the stone left
    EXPECT_FALSE(Slot(0)->teleportedGO);  // a name the registry does not know
}

// --- The rising mask --------------------------------------------------------------------------

TEST_F(SlotsAndMaskTest, TheTideRisesWithItsSoundUntilATiltItemStopsIt) {
    StartTide();
    // No step runs between StartTide and these checks, so the first part of the routine must take
    // effect immediately. All the components checked here are disabled in kRoom.
    EXPECT_TRUE(Find("Lagoa/Mare")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(Find("Lagoa/Mare")->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_TRUE(Padlock("Cadeado_Estrela")->enabled());
    EXPECT_TRUE(Find("Cadeado_Outro")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(TideSound()->isPlaying());
    h.Advance(1.0f);
    // At speed 1 the tide climbs from -3 to about -2 in one second, while the volume goes from 0
    // to about 1. The tolerance allows for the size of the time steps.
    EXPECT_NEAR(TideY(), -2.0f, 0.05f);
    EXPECT_NEAR(TideSound()->volume, 1.0f, 0.05f);

    // Lagoa is at x 40 and the tide is now near y -2, so the starfish lands on it. It is the
    // perfectObject of Cadeado_Estrela, which is the padlock the mask then waits for.
    Put("Item_Estrela", {40, -2, 0});
    EXPECT_FALSE(mask->actv);
    EXPECT_EQ(mask->objColidido.get(), Find("Item_Estrela"));
    EXPECT_EQ(mask->cadeadoClassWaiting.get(), Padlock("Cadeado_Estrela"));
    EXPECT_TRUE(mask->tutorial);
    const float stopped = TideY();
    // A tide still rising would gain about 1.2 here, so an equal height proves the stop; the time
    // also lets the sound fade out.
    h.Advance(1.2f);
    EXPECT_FLOAT_EQ(TideY(), stopped);
    EXPECT_FALSE(TideSound()->isPlaying());  // faded out
    // A stopped mask stays enabled so that it can go on later; completion disables it.
    EXPECT_TRUE(mask->enabled());
}

TEST_F(SlotsAndMaskTest, AStoppedTideRisesAgainOnlyWhenThePadlockOfItsItemIsFilled) {
    StartTide();
    h.Advance(0.5f);
    // Half a second at speed 1 brings the tide from -3 to about -2.5, which is where the starfish
    // is put.
    Put("Item_Estrela", {40, -2.5f, 0});
    const float stopped = TideY();

    // Fills the other padlock with its own perfectObject, to show that the mask reacts only to the
    // padlock it waits for.
    Padlock("Cadeado_Outro")->placedObject = Find("Barco");
    h.Advance(0.5f);
    EXPECT_FALSE(mask->actv);
    EXPECT_FLOAT_EQ(TideY(), stopped);

    // Taken before the move, so the check below does not depend on finding the starfish by its
    // path once the padlock has it.
    engine::SceneObject* star = Find("Item_Estrela");
    Put("Item_Estrela", {60, 10, 0});  // into its padlock, which takes it
    ASSERT_EQ(Padlock("Cadeado_Estrela")->placedObject.get(), star);
    // The padlock took the starfish during the step inside Put; one more step lets the mask notice
    // it.
    h.Step();
    EXPECT_TRUE(mask->actv);
    EXPECT_FALSE(mask->objColidido);
    EXPECT_FALSE(mask->cadeadoClassWaiting);
    h.Advance(1.0f);
    // The rise goes on from the height where it stopped, not from the start at -3.
    EXPECT_NEAR(TideY(), stopped + 1.0f, 0.05f);
    EXPECT_TRUE(TideSound()->isPlaying());
}

TEST_F(SlotsAndMaskTest, AnyOtherTiltObjectCompletesTheTideForGoodAndItLoadsComplete) {
    StartTide();
    h.Advance(0.5f);
    // The boat is listed in the mask's acelObjs, which the starfish is not, and meeting it ends
    // the rise instead of pausing it.
    Put("Barco", {40, -2.5f, 0});
    EXPECT_FALSE(mask->actv);
    EXPECT_FALSE(mask->enabled());
    EXPECT_FALSE(Find("Lagoa/Mare")->GetComponent<engine::BoxCollider2D>()->enabled());
    // Leito_Seco comes from the mask's desactvObj and Margem from its actvColliders; completion
    // switches the first off and the second on.
    EXPECT_FALSE(Find("Leito_Seco")->activeSelf());
    EXPECT_TRUE(Find("Margem")->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_EQ(AppPrefs::GetInt("Mare"), 1);
    EXPECT_TRUE(gm->soundController->sourceSFXMain->isPlaying());  // the completion sound
    h.Advance(1.5f);
    EXPECT_FALSE(TideSound()->isPlaying());

    Reload();
    // A completed tide loads at a height between 0.5 and 0.6, not at the -2.5 or so where the boat
    // met it.
    EXPECT_GE(TideY(), 0.5f);
    EXPECT_LT(TideY(), 0.6f);
    EXPECT_FALSE(Find("Barco")->activeSelf());
    EXPECT_FALSE(TideSound()->enabled());
    EXPECT_FALSE(Find("Leito_Seco")->activeSelf());
    // Shown again with its world, it stays where it is.
    Find("Lagoa")->SetActive(false);
    Find("Lagoa")->SetActive(true);
    // A restarted rise would add about 1 in this second and break the 0.6 limit.
    h.Advance(1.0f);
    EXPECT_LT(TideY(), 0.6f);
    EXPECT_FALSE(TideSound()->isPlaying());
}

}  // namespace
