/*
 * Builds a small hub scene as JSON text, with five books, their list entries and a key backpack,
 * and checks that the books open in a fixed order. Book() and Entry() write one numbered pair
 * each, Scene() joins them, and the fixture loads the result and runs LoadGame(). Books open from
 * index 4 down to 0, and opening one sets the key slots, saved values and level for the next. That
 * progress sits in AppPrefs and in static members of GameMaster and ChavesCountUI, so a test calls
 * Start() before it spends keys and Restart() to see what was kept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/serialize/LoadContext.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/LivrosHubUnlock.h"
#include "game/progression/MoveStarNewUI.h"
#include "game/progression/UiWorldButton.h"
#include "game/progression/UnlockWorld.h"

namespace game {
namespace {

using engine::SceneObject;

// Book object L<i> on the shelf (tag livroWorld, a tap area, a button), its entry E<i> in the
// book list with its key row and star place, the hub area, the backpack and the star.
std::string Book(int i, int keys) {
    const std::string n = std::to_string(i);
    return R"({ "name": "L)" + n + R"(", "tag": "livroWorld", "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
        { "type": "Button", "enabled": false },
        { "type": "UnlockWorld", "worldLivro": )" +
           n + R"(, "qntUnlockBook": )" + std::to_string(keys) +
           R"(, "livrosHub": "/Livros#LivrosHubUnlock",
          "dicaObj": "/Livros/Dica)" +
           n + R"(", "uiWorldButton": "/Canvas/E)" + n +
           R"(#UiWorldButton", "pnChavesUI": "/Canvas/E)" + n + R"(/Chaves",
          "posEstrela": "/Canvas/E)" +
           n + R"(/Estrela" } ] },
      { "name": "Dica)" +
           n + R"(" })";
}

// Writes list entry E<i>. worldButton is 4 - i because the slider runs opposite to the book
// indexes: E4 gets 0 and E3 gets 1, the value a new game saves in _livroWorldNext_. K0 starts grey
// at alpha 0.5 and Novo starts inactive, so the tests can tell an opened book's entry from this
// starting state.
std::string Entry(int i) {
    const std::string n = std::to_string(i);
    return R"({ "name": "E)" + n + R"(", "components": [ { "type": "RectTransform" },
        { "type": "UiWorldButton", "worldButton": )" +
           std::to_string(4 - i) + R"(,
          "imgLivro": "/Canvas/E)" +
           n + R"(/Img#Image", "newUnlocked": "/Canvas/E)" + n + R"(/Novo",
          "livroDesbloqueado": "sprites/ui/chave_cheia" } ],
      "children": [ { "name": "Img", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
        { "name": "Novo", "active": false },
        { "name": "Estrela", "components": [ { "type": "RectTransform" } ] },
        { "name": "Chaves", "children": [
          { "name": "K0", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0.3, 0.3, 0.3, 0.5] } ] } ] } ] })";
}

// Every book starts inactive in livrosAtivos, as in a new game. The key costs 5, 3, 3, 1, 0 belong
// to books 0 to 4, so book 4 needs no keys. masksPassage is indexed by book: 0 and 3 have an
// object, 1 and 2 are null, and book 4 has no place in the list.
std::string Scene() {
    std::string books, entries;
    const int keys[] = {5, 3, 3, 1, 0};
    for (int i = 0; i < 5; ++i) {
        // The books begin their children array, so book 0 has no comma before it. The entries
        // follow Mochila in the canvas list, so each needs its comma, the first included.
        books += (i ? ",\n" : "") + Book(i, keys[i]);
        entries += ",\n" + Entry(i);
    }
    return R"({ "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "worlds": [null, null, null, null, null, null],
          "livrosAtivos": [false, false, false, false, false],
          "livrosHubUnlock": "/Livros#LivrosHubUnlock", "mainCanvas": "/Canvas" },
        { "type": "Events" } ] },
    { "name": "Livros", "components": [
        { "type": "BoxCollider2D", "size": [3, 3], "isTrigger": true },
        { "type": "LivrosHubUnlock",
          "unlockWorlds": ["/Livros/L0", "/Livros/L1", "/Livros/L2", "/Livros/L3", "/Livros/L4"],
          "masksPassage": ["/Livros/Teia0", null, null, "/Livros/Teia3"] } ],
      "children": [ )" +
           books + R"(, { "name": "Teia0" }, { "name": "Teia3" } ] },
    { "name": "Orvik", "tag": "Player", "components": [ { "type": "BoxCollider2D", "size": [0.5, 0.5], "isTrigger": true } ] },
    { "name": "Canvas", "components": [
        { "type": "RectTransform" }, { "type": "Canvas" },
        { "type": "UIController", "livroNovo": "/Canvas/LivroNovo", "livroHubDesbloquear": "/Canvas/Indicador" } ],
      "children": [
        { "name": "LivroNovo", "active": false },
        { "name": "Indicador", "components": [ { "type": "RectTransform" } ] },
        { "name": "Inicio", "active": false, "components": [ { "type": "RectTransform", "sizeDelta": [20, 20] } ] },
        { "name": "Alvo", "active": false, "components": [ { "type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [60, 60] }, { "type": "Image" } ] },
        { "name": "Estrela_Nova", "active": false, "components": [
            { "type": "RectTransform" }, { "type": "Image" },
            { "type": "MoveStarNewUI", "speed": 100, "beginPosition": "/Canvas/Inicio#RectTransform" } ],
          "children": [ { "name": "Brilho", "active": false } ] },
        { "name": "Mochila", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, 70] },
            { "type": "ChavesCountUI", "speed": 0.5, "chaves": "/Canvas/Mochila/Modelo",
              "notCatched": "sprites/ui/chave_vazia", "catched": "sprites/ui/chave_cheia" } ],
          "children": [
            { "name": "Chaves", "components": [ { "type": "RectTransform" } ] },
            { "name": "Medalhoes", "active": false, "components": [ { "type": "RectTransform" } ] },
            { "name": "Modelo", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } )" +
           entries + R"( ] } ] })";
}

class HubBooksTest : public ::testing::Test {
  protected:
    // An ASSERT here returns only from this helper, not from the test that called it. A test
    // therefore checks HasFatalFailure() before it uses gm or the scene. LoadGame() is called by
    // hand, then one frame runs before the tests look at the result.
    void Start() {
        engine::LoadReport report;
        ASSERT_TRUE(h.LoadSceneText(Scene(), &report)) << report.text();
        gm = GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        gm->LoadGame();
        h.Step();
    }
    // Ends the session and loads the same scene text again over the kept prefs. Object and
    // component pointers taken earlier belong to the old scene and must be looked up again;
    // Start() renews gm.
    void Restart() {
        h.engine().Shutdown();
        h.Restart();
        Start();
        ASSERT_FALSE(HasFatalFailure());
    }
    // The second argument makes Find return inactive objects too, which the tests need for hints,
    // badges and opened books that are switched off.
    SceneObject* Obj(const std::string& path) { return h.scene().Find(path, true); }
    UnlockWorld* BookAt(int i) {
        return Obj("/Livros/L" + std::to_string(i))->GetComponent<UnlockWorld>();
    }
    LivrosHubUnlock* Hub() { return Obj("/Livros")->GetComponent<LivrosHubUnlock>(); }
    engine::Collider2D& OrvikFeet() { return *Obj("/Orvik")->GetComponent<engine::Collider2D>(); }
    // Fills the backpack and taps book i.
    void SpendOn(int i) {
        // qntUiChave holds the cost of the next book, so exactly enough keys go in and each must
        // be accepted. UseKeys() is then called directly, which works although the book component
        // is disabled while nobody stands in the area.
        for (int k = 0; k < ChavesCountUI::qntUiChave; ++k) ASSERT_TRUE(ChavesCountUI::AddChave());
        BookAt(i)->UseKeys();
        h.Advance(0.5f);
    }
    bool Logged(const std::string& fragment) {
        for (const auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) return true;
        return false;
    }
    // The default -1 tells a key that was never written from one saved as 0. A locked book that is
    // next reads 0, while one further down the list still reads -1.
    static int Saved(const std::string& key) { return AppPrefs::GetInt(key, -1); }

    // The prefs must outlive h.Restart(), or the restart tests would begin a new game instead of
    // loading a saved one.
    engine::testing::TestHarness h{engine::testing::TestHarness::Options::WithSavedPrefs()};
    GameMaster* gm = nullptr;
};

TEST_F(HubBooksTest, ANewGameOpensTheMedievalBookAndMakesJurassicTheNext) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // Book 4 costs 0 keys, so loading a new game opens it at once. Book 3 becomes the next one: it
    // is saved as 0, and its cost of 1 becomes the number of key slots.
    EXPECT_EQ(Saved("_livro_4"), 1);
    EXPECT_EQ(Saved("_livro_3"), 0);
    EXPECT_EQ(Saved("_qntUIChv_"), 1);
    EXPECT_EQ(Saved("_current_level_"), 1);
    EXPECT_EQ(Saved("_livroWorldNext_"), 1);  // Jurassic's place in the slider
    EXPECT_TRUE(gm->livrosAtivos[4]);
    EXPECT_FALSE(BookAt(4)->enabled());
    EXPECT_FALSE(Obj("/Livros/Dica4")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/E4/Novo")->activeSelf());
    EXPECT_NE(Obj("/Canvas/E4/Img")->GetComponent<engine::Image>()->sprite, nullptr);
    // The indicator waits at the next book's place.
    EXPECT_NE(Obj("/Canvas/E3/Estrela/Indicador"), nullptr);
    // The next book's Button is already on with nobody in the area. What the area switches is the
    // UnlockWorld component.
    EXPECT_TRUE(Obj("/Livros/L3")->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(ChavesCountUI::chavesCount->pnChaveLivro.get(), Obj("/Canvas/E3/Chaves"));
}

TEST_F(HubBooksTest, BooksOpenFromJurassicToPirateEachSettingUpTheNext) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    // nextSlots is the key cost of the book one index lower, and level is 5 - book. Opening book
    // 3, for example, leaves 3 slots for book 2 and saves level 2.
    struct Row {
        int book, nextSlots, level;
    };
    // The rows must stay in this order, since each SpendOn() fills the slots that the row before
    // it set up.
    for (const Row& r : std::vector<Row>{{3, 3, 2}, {2, 3, 3}, {1, 5, 4}, {0, 0, 5}}) {
        SCOPED_TRACE("book " + std::to_string(r.book));
        SpendOn(r.book);
        EXPECT_EQ(Saved("_livro_" + std::to_string(r.book)), 1);
        EXPECT_EQ(ChavesCountUI::qntUiChave, r.nextSlots);
        EXPECT_EQ(Saved("_qntUIChv_"), r.nextSlots);
        EXPECT_EQ(Saved("_uiCntChvs_"), 0);
        EXPECT_EQ(Saved("_current_level_"), r.level);
        EXPECT_EQ(GameMaster::current_level, r.level);
        if (r.book > 0) {
            EXPECT_EQ(Saved("_livro_" + std::to_string(r.book - 1)), 0);
            // This is the worldButton value of the next entry: after book 3 it is 4 - 2 = 2, as
            // written for E2.
            EXPECT_EQ(Saved("_livroWorldNext_"), 4 - (r.book - 1));
        }
    }
    // The last book: no next book, medallions from now on.
    EXPECT_EQ(ChavesCountUI::chavesCount->pnChaveLivro.get(), nullptr);
    EXPECT_TRUE(ChavesCountUI::chavesCount->endGame);
    EXPECT_EQ(Saved("_endGame_"), 1);
}

TEST_F(HubBooksTest, TooFewKeysLeavesTheBookLockedAndTappable) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    BookAt(3)->UseKeys();  // needs one key, the backpack is empty
    h.Step();
    EXPECT_EQ(Saved("_livro_3"), 0);
    // The collider has to stay on after a refusal, so that the player can come back with enough
    // keys.
    EXPECT_TRUE(Obj("/Livros/L3")->GetComponent<engine::Collider2D>()->enabled());
    EXPECT_TRUE(Logged("qntade insuficiente de chaves"));
    EXPECT_EQ(GameMaster::current_level, 1);
}

TEST_F(HubBooksTest, OnlyTheNextBookOpensEvenWithKeysEnoughForALaterOne) {
    Start();
    SpendOn(3);  // Fantasy is next, with three slots: enough for Detective's three as well
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(ChavesCountUI::AddChave());
    BookAt(1)->UseKeys();  // Detective, one place further down the list
    h.Advance(0.5f);
    // Book 1 has not been set up as the next one, so its key was never written, and the refused
    // call must not write it. The three keys must stay in the backpack as well.
    EXPECT_EQ(Saved("_livro_1"), -1);
    EXPECT_EQ(ChavesCountUI::count, 3);
    EXPECT_TRUE(Logged("not the next book to open"));
    EXPECT_EQ(GameMaster::current_level, 2);
}

TEST_F(HubBooksTest, BooksAnswerOnlyWhileACharacterStandsInTheArea) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(BookAt(3)->enabled());
    // The trigger callbacks are called by hand with Orvik's collider, so the test does not have to
    // move him in and out of the area.
    Hub()->OnTriggerEnter2D(OrvikFeet());
    EXPECT_TRUE(Hub()->activated);
    EXPECT_TRUE(BookAt(3)->enabled());
    EXPECT_FALSE(BookAt(4)->enabled());  // an open book is never tappable again
    Hub()->OnTriggerExit2D(OrvikFeet());
    EXPECT_FALSE(BookAt(3)->enabled());
}

TEST_F(HubBooksTest, ARestartRebuildsOpenBooksAndTheNextOne) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    SpendOn(3);
    Restart();
    // After a load, opened books are inactive and so is the mask at index 3, while the mask of
    // book 0, which is still locked, stays.
    EXPECT_FALSE(Obj("/Livros/L3")->activeSelf());
    EXPECT_FALSE(Obj("/Livros/L4")->activeSelf());
    EXPECT_FALSE(Obj("/Livros/Teia3")->activeSelf());
    EXPECT_TRUE(Obj("/Livros/Teia0")->activeSelf());
    // The scene text gives K0 an alpha of 0.5, so 1.0 shows that loading filled the key row of the
    // opened book again.
    EXPECT_EQ(Obj("/Canvas/E3/Chaves/K0")->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_TRUE(Obj("/Livros/L2")->GetComponent<engine::Button>()->enabled());
    EXPECT_EQ(ChavesCountUI::chavesCount->pnChaveLivro.get(), Obj("/Canvas/E2/Chaves"));
    EXPECT_EQ(ChavesCountUI::qntUiChave, 3);
    EXPECT_EQ(GameMaster::current_level, 2);
}

TEST_F(HubBooksTest, TheStarFliesTheLongWayOnceThenJumps) {
    Start();
    ASSERT_FALSE(HasFatalFailure());
    auto* star = Obj("/Canvas/Estrela_Nova")->GetComponent<MoveStarNewUI>();
    auto* target = Obj("/Canvas/Alvo")->GetComponent<engine::RectTransform>();
    // Captures star and target by reference, so after the restart it compares the newly assigned
    // pair. Comparing x is enough, because start and target both lie at y 0.
    const auto reached = [&] {
        return std::abs(star->transform().position().x - target->transform().position().x) <= 0.1f;
    };
    star->Test(target);
    h.Step(3);
    EXPECT_FALSE(reached());  // 300 units at 100 a second
    // The flag is saved while the star is still on its way, so the long flight counts as shown
    // before it has ended.
    EXPECT_EQ(Saved("Estrela_Nova"), 1);
    // The flight takes 300 / 100 = 3 seconds; 3.2 leaves a small margin for landing without
    // reaching the moment when the star hides itself.
    h.Advance(3.2f);
    EXPECT_TRUE(reached());
    EXPECT_TRUE(Obj("/Canvas/Estrela_Nova/Brilho")->activeSelf());
    h.Advance(1.6f);
    EXPECT_FALSE(star->gameObject().activeSelf());

    Restart();
    star = Obj("/Canvas/Estrela_Nova")->GetComponent<MoveStarNewUI>();
    target = Obj("/Canvas/Alvo")->GetComponent<engine::RectTransform>();
    star->Test(target);
    // Three frames were too few in the first session. They suffice now because the saved flag
    // makes the star jump.
    h.Step(3);
    EXPECT_TRUE(reached());
}

}  // namespace
}  // namespace game
