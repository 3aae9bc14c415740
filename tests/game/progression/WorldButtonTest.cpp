/*
 * Checks the world entries of the book list, which send items and characters to another world, and
 * the flight of a key to its resting place. WorldButtonTest loads one scene with a full set of
 * entries, some of them deliberately broken, and calls PutMeInMyWorld() and Bump() directly
 * instead of dragging. KeyFlightTest writes a smaller scene for each flight and steps it frame by
 * frame. In both fixtures the scene must be loaded before gm or an object is used, and paths
 * change once an item has moved to another world root.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/LoadContext.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/guidance/BalaoTip.h"
#include "game/progression/ChaveLivro.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/TeleporterPoints.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Writes an item that starts in Medieval. ChaveClass carries its current world and ChavePosition
// its place, and the sending tests read both back after the move.
std::string Item(const std::string& name, float x) {
    return R"({ "name": ")" + name + R"(", "tag": "dynamic", "position": [)" + std::to_string(x) +
           R"(, 0, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 0.5] },
        { "type": "ChaveClass", "worldNow": "Medieval" }, { "type": "ChavePosition" } ] })";
}

// Medieval holds three items; Jurassic's arrival point has two slots; the Fantasy entry names
// a scenery that does not exist, and the Detective entry a world this scene has no root for.
const char* kWorlds = R"(
    { "name": "Master", "components": [
        { "type": "GameMaster", "worlds": ["/Med", "/Dino", "/Fant", null, null, null],
          "playerOrvik": "/Orvik", "mainCanvas": "/Canvas" } ] },
    { "name": "Orvik", "tag": "Player", "components": [
        { "type": "PlayerController", "balaoTip": "/Orvik/Balao#BalaoTip" } ],
      "children": [ { "name": "Balao", "components": [ { "type": "BalaoTip", "enabled": false } ] } ] },
    { "name": "Dino", "children": [
        { "name": "Dino_Respawn", "position": [50, 0, 0], "children": [
            { "name": "Slot_0", "position": [51, 0, 0], "components": [ { "type": "TeleporterPoints" } ] },
            { "name": "Slot_1", "position": [52, 0, 0], "components": [ { "type": "TeleporterPoints" } ] } ] } ] },
    { "name": "Fant", "children": [ { "name": "Fant_Respawn" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "Bt_Dinossauro", "tag": "livroWorld", "components": [
            { "type": "RectTransform", "sizeDelta": [90, 110] }, { "type": "Image" }, { "type": "Button" },
            { "type": "UiWorldButton", "worldButton": "Dinossauro", "posWorld": "/Dino/Dino_Respawn",
              "cantSendImg": "sprites/ui/chave_vazia", "imgLivro": "./#Image",
              "imgAberto": "./Aberto#Image" } ],
          "children": [ { "name": "Aberto", "components": [
            { "type": "RectTransform" }, { "type": "Image", "enabled": false, "raycastTarget": false } ] } ] },
        { "name": "Bt_Fantasia", "components": [
            { "type": "RectTransform" }, { "type": "Button" },
            { "type": "UiWorldButton", "worldButton": "Fantasia", "posWorld": "/Fant/Fant_Respawn",
              "cenarioAtivar": "Cenario_Nenhum" } ] },
        { "name": "Bt_Detetive", "components": [
            { "type": "RectTransform" }, { "type": "Button" },
            { "type": "UiWorldButton", "worldButton": "Detetive", "posWorld": "/Fant/Fant_Respawn" } ] } ] })";

class WorldButtonTest : public ::testing::Test {
  protected:
    // extra is pasted in after the last object of kWorlds, so it must begin with a comma, or be
    // empty. A failed ASSERT leaves only this helper, which is why the tests check
    // HasFatalFailure() straight after it.
    void Load(const std::string& extra = "") {
        const std::string json = R"({ "objects": [ { "name": "Med", "children": [ )" +
                                 Item("Item_A", 1) + "," + Item("Item_B", 2) + "," +
                                 Item("Item_C", 3) + R"( ] }, )" + kWorlds + extra + " ] }";
        engine::LoadReport report;
        ASSERT_TRUE(h.LoadSceneText(json, &report)) << report.text();
        gm = GameMaster::Instance();
        h.Step();
    }
    // Finds inactive objects as well. A wrong path gives null, and Button() uses the result
    // without a check, so it needs the name of an existing canvas child.
    SceneObject* Obj(const std::string& path) { return h.scene().Find(path, true); }
    UiWorldButton* Button(const std::string& name) {
        return Obj("/Canvas/" + name)->GetComponent<UiWorldButton>();
    }
    bool Logged(const std::string& fragment) {
        for (const auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    engine::testing::TestHarness h;
    GameMaster* gm = nullptr;
};

TEST_F(WorldButtonTest, ItemsGoToTheFreeSlotsOfTheWorldUntilItIsFull) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    UiWorldButton* dino = Button("Bt_Dinossauro");
    auto* slot0 = Obj("/Dino/Dino_Respawn/Slot_0")->GetComponent<TeleporterPoints>();
    auto* slot1 = Obj("/Dino/Dino_Respawn/Slot_1")->GetComponent<TeleporterPoints>();

    dino->PutMeInMyWorld(Obj("/Med/Item_A"));
    // Sending changes the item's parent, so from here on its path begins with /Dino and the old
    // /Med path no longer finds it.
    SceneObject* a = Obj("/Dino/Item_A");
    ASSERT_NE(a, nullptr);  // re-parented under the world root
    EXPECT_EQ(slot0->teleportedGO.get(), a);
    // The occupied slot is saved under the slot's own name with the item's name as the value, so
    // slot names have to differ from each other.
    EXPECT_EQ(AppPrefs::GetString("Slot_0"), "Item_A");
    EXPECT_EQ(a->GetComponent<ChaveClass>()->worldNow, WORLD::Dinossauro);
    // Positions in the scene text are relative to the parent: Dino_Respawn lies at 50 and Slot_0
    // at 51 inside it, which gives 50 + 51 = 101.
    EXPECT_FLOAT_EQ(a->GetComponent<ChavePosition>()->posAtual.x,
                    101.0f);  // the slot's world position
    EXPECT_TRUE(a->GetComponent<ChavePosition>()->changingWorld);
    EXPECT_TRUE(dino->sended);

    // Already in that world: ignored.
    dino->sended = false;
    dino->PutMeInMyWorld(a);
    EXPECT_FALSE(dino->sended);
    EXPECT_EQ(slot1->teleportedGO.get(), nullptr);

    // Slot_0 is taken, so Item_B must go to Slot_1. That fills both slots, which the next step
    // depends on.
    dino->PutMeInMyWorld(Obj("/Med/Item_B"));
    EXPECT_EQ(slot1->teleportedGO.get(), Obj("/Dino/Item_B"));

    // Full: the balloon says so and the item stays where it lies.
    dino->sended = false;
    dino->PutMeInMyWorld(Obj("/Med/Item_C"));
    // Finding Item_C by its old path proves that it was not moved to another parent.
    EXPECT_NE(Obj("/Med/Item_C"), nullptr);
    EXPECT_FALSE(dino->sended);
    EXPECT_TRUE(Logged("Outra cena lotada"));
    auto* balloon = Obj("/Orvik/Balao")->GetComponent<BalaoTip>();
    EXPECT_TRUE(balloon->enabled());
    EXPECT_EQ(balloon->img, dino->cantSendImg);
}

TEST_F(WorldButtonTest, ACharacterGoesToTheArrivalPoint) {
    Load(
        R"(, { "name": "Walker", "tag": "Player", "components": [ { "type": "ChaveClass", "worldNow": "Medieval" } ] })");
    ASSERT_FALSE(HasFatalFailure());
    Button("Bt_Dinossauro")->PutMeInMyWorld(Obj("/Walker"));
    // A character lands on Dino_Respawn itself, at x 50, not on a slot such as Slot_0 at 101. It
    // must not use up a slot either, so Slot_0 stays empty.
    EXPECT_FLOAT_EQ(Obj("/Walker")->transform().position().x, 50.0f);
    EXPECT_EQ(Obj("/Walker")->GetComponent<ChaveClass>()->worldNow, WORLD::Dinossauro);
    EXPECT_EQ(
        Obj("/Dino/Dino_Respawn/Slot_0")->GetComponent<TeleporterPoints>()->teleportedGO.get(),
        nullptr);
}

TEST_F(WorldButtonTest, AnEntryNamingAMissingWorldOrSceneryIsLoggedAndSkipped) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    // World 3 is an index into the game master's worlds list, where the scene text has null. An
    // entry without a root gets its button switched off.
    EXPECT_TRUE(Logged("Bt_Detetive: the game master has no root for world 3"));
    EXPECT_FALSE(Obj("/Canvas/Bt_Detetive")->GetComponent<engine::Button>()->enabled());
    // The button being off does not stop a direct call, so PutMeInMyWorld() has to refuse by
    // itself and leave the item in Medieval.
    Button("Bt_Detetive")->PutMeInMyWorld(Obj("/Med/Item_A"));
    EXPECT_EQ(Obj("/Med/Item_A")->GetComponent<ChaveClass>()->worldNow, WORLD::Medieval);

    EXPECT_TRUE(Logged("Bt_Fantasia: no scenery \"Cenarios/Cenario_Nenhum\""));
    // A missing scenery is milder than a missing world: only the scenery name is cleared, and the
    // entry stays usable.
    EXPECT_TRUE(Button("Bt_Fantasia")->cenarioAtivar.empty());
    EXPECT_TRUE(Obj("/Canvas/Bt_Fantasia")->GetComponent<engine::Button>()->enabled());
}

TEST_F(WorldButtonTest, HoverSwellsAndSettlesADropPulsesOnce) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    UiWorldButton* dino = Button("Bt_Dinossauro");
    auto* rect = Obj("/Canvas/Bt_Dinossauro")->GetComponent<engine::RectTransform>();
    dino->Bump(true);
    h.Advance(0.4f);
    // The hover adds 20 to the height, 110 to 130, and leaves the width at 90.
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 130.0f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, 90.0f);
    dino->Bump(false);
    h.Advance(0.4f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 110.0f);

    // While it is swollen the open book shows, and the cover stays the entry's hit area (the
    // drop is looked for under the picture), only see-through.
    auto* cover = Obj("/Canvas/Bt_Dinossauro")->GetComponent<engine::Image>();
    auto* open = Obj("/Canvas/Bt_Dinossauro/Aberto")->GetComponent<engine::Image>();
    // An alpha other than 1 shows that settling gives back the cover's earlier value and does not
    // simply make it opaque.
    cover->color.a = 0.75f;
    dino->Bump(true);
    // The second call arrives when the cover is already at alpha 0. It must not store that 0 as
    // the value to restore, or the cover would stay invisible after Bump(false).
    dino->Bump(true);
    EXPECT_TRUE(open->enabled());
    EXPECT_TRUE(cover->enabled());
    EXPECT_TRUE(cover->raycastTarget);
    EXPECT_FLOAT_EQ(cover->color.a, 0.0f);
    dino->Bump(false);
    // No time has passed since Bump(false): the pictures switch at once, and only the size needs
    // frames to settle.
    EXPECT_FALSE(open->enabled());
    EXPECT_FLOAT_EQ(cover->color.a, 0.75f);
    h.Advance(0.4f);

    // A send sets sended, and the next Bump(true) uses it up: the entry pulses and returns by
    // itself, instead of staying swollen as in a hover. The size must have settled at 110 first,
    // or the comparison below would mean nothing.
    dino->PutMeInMyWorld(Obj("/Med/Item_A"));
    dino->Bump(true);
    h.Advance(0.1f);
    EXPECT_GT(rect->sizeDelta().y, 110.0f);
    h.Advance(0.5f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 110.0f);  // +10, then back
    EXPECT_FALSE(dino->sended);
}

// A key shown at (0, 0) flying to its resting place.
class KeyFlightTest : public ::testing::Test {
  protected:
    // Loads the key inactive, then shows it, which starts the flight. settings is pasted in as the
    // last fields of ChaveLivro, so it takes no comma at either end. The caller gets the flight
    // component, while key and gm are kept in the fixture.
    ChaveLivro* Show(const std::string& settings, Vector3 rest) {
        const std::string json = R"({ "objects": [
          { "name": "Master", "components": [ { "type": "GameMaster" } ] },
          { "name": "Descanso", "position": [)" +
                                 std::to_string(rest.x) + "," + std::to_string(rest.y) +
                                 R"(, 0] },
          { "name": "Chave_1", "tag": "chave", "active": false, "components": [
              { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true },
              { "type": "ChaveLivro", "nextPos": "/Descanso", )" +
                                 settings + R"( } ],
            "children": [ { "name": "Brilho", "components": [ { "type": "ParticleSystem" } ] } ] } ] })";
        engine::LoadReport report;
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(h.LoadSceneText(json, &report)) << report.text();
        gm = GameMaster::Instance();
        h.Step();
        // The game is resumed before the key is shown, so the flight begins in a running game.
        gm->resume();
        key = h.scene().Find("/Chave_1", true);
        key->SetActive(true);
        return key->GetComponent<ChaveLivro>();
    }
    bool Takeable() { return key->GetComponent<engine::BoxCollider2D>()->enabled(); }

    engine::testing::TestHarness h;
    GameMaster* gm = nullptr;
    SceneObject* key = nullptr;
};

TEST_F(KeyFlightTest, TheKeyArrivesBeforeItCanBeTaken) {
    struct Case {
        std::string name, settings;
        Vector3 rest;
    };
    const std::vector<Case> cases = {
        {"tween", R"("curve": false)", {4, 2, 0}},
        {"arc", R"("curve": true, "speed": 4, "arcHeight": 1)", {4, 0, 0}},
        {"straight up", R"("curve": true, "speed": 4)", {0, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChaveLivro* flight = Show(c.settings, c.rest);
        ASSERT_NE(flight, nullptr);
        // The scene text leaves the collider and Brilho on, so finding both off right after
        // SetActive(true) shows that the flight switched them off.
        EXPECT_FALSE(Takeable());
        EXPECT_FALSE(h.scene().Find("/Chave_1/Brilho", true)->activeSelf());
        float top = -1e9f;
        // The flight disables its own component on landing, which ends the loop. The limit of 180
        // frames keeps a key that never lands from hanging the test; the check after the loop then
        // fails.
        for (int i = 0; i < 180 && flight->enabled(); ++i) {
            h.Step();
            const Vector3 p = key->transform().position();
            // In the "straight up" case start and rest share x 0, so a curve worked out from the
            // horizontal distance could divide by zero. Such a result would show here as infinity
            // or NaN.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            top = std::max(top, p.y);
            // The step may just have ended the flight, and then the collider is rightly on, so the
            // state is asked again.
            if (flight->enabled()) {
                EXPECT_FALSE(Takeable());
            }
        }
        EXPECT_FALSE(flight->enabled());
        EXPECT_TRUE(Takeable());
        EXPECT_TRUE(h.scene().Find("/Chave_1/Brilho", true)->activeSelf());
        const Vector3 p = key->transform().position();
        EXPECT_LT(std::fabs(p.x - c.rest.x), 1.0f);
        EXPECT_LT(std::fabs(p.y - c.rest.y), 1.0f);
        if (c.name == "arc") {
            // Start and rest are both at y 0, so the top equals arcHeight, 1. The tolerance is
            // needed because the height is sampled once per frame and may miss the exact peak.
            EXPECT_NEAR(top, 1.0f, 0.05f);  // arcHeight over the midpoint
        }
        // Each case needs a fresh engine. key and flight are stale after this, until Show() and
        // the next round set them again.
        h.engine().Shutdown();
        h.Restart();
    }
}

TEST_F(KeyFlightTest, ACollectedKeyIsHiddenAndNeverFlies) {
    // Show() cannot be used here, because it shows the key before the test could enter it as
    // collected.
    const std::string json = R"({ "objects": [
      { "name": "Master", "components": [ { "type": "GameMaster" } ] },
      { "name": "Descanso", "position": [4, 0, 0] },
      { "name": "Chave_1", "tag": "chave", "active": false, "components": [
          { "type": "ChaveLivro", "nextPos": "/Descanso", "curve": true } ] } ] })";
    ASSERT_TRUE(h.LoadSceneText(json));
    gm = GameMaster::Instance();
    h.Step();
    gm->resume();
    key = h.scene().Find("/Chave_1", true);
    // The key has to be in the list before SetActive(true), since showing it is what would start
    // the flight.
    gm->chavesColetadas.emplace_back(key);
    key->SetActive(true);
    h.Step(30);
    EXPECT_FALSE(key->activeSelf());
    // The resting place is at x 4, so an x of 0 after 30 frames means that the key never set off.
    EXPECT_FLOAT_EQ(key->transform().position().x, 0.0f);
}

}  // namespace
}  // namespace game
