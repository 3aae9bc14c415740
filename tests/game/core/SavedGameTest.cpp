/*
 * Restores saved games into one test scene and checks the result object by object, followed by the
 * reset, the play time, the completion marker and the build label. The fixture's Start fixes the
 * order: write the saved values, load the scene, take the master, call LoadGame, step one frame. A
 * padlock takes its content back only when its world is shown, so tests of that content call
 * EnterMedieval as well. Damaged values run through a table whose rows name the bad key and check
 * what must keep its old value. Tests about restarts or a handwritten preferences file build their
 * own harness.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "engine/base/Application.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/characters/cavaleiroNPC.h"
#include "game/characters/npcController.h"
#include "game/core/AppPrefs.h"
#include "game/core/CheckVersion.h"
#include "game/core/GameMaster.h"
#include "game/core/GameUtils.h"
#include "game/progression/ChavesCountUI.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "game/puzzles/TeleporterPoints.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Every kind of registered object, in three worlds and the hub, with the hub's books and the
// backpack. The game master shows the hub at creation, as in the game.
const char* kScene = R"({
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster",
          "worlds": ["/Medieval", "/Dinossauro", null, null, "/Piratas", "/Van"],
          "livrosAtivos": [false, false, false, false, false],
          "livrosHubUnlock": "/Livros#LivrosHubUnlock",
          "mainCanvas": "/Canvas", "changeCharacter": "/Canvas/Troca",
          "chaveArrayObj": ["/Medieval/Item_Elmo", "/Medieval/Item_Balde"],
          "cadeadosArrayObj": ["/Medieval/Cadeado"],
          "teletransportArrayObj": ["/Dinossauro/Slot"],
          "npcWalkersArrayObj": ["/Medieval/Npc", "/Medieval/Cavaleiro"],
          "chaveLivroArrayObj": ["/Medieval/Chave_M", "/Piratas/Chave_P", "/Dinossauro/Chave_D"] },
        { "type": "Events" } ] },
    { "name": "Medieval", "children": [
        { "name": "Item_Elmo", "tag": "dynamic", "position": [1, 1, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/elmo" },
            { "type": "BoxCollider2D", "size": [0.6, 0.6] },
            { "type": "ChaveClass" }, { "type": "ChavePosition" } ] },
        { "name": "Item_Balde", "tag": "dynamic", "position": [2, 1, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/balde" },
            { "type": "BoxCollider2D", "size": [0.6, 0.6] },
            { "type": "ChaveClass" }, { "type": "ChavePosition" } ] },
        { "name": "Cadeado", "tag": "cadeado", "position": [6, 0, 0], "components": [
            { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
            { "type": "CadeadoClass", "perfectObject": "/Medieval/Item_Balde" } ],
          "children": [ { "name": "Bloqueio" } ] },
        { "name": "Npc", "components": [ { "type": "npcController" } ] },
        { "name": "Cavaleiro", "components": [ { "type": "cavaleiroNPC" } ] },
        { "name": "Chave_M", "tag": "chave", "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/brilho" },
            { "type": "BoxCollider2D", "isTrigger": true } ],
          "children": [ { "name": "Brilho" } ] } ] },
    { "name": "Dinossauro", "children": [
        { "name": "Slot", "components": [ { "type": "TeleporterPoints" } ] },
        { "name": "Chave_D", "tag": "chave" } ] },
    { "name": "Piratas", "children": [ { "name": "Chave_P", "tag": "chave" } ] },
    { "name": "Van" },
    { "name": "Livros", "components": [
        { "type": "LivrosHubUnlock", "unlockWorlds": ["/Livros/L0", "/Livros/L1", "/Livros/L2", "/Livros/L3", "/Livros/L4"] } ],
      "children": [
        { "name": "L0", "components": [ { "type": "UnlockWorld", "worldLivro": 0, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L1", "components": [ { "type": "UnlockWorld", "worldLivro": 1, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L2", "components": [ { "type": "UnlockWorld", "worldLivro": 2, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L3", "components": [ { "type": "UnlockWorld", "worldLivro": 3, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L4", "components": [ { "type": "UnlockWorld", "worldLivro": 4, "livrosHub": "/Livros#LivrosHubUnlock" } ] } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
      "children": [
        { "name": "Troca", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Button" } ],
          "children": [
            { "name": "BT_Pers_Orvik", "components": [ { "type": "RectTransform" } ] },
            { "name": "BT_Pers_Lunessa", "components": [ { "type": "RectTransform" } ] } ] },
        { "name": "Mochila", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, 70] },
            { "type": "ChavesCountUI", "chaves": "/Canvas/Mochila/Modelo" } ],
          "children": [
            { "name": "Chaves", "components": [ { "type": "RectTransform" } ] },
            { "name": "Medalhoes", "active": false, "components": [ { "type": "RectTransform" } ] },
            { "name": "Modelo", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] }
  ]
})";

// The members are public because the check functions in the table of bad values are plain lambdas,
// not members, and call Obj on the fixture.
class SavedGameTest : public ::testing::Test {
  public:
    // The scene as the splash screen finds it: created, loaded, then its first frame.
    void Start(const std::function<void()>& save = {}) {
        // An empty function means a fresh install with nothing saved. Otherwise the values must be
        // written before the scene loads, since creation already reads preferences.
        if (save) save();
        ASSERT_TRUE(h.LoadSceneText(kScene));
        gm = GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        // Called before the first frame, so the components that start in that frame meet the
        // restored values.
        gm->LoadGame();
        h.Step();
    }
    // What the world change does: the padlocks there start and take their content back.
    void EnterMedieval() {
        // The master shows only the hub at creation, so components under Medieval have not started
        // yet. Switching the root on and stepping a frame lets them start.
        gm->worlds[0]->SetActive(true);
        gm->worldNow = WORLD::Medieval;
        h.Step();
    }
    // Searches inactive objects too, which most of these tests need because the worlds outside the
    // hub are hidden.
    SceneObject* Obj(const char* path) { return h.scene().Find(path, true); }
    // Compares the object itself and not its name. Collected keys are hidden, and Obj still finds
    // them.
    bool Collected(const char* path) {
        for (const auto& k : gm->chavesColetadas)
            if (k.get() == Obj(path)) return true;
        return false;
    }
    // Counts only entries at warning level, so the same text logged at another level does not
    // satisfy a test.
    int Warnings(const std::string& fragment) {
        int n = 0;
        for (const auto& e : h.log().entries())
            if (e.level == engine::LogLevel::Warning && e.text.find(fragment) != std::string::npos)
                ++n;
        return n;
    }

    engine::testing::TestHarness h;
    GameMaster* gm = nullptr;
};

TEST_F(SavedGameTest, AFreshInstallOpensTheFirstBookAndGivesTheBackpackOneSlot) {
    Start();
    EXPECT_EQ(gm->chavesTotal, 0);
    // The book that opens first is the last slot, index 4. The other key is read with -1 as
    // default, which tells a stored 0 from a key that was not written.
    EXPECT_EQ(AppPrefs::GetInt("_livro_4"), 1);
    EXPECT_EQ(AppPrefs::GetInt("_livro_3", -1), 0);
    EXPECT_TRUE(gm->livrosAtivos[4]);
    EXPECT_FALSE(gm->livrosAtivos[3]);
    EXPECT_EQ(ChavesCountUI::qntUiChave, 1);
    // The static count and the children really created in the backpack have to agree.
    EXPECT_EQ(Obj("/Canvas/Mochila/Chaves")->transform().childCount(), 1);
    EXPECT_EQ(GameMaster::current_level, 1);
    // Nothing was saved for the objects: they stay as placed.
    EXPECT_EQ(Obj("/Medieval/Item_Elmo")->transform().position(), Vector3(1, 1, 0));
    EXPECT_TRUE(Obj("/Medieval/Chave_M")->activeSelf());
    EXPECT_TRUE(gm->chavesColetadas.empty());
}

TEST_F(SavedGameTest, EveryRegisteredObjectGetsItsSavedStateBack) {
    Start([] {
        AppPrefs::SetInt("_chvsTtl_", 3);
        AppPrefs::SetInt("_livro_4", 1);
        AppPrefs::SetInt("_livro_3", 1);
        AppPrefs::SetInt("_livro_2", 0);
        AppPrefs::SetInt("_qntUIChv_", 3);
        AppPrefs::SetInt("_current_level_", 2);
        // The helmet was carried to the Dinossauro world.
        AppPrefs::SetWorld("Item_Elmo", WORLD::Dinossauro);
        AppPrefs::SetPosition("Item_Elmo", {4, -2, 0});
        // For a slot the value is the name of the item it holds, not the slot's own name.
        AppPrefs::SetString("Slot", "Item_Elmo");
        // The padlock's state takes three keys: its own name, its status and the name of the item
        // that was used.
        AppPrefs::SetString("Cadeado", "Cadeado");
        AppPrefs::SetInt("Cadeado_statusCadeado_", CadeadoClass::kPerfectObject);
        AppPrefs::SetString("Cadeado_chaveUsado_", "Item_Balde");
        AppPrefs::SetString("Npc", "Npc");
        AppPrefs::SetPosition("Npc_posNPC_", {7, 1, 0});
        // The name key is needed beside the position key; a later test leaves it out and the
        // knight stays where he is.
        AppPrefs::SetString("Cavaleiro", "Cavaleiro");
        AppPrefs::SetInt("Cavaleiro_posNPC_", 1);
        // The stored number is the world the key belongs to, and it decides which world's count
        // goes up.
        AppPrefs::SetInt("Chave_M_chaveLivro_", static_cast<int>(WORLD::Medieval));
        AppPrefs::SetInt("Chave_P_chaveLivro_", static_cast<int>(WORLD::Piratas));
        AppPrefs::SetInt("Chave_D_chaveLivro_", static_cast<int>(WORLD::Dinossauro));
        AppPrefs::SetInt("_lunessa_", 1);
    });
    EXPECT_EQ(gm->chavesTotal, 3);
    EXPECT_TRUE(gm->livrosAtivos[4] && gm->livrosAtivos[3]);
    EXPECT_FALSE(gm->livrosAtivos[2]);
    EXPECT_EQ(ChavesCountUI::qntUiChave, 3);
    EXPECT_EQ(GameMaster::current_level, 2);
    EXPECT_EQ(Obj("/Canvas/Mochila/Chaves")->transform().childCount(), 3);

    // The scene has the helmet under Medieval, so finding it at this path proves that it was moved
    // to another parent.
    SceneObject* helmet = Obj("/Dinossauro/Item_Elmo");
    ASSERT_NE(helmet, nullptr);
    // The saved position is relative to the root of the world the item was moved to.
    EXPECT_EQ(helmet->transform().localPosition(), Vector3(4, -2, 0));
    EXPECT_EQ(helmet->GetComponent<ChaveClass>()->worldNow, WORLD::Dinossauro);
    // The slot finds the helmet by its saved name and refers to the same object, not to a second
    // one.
    EXPECT_EQ(Obj("/Dinossauro/Slot")->GetComponent<TeleporterPoints>()->teleportedGO.get(),
              helmet);

    auto* padlock = Obj("/Medieval/Cadeado")->GetComponent<CadeadoClass>();
    // The status is back right after loading, while the bucket is put in place only when the
    // padlock starts in a visible world.
    EXPECT_EQ(padlock->statusResolvido, CadeadoClass::kPerfectObject);
    EnterMedieval();
    EXPECT_EQ(padlock->placedObject.get(), Obj("/Medieval/Cadeado/Item_Balde"));

    EXPECT_EQ(Obj("/Medieval/Npc")->GetComponent<npcController>()->posLocal, Vector3(7, 1, 0));
    EXPECT_EQ(Obj("/Medieval/Cavaleiro")->GetComponent<cavaleiroNPC>()->endPos, 1);
    // An end position of 1 hides the knight, whose object was active in the scene.
    EXPECT_FALSE(Obj("/Medieval/Cavaleiro")->activeSelf());

    // Book keys: collected and hidden; a key from Piratas counts in no world.
    EXPECT_TRUE(Collected("/Medieval/Chave_M") && Collected("/Piratas/Chave_P") &&
                Collected("/Dinossauro/Chave_D"));
    SceneObject* key = Obj("/Medieval/Chave_M");
    // The key is put out of play in more than one way: its object, its sprite, its collider and
    // its glow child are all switched off.
    EXPECT_FALSE(key->activeSelf());
    EXPECT_FALSE(key->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_FALSE(key->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(Obj("/Medieval/Chave_M/Brilho")->activeSelf());
    EXPECT_EQ(*gm->qntChavesWorld.Find(WORLD::Medieval), 1);
    EXPECT_EQ(*gm->qntChavesWorld.Find(WORLD::Dinossauro), 1);
    // Piratas has no entry at all, whereas Fantasia has one with 0 although no key was saved
    // there. A reader of this map has to handle null as well as zero.
    EXPECT_EQ(gm->qntChavesWorld.Find(WORLD::Piratas), nullptr);
    EXPECT_EQ(*gm->qntChavesWorld.Find(WORLD::Fantasia), 0);

    gm->LoadGame();  // once only: the keys are not counted again
    // A second pass would have brought this to 6 and the Medieval count to 2.
    EXPECT_EQ(gm->chavesColetadas.size(), 3u);
    EXPECT_EQ(*gm->qntChavesWorld.Find(WORLD::Medieval), 1);

    // Creation disables the switch and hides both buttons; the saved "_lunessa_" of 1 brings them
    // back.
    EXPECT_TRUE(gm->changeCharacter->enabled());
    EXPECT_TRUE(Obj("/Canvas/Troca/BT_Pers_Orvik")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/Troca/BT_Pers_Lunessa")->activeSelf());
}

TEST_F(SavedGameTest, AnItemSavedBothMovedAndInAPadlockEndsInThePadlock) {
    // Items come back before padlocks, so the padlock has the last word when it starts.
    Start([] {
        AppPrefs::SetInt("_livro_4", 1);
        AppPrefs::SetWorld("Item_Balde", WORLD::Medieval);
        AppPrefs::SetPosition("Item_Balde", {-3, -3, 0});
        AppPrefs::SetString("Cadeado", "Cadeado");
        AppPrefs::SetInt("Cadeado_statusCadeado_", CadeadoClass::kPerfectObject);
        AppPrefs::SetString("Cadeado_chaveUsado_", "Item_Balde");
    });
    EnterMedieval();
    // The path itself shows that the bucket became a child of the padlock.
    SceneObject* bucket = Obj("/Medieval/Cadeado/Item_Balde");
    ASSERT_NE(bucket, nullptr);
    // The bucket sits at the padlock's own origin, and the saved (-3, -3, 0) no longer counts.
    EXPECT_EQ(bucket->transform().localPosition(), Vector3(0, 0, 0));
}

TEST_F(SavedGameTest, AKnightWithoutItsNameKeyStaysAndUnknownNamesAreSkipped) {
    Start([] {
        // The position is saved but the key "Cavaleiro" is not, so the position alone must have no
        // effect.
        AppPrefs::SetInt("Cavaleiro_posNPC_", 1);
        // No object of this name is registered in the scene, as when an item has been removed from
        // the game since the save.
        AppPrefs::SetString("Slot", "Item_Gone");
        AppPrefs::SetString("Cadeado", "Cadeado");
        AppPrefs::SetInt("Cadeado_statusCadeado_", CadeadoClass::kByAttributes);
        AppPrefs::SetString("Cadeado_chaveUsado_", "Item_Gone");
    });
    // With the saved 1 ignored, endPos stays 0 and the knight remains visible.
    EXPECT_TRUE(Obj("/Medieval/Cavaleiro")->activeSelf());
    EXPECT_EQ(Obj("/Medieval/Cavaleiro")->GetComponent<cavaleiroNPC>()->endPos, 0);
    EXPECT_FALSE(Obj("/Dinossauro/Slot")->GetComponent<TeleporterPoints>()->teleportedGO);
    auto* padlock = Obj("/Medieval/Cadeado")->GetComponent<CadeadoClass>();
    EXPECT_EQ(padlock->statusResolvido, CadeadoClass::kByAttributes);  // its state, no content
    EXPECT_FALSE(padlock->placedObject);
}

// Start cannot be used, because the switch has to be set between loading the scene and calling
// LoadGame.
TEST_F(SavedGameTest, NothingIsRestoredWhenLoadingIsSwitchedOff) {
    AppPrefs::SetInt("_chvsTtl_", 4);
    ASSERT_TRUE(h.LoadSceneText(kScene));
    gm = GameMaster::Instance();
    gm->ativaLoad = false;
    gm->LoadGame();
    EXPECT_EQ(gm->chavesTotal, 0);
    // The missing key shows that LoadGame also skips what it writes for a fresh install.
    EXPECT_FALSE(AppPrefs::HasKey("_livro_4"));
}

// A damaged or hostile value: the key is named in a warning, its object keeps the scene's value
// and the rest of the saved game still comes back.
struct BadValue {
    // Used in failure messages and, reduced to letters and digits, as the test's name.
    const char* what;
    std::function<void()> save;
    // The exact key the warning must quote. For a position it is the key of the single bad
    // coordinate.
    const char* key;
    // Receives the fixture and the master so that a row can check what its own object kept.
    std::function<void(SavedGameTest&, GameMaster&)> check;
};

class SavedGameBadValue : public SavedGameTest, public ::testing::WithParamInterface<BadValue> {};

TEST_P(SavedGameBadValue, IsIgnoredWithAWarningNamingItsKey) {
    const BadValue& c = GetParam();
    Start([&] {
        AppPrefs::SetInt("_livro_4", 1);
        AppPrefs::SetInt("_chvsTtl_", 2);  // a sound value beside the bad one
        // Runs after the sound values, so a row can overwrite one of them, as the one with a bad
        // total does.
        c.save();
    });
    // The surrounding quotes make the whole key match and not just a part of a longer one.
    EXPECT_GE(Warnings(std::string("\"") + c.key + "\""), 1) << c.what;
    // In the row that spoils the total itself the count stays 0; in the others the saved 2 must
    // come through.
    EXPECT_EQ(gm->chavesTotal, std::string(c.key) == "_chvsTtl_" ? 0 : 2) << c.what;
    c.check(*this, *gm);
}

// Each row damages one value and leaves the rest usable, so the warning and the fallback can be
// tied to that value.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedGameBadValue,
    ::testing::Values(
        BadValue{"an item in world 9",
                 [] {
                     // The position saved with it is good, but without a valid world the item must
                     // not be moved at all.
                     AppPrefs::SetInt("Item_Elmo_world_", 9);
                     AppPrefs::SetPosition("Item_Elmo", {4, 4, 0});
                 },
                 "Item_Elmo_world_",
                 [](SavedGameTest& t, GameMaster&) {
                     EXPECT_EQ(t.Obj("/Medieval/Item_Elmo")->transform().position(),
                               Vector3(1, 1, 0));
                 }},
        BadValue{"a position far outside any world",
                 [] {
                     AppPrefs::SetWorld("Item_Elmo", WORLD::Medieval);
                     // 1e30 is a finite float, so a test for infinity alone would let it pass. One
                     // bad coordinate rejects the whole position: x stays 1 and does not become 3.
                     AppPrefs::SetPosition("Item_Elmo", {3, 1e30f, 0});
                 },
                 "Item_Elmo_posY_",
                 [](SavedGameTest& t, GameMaster&) {
                     EXPECT_EQ(t.Obj("/Medieval/Item_Elmo")->transform().position(),
                               Vector3(1, 1, 0));
                 }},
        BadValue{"a position saved as text",
                 [] {
                     AppPrefs::SetWorld("Item_Elmo", WORLD::Medieval);
                     AppPrefs::SetPosition("Item_Elmo", {3, 3, 0});
                     // Must follow SetPosition, which writes a number under this same key and
                     // would replace the text.
                     AppPrefs::SetString("Item_Elmo_posX_", "NaN");
                 },
                 "Item_Elmo_posX_",
                 [](SavedGameTest& t, GameMaster&) {
                     EXPECT_EQ(t.Obj("/Medieval/Item_Elmo")->transform().position(),
                               Vector3(1, 1, 0));
                 }},
        BadValue{"a negative key count", [] { AppPrefs::SetInt("_uiCntChvs_", -4); }, "_uiCntChvs_",
                 [](SavedGameTest&, GameMaster&) { EXPECT_EQ(ChavesCountUI::count, 0); }},
        BadValue{"a total saved as a float", [] { AppPrefs::SetFloat("_chvsTtl_", 2.5f); },
                 "_chvsTtl_", [](SavedGameTest&, GameMaster&) {}},
        BadValue{"a level of 42", [] { AppPrefs::SetInt("_current_level_", 42); },
                 "_current_level_",
                 [](SavedGameTest&, GameMaster&) { EXPECT_EQ(GameMaster::current_level, 1); }},
        BadValue{"a padlock state of 7",
                 [] {
                     AppPrefs::SetString("Cadeado", "Cadeado");
                     // A number that is no padlock state leaves the padlock empty, and the item
                     // named beside it is not placed either.
                     AppPrefs::SetInt("Cadeado_statusCadeado_", 7);
                     AppPrefs::SetString("Cadeado_chaveUsado_", "Item_Balde");
                 },
                 "Cadeado_statusCadeado_",
                 [](SavedGameTest& t, GameMaster&) {
                     auto* p = t.Obj("/Medieval/Cadeado")->GetComponent<CadeadoClass>();
                     EXPECT_EQ(p->statusResolvido, CadeadoClass::kEmpty);
                     EXPECT_FALSE(p->placedObject);
                 }},
        BadValue{"a book key in world -1", [] { AppPrefs::SetInt("Chave_M_chaveLivro_", -1); },
                 "Chave_M_chaveLivro_",
                 [](SavedGameTest& t, GameMaster& gm) {
                     // A rejected key is still there to be picked up: active, and missing from the
                     // collected list.
                     EXPECT_TRUE(t.Obj("/Medieval/Chave_M")->activeSelf());
                     EXPECT_TRUE(gm.chavesColetadas.empty());
                 }},
        BadValue{"a backpack slot count of a million",
                 [] { AppPrefs::SetInt("_qntUIChv_", 1000000); }, "_qntUIChv_",
                 [](SavedGameTest& t, GameMaster&) {
                     // The bad number is dropped, not cut down to some maximum, so no slot is
                     // created.
                     EXPECT_EQ(t.Obj("/Canvas/Mochila/Chaves")->transform().childCount(), 0);
                 }}),
    [](const ::testing::TestParamInfo<BadValue>& info) {
        std::string name;
        // Test names allow no spaces or signs, so "a level of 42" becomes "alevelof42". The texts
        // must still differ after this. The cast is needed because isalnum is undefined for
        // negative char values.
        for (const char* p = info.param.what; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

TEST_F(SavedGameTest, ResetKeepsOnlyTheLanguageAndTheCompletionMarker) {
    Start([] {
        AppPrefs::SetInt("_livro_4", 1);
        AppPrefs::SetInt("_worldNow_", 3);
        AppPrefs::SetInt("_tutorialCompleto_", 1);
        AppPrefs::SetInt("gameTimer", 900);
        AppPrefs::SetFloat("_language_", 4.0f);
        // A finished game is recognised by this exact value, which the reset carries over under
        // another key.
        AppPrefs::SetInt("_zarlowTeam_", GameMaster::CompletionMarker());
    });
    gm->Reset(false);
    const auto& values = h.prefs().values();
    EXPECT_EQ(values.size(), 4u);  // the version stamp and the three carried over
    // The marker moved here from "_zarlowTeam_", which is gone after the reset.
    EXPECT_EQ(AppPrefs::GetInt("_endGameComplete_"), GameMaster::CompletionMarker());
    EXPECT_EQ(AppPrefs::GetInt("_current_level_"), 6);
    EXPECT_EQ(AppPrefs::GetFloat("_language_"), 4.0f);
    EXPECT_FALSE(AppPrefs::HasKey("_zarlowTeam_"));
    EXPECT_EQ(AppPrefs::GetString(AppPrefs::kVersionKey), engine::Application::version());

    // The scene comes back afresh at the end of the frame, with a new game.
    h.Step();
    // The old master went with its scene, so the pointer has to be fetched again before it is
    // used.
    gm = GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(h.scene().Find("/Medieval/Item_Elmo", true));
    // The new master reads the stored 6, so a completed game does not fall back to level 1.
    EXPECT_EQ(GameMaster::current_level, 6);
}

TEST_F(SavedGameTest, ResetOfAnUnfinishedGameKeepsOnlyTheLanguageAndStartsAtLevelOne) {
    Start([] {
        AppPrefs::SetInt("_livro_4", 1);
        // Without a completion marker the saved level is dropped, both in the preferences and in
        // the static.
        AppPrefs::SetInt("_current_level_", 4);
    });
    EXPECT_EQ(GameMaster::current_level, 4);
    gm->Reset(true);
    // The two are the language, which was saved when the scene was created, and the version stamp.
    EXPECT_EQ(h.prefs().values().size(), 2u);
    EXPECT_TRUE(AppPrefs::HasKey("_language_"));
    EXPECT_FALSE(AppPrefs::HasKey("_current_level_"));
    EXPECT_EQ(GameMaster::current_level, 1);

    // Unlike Reset, this leaves nothing behind, not even the language or the stamp.
    gm->ResetSave();
    EXPECT_TRUE(h.prefs().values().empty());
}

// Each session contributes its whole seconds only: 100.7 gives 100 and 50.2 gives 50, which makes
// 150. The preferences must persist, or the second session would start from nothing.
TEST(SavedGameTimer, QuittingAddsTheWholeSecondsOfEverySession) {
    engine::testing::TestHarness::Options o;
    o.persistPrefs = true;
    engine::testing::TestHarness h(o);
    const char* scene = R"({"objects": [{"name": "M", "components": [{"type": "GameMaster"}]}]})";
    for (double session : {100.7, 50.2}) {
        ASSERT_TRUE(h.LoadSceneText(scene));
        h.Step();
        // Set after the step, so it is the time that Shutdown finds.
        engine::Time::state().realtimeSinceStartup = session;
        // Stands for quitting the game, which is when the time is added to the stored total.
        h.engine().Shutdown();
        h.Restart();
    }
    EXPECT_EQ(h.prefs().GetInt("gameTimer"), 150);
    // The log line is the new total with the word directly behind it, without a space.
    EXPECT_TRUE(h.log().containsExact("150tempojogado"));
}

// The marker is the hash of the number's decimal text, not the number itself. Changing the number
// or the hash would leave finished games unrecognised in existing saves.
TEST(SavedGameMarker, IsTheHashOfAFixedPositiveNumber) {
    static_assert(GameMaster::kCompletionMarkerNumber > 0);
    EXPECT_EQ(GameMaster::CompletionMarker(),
              GameUtils::SafeHashCode(std::to_string(GameMaster::kCompletionMarkerNumber)));
    EXPECT_NE(GameMaster::CompletionMarker(), 0);  // the reset tells "none" by 0
}

// Blanks and line ends around the number are trimmed. A file that is empty, has a control
// character or is far too long gives the bare version without a trailing dot. The literal "4\x01"
// is split from "2" because a hex escape takes in all hex digits that follow it.
TEST(BuildLabel, IsTheVersionADotAndTheBuildNumber) {
    struct Case {
        const char* file;
        const char* label;
    } cases[] = {
        {"42\n", "2.3.0.42"},
        {"  117 \r\n", "2.3.0.117"},
        {"", "2.3.0"},
        {"\n\n", "2.3.0"},
        {"4\x01"
         "2",
         "2.3.0"},
        {"0123456789012345678901234567890123456789", "2.3.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckVersion::Label("2.3.0", c.file), c.label) << c.file;
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The number goes in as raw file text, since 1e999 fits neither a float nor a double and could not
// be passed to a setter.
TEST(SavedGameFile, APositionBeyondAnyFloatInTheFileLeavesTheItemWhereTheSceneHasIt) {
    engine::testing::TestHarness::Options o;
    o.persistPrefs = true;
    engine::testing::TestHarness h(o);
    {
        // The enclosing block closes the stream, so the text is on disk before Restart reads it.
        std::ofstream file(h.tempDir() / engine::PrefStore::kFileName);
        // The stamp equals the running version, which keeps the handling of old saves out of this
        // test.
        file << R"({"format": 1, "values": {"AppPrefsVersion": ")" << engine::Application::version()
             << R"(", "_livro_4": 1, "_chvsTtl_": 2, "Item_Elmo_world_": 0,
                  "Item_Elmo_posX_": 1e999, "Item_Elmo_posY_": 3.0, "Item_Elmo_posZ_": 0.0}})";
    }
    h.Restart();
    ASSERT_TRUE(h.LoadSceneText(kScene));
    GameMaster* gm = GameMaster::Instance();
    gm->LoadGame();
    h.Step();
    EXPECT_EQ(h.scene().Find("/Medieval/Item_Elmo", true)->transform().position(),
              Vector3(1, 1, 0));
    // The bad number costs only the item its position; the other values of the same file are still
    // read.
    EXPECT_EQ(gm->chavesTotal, 2);
    EXPECT_TRUE(h.log().contains("Item_Elmo_posX_"));
}

}  // namespace
}  // namespace game
