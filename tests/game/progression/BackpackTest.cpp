/*
 * Follows the key backpack through a whole game: keys fill slots, a full backpack announces the
 * next book, spending keys opens that book, and after the last book medallions take the place of
 * keys. Each test but the last calls Start to load the scene and the saved game, then acts through
 * the static calls of ChavesCountUI and moves time forward to see slides, fades and delayed
 * notices. Progress is kept in static counters and in AppPrefs, so tests compare the two, and
 * Restart rebuilds the engine to see what the saved values bring back. Books are opened from index
 * 4 down to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/progression/ChavesCountUI.h"
#include "game/progression/UnlockWorld.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector2;

// The hub's books, the book list's markers and the backpack, hidden at (0, 70), sliding in
// 0.5 s. The Fantasy book (L2) fades out over its world button when it is opened.
const char* kScene = R"({
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "worlds": [null, null, null, null, null, null],
          "livrosAtivos": [false, false, false, false, false],
          "livrosHubUnlock": "/Livros#LivrosHubUnlock", "mainCanvas": "/Canvas" },
        { "type": "Events" } ] },
    { "name": "Livros", "components": [
        { "type": "LivrosHubUnlock", "unlockWorlds": ["/Livros/L0", "/Livros/L1", "/Livros/L2", "/Livros/L3", "/Livros/L4"] } ],
      "children": [
        { "name": "L0", "components": [ { "type": "UnlockWorld", "worldLivro": 0, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L1", "components": [ { "type": "UnlockWorld", "worldLivro": 1, "livrosHub": "/Livros#LivrosHubUnlock" } ] },
        { "name": "L2", "components": [
            { "type": "RectTransform" }, { "type": "CanvasGroup" },
            { "type": "UnlockWorld", "worldLivro": 2, "livrosHub": "/Livros#LivrosHubUnlock",
              "pnChavesUI": "/Canvas/ChavesLivro",
              "btWorld": "/Canvas/BtFantasia#Button" } ] },
        { "name": "L3", "components": [ { "type": "UnlockWorld", "worldLivro": 3, "livrosHub": "/Livros#LivrosHubUnlock",
                                           "pnChavesUI": "/Canvas/ChavesJurassico" } ] },
        { "name": "L4", "components": [ { "type": "UnlockWorld", "worldLivro": 4, "livrosHub": "/Livros#LivrosHubUnlock" } ] } ] },
    { "name": "Canvas", "components": [
        { "type": "RectTransform" }, { "type": "Canvas" },
        { "type": "UIController", "btHub": "/Canvas/BtHub", "livroNovo": "/Canvas/LivroNovo",
          "livroHubDesbloquear": "/Canvas/Indicador", "menuSlider": "/Canvas/Slider#MenuSlider" } ],
      "children": [
        { "name": "BtHub", "components": [ { "type": "RectTransform" }, { "type": "UiWorldButton", "newUnlocked": "/Canvas/BtHub/Novo" } ],
          "children": [ { "name": "Novo", "active": false } ] },
        { "name": "LivroNovo", "active": false },
        { "name": "Indicador", "active": false },
        { "name": "Slider", "components": [ { "type": "RectTransform", "sizeDelta": [300, 100] },
                                            { "type": "MenuSlider", "RefSize": "/Canvas/Slider" } ] },
        { "name": "BtFantasia", "components": [
            { "type": "RectTransform" }, { "type": "Image", "color": [1, 1, 1, 0] },
            { "type": "Button", "targetGraphic": "/Canvas/BtFantasia#Image" } ] },
        { "name": "ChavesJurassico", "children": [
            { "name": "K0", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0.3, 0.3, 0.3, 0.5] } ] } ] },
        { "name": "ChavesLivro", "children": [
            { "name": "K0", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0.3, 0.3, 0.3, 0.5] } ] },
            { "name": "K1", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0.3, 0.3, 0.3, 0.5] } ] },
            { "name": "K2", "components": [ { "type": "RectTransform" }, { "type": "Image", "color": [0.3, 0.3, 0.3, 0.5] } ] } ] },
        { "name": "Mochila", "components": [
            { "type": "RectTransform", "anchoredPosition": [0, 70] },
            { "type": "ChavesCountUI", "speed": 0.5, "chaves": "/Canvas/Mochila/Modelo",
              "pnChaveLivro": "/Canvas/ChavesLivro",
              "notCatched": "sprites/ui/chave_vazia", "catched": "sprites/ui/chave_cheia",
              "catchedMedal": ["sprites/ui/medalhao_0", "sprites/ui/medalhao_1", "sprites/ui/medalhao_2"] } ],
          "children": [
            { "name": "Chaves", "components": [ { "type": "RectTransform" } ] },
            { "name": "Medalhoes", "active": false, "components": [ { "type": "RectTransform" } ],
              "children": [
                { "name": "M0", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                { "name": "M1", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
                { "name": "M2", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] },
            { "name": "Modelo", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Image" } ],
              "children": [ { "name": "Brilho", "active": false } ] } ] } ] }
  ]
})";

// Loading is left to Start rather than SetUp so that a test can also call the backpack before any
// scene exists. The gm and backpack pointers are null until then.
class BackpackTest : public ::testing::Test {
  protected:
    // Created, the saved game loaded, the first frame run.
    void Start() {
        // The ASSERT_ macros return from the function they stand in, which is why the loading
        // steps sit in a function returning void.
        ASSERT_TRUE(h.LoadSceneText(kScene));
        gm = GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        gm->LoadGame();
        h.Step();
        // The backpack's singleton is read after the first frame, and again on every Start,
        // because a restart creates a new one.
        backpack = ChavesCountUI::chavesCount.get();
        ASSERT_NE(backpack, nullptr);
    }
    // Object pointers taken before this call belong to the old scene and must be looked up again;
    // gm and backpack are refreshed by Start.
    void Restart() {
        h.engine().Shutdown();
        h.Restart();
        Start();
    }
    // Passing true also finds inactive objects, which is needed because the notices and the
    // medallion group start inactive.
    SceneObject* Obj(const std::string& path) { return h.scene().Find(path, true); }
    UnlockWorld* Book(int i) {
        return Obj("/Livros/L" + std::to_string(i))->GetComponent<UnlockWorld>();
    }
    // The panel's height tells its state: 70 is hidden, -70 is landed, and anything between is a
    // slide in progress.
    float PanelY() {
        return backpack->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
    // Counts the slot objects really present, so it can disagree with qntUiChave if the slots were
    // not rebuilt. The Chaves group has no children in the scene text.
    int SlotCount() { return Obj("/Canvas/Mochila/Chaves")->transform().childCount(); }
    // Slots are created while running and are reached by child order, unlike the medallions, which
    // are fixed in the scene and found by name.
    engine::Image* KeySlot(int i) {
        return Obj("/Canvas/Mochila/Chaves")
            ->transform()
            .GetChild(i)
            ->gameObject()
            .GetComponent<engine::Image>();
    }
    engine::Image* Medallion(int i) {
        return Obj("/Canvas/Mochila/Medalhoes/M" + std::to_string(i))
            ->GetComponent<engine::Image>();
    }
    bool Filled(int i) { return KeySlot(i)->sprite == backpack->catched; }
    // The scene gives these images an alpha of 0.5, so an alpha of 1 means that the key has been
    // tinted.
    bool BookKeyTinted(int i) {
        return Obj("/Canvas/ChavesLivro/K" + std::to_string(i))
                   ->GetComponent<engine::Image>()
                   ->color.a == 1.0f;
    }
    // Opens the books from Medieval down to `book` as spending their keys would.
    void OpenBooksDownTo(int book) {
        // Book 4 is skipped because a new game has it open already. For example, a `book` of 0
        // opens 3, 2, 1 and 0 in that order, so the slots left are those set by the last one.
        for (int i = 3; i >= book; --i) Book(i)->Unlock(true);
    }
    size_t LogCount(const std::string& fragment) {
        size_t n = 0;
        for (const auto& e : h.log().entries())
            if (e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    // The saved preferences have to outlive h.Restart(), or the restart tests would come back to a
    // new game.
    engine::testing::TestHarness h{engine::testing::TestHarness::Options::WithSavedPrefs()};
    GameMaster* gm = nullptr;
    ChavesCountUI* backpack = nullptr;
};

// Each row is the state right after its book opens. The level is 5 minus the book's index: book 4
// gives level 1 and book 0 gives level 5.
TEST_F(BackpackTest, EachOpenedBookGivesTheSlotsOfTheNextOneThenMedallions) {
    Start();  // a new game opens Medieval
    struct Step {
        int book;
        int slots;
        int level;
    };
    // The slots are the price of the following book, so opening book 1 gives five for book 0.
    // Opening book 0 leaves none, since only medallions remain.
    const std::vector<Step> steps = {{4, 1, 1}, {3, 3, 2}, {2, 3, 3}, {1, 5, 4}, {0, 0, 5}};
    for (const Step& s : steps) {
        // Book 4 is checked as Start left it, without another unlock.
        if (s.book < 4) Book(s.book)->Unlock(true);
        SCOPED_TRACE("book " + std::to_string(s.book));
        EXPECT_EQ(ChavesCountUI::qntUiChave, s.slots);
        EXPECT_EQ(SlotCount(), s.slots);
        // The default of -1 tells a missing entry from a stored 0, which matters in the last row,
        // where the slot count is 0.
        EXPECT_EQ(AppPrefs::GetInt("_qntUIChv_", -1), s.slots);
        EXPECT_EQ(GameMaster::current_level, s.level);
        EXPECT_EQ(AppPrefs::GetInt("_livro_" + std::to_string(s.book)), 1);
        if (s.book > 0) {
            // The following book must have been written as locked; a missing entry would read as
            // -1 and fail.
            EXPECT_EQ(AppPrefs::GetInt("_livro_" + std::to_string(s.book - 1), -1), 0);
        }
        EXPECT_EQ(backpack->endGame, s.book == 0);
    }
    EXPECT_EQ(AppPrefs::GetInt("_endGame_"), 1);
    EXPECT_FALSE(Obj("/Canvas/Mochila/Chaves")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/Mochila/Medalhoes")->activeSelf());
    // Opening a lower book again never lowers the level.
    Book(3)->Unlock(true);
    EXPECT_EQ(GameMaster::current_level, 5);
}

// The timeline from the touch: the panel lands at 0.5 s, stays for 3 s, starts to rise at 3.5 s
// and is hidden again at 4 s. The checks fall at 0.25, 0.6, 3.4 and 4.1 s.
TEST_F(BackpackTest, TheBackpackDropsDrawsTheKeyAndRisesThreeSecondsAfterLanding) {
    Start();
    ASSERT_EQ(PanelY(), 70.0f);
    ASSERT_TRUE(ChavesCountUI::AddChave());
    h.Advance(0.25f);
    EXPECT_LT(PanelY(), 70.0f);
    EXPECT_FALSE(Filled(0));  // drawn only once the backpack has landed
    h.Advance(0.35f);
    EXPECT_FLOAT_EQ(PanelY(), -70.0f);
    EXPECT_TRUE(Filled(0));
    // The first child of the slot is switched on together with the filled sprite. The template's
    // only child starts inactive.
    EXPECT_TRUE(KeySlot(0)->gameObject().transform().GetChild(0)->gameObject().activeSelf());
    // The key is tinted in the row of book 3, the one this single key pays for.
    EXPECT_EQ(Obj("/Canvas/ChavesJurassico/K0")->GetComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_FALSE(BookKeyTinted(0));  // the row of the book after
    h.Advance(2.8f);                 // 3.4 s after the touch: 2.9 s after landing
    EXPECT_FLOAT_EQ(PanelY(), -70.0f);
    h.Advance(0.7f);
    EXPECT_FLOAT_EQ(PanelY(), 70.0f);
    EXPECT_EQ(AppPrefs::GetInt("_uiCntChvs_"), 1);
}

// The second key comes at 0.25 s and restarts the clock: landing at 0.75 s, rising from 3.75 s and
// hidden by 4.25 s.
TEST_F(BackpackTest, AKeyDuringASlideCancelsItAndStartsANewOne) {
    Start();
    Book(3)->Unlock(true);  // three slots
    ASSERT_TRUE(ChavesCountUI::AddChave());
    h.Advance(0.25f);
    ASSERT_TRUE(ChavesCountUI::AddChave());
    // The first slide would have landed at 0.5 s and risen from 3.5 s.
    h.Advance(3.4f);
    // This is 3.65 s after the first key, when the cancelled slide would already have been rising.
    EXPECT_FLOAT_EQ(PanelY(), -70.0f);
    // The cancelled slide's key is drawn with the new one.
    EXPECT_TRUE(Filled(0) && Filled(1));
    h.Advance(0.7f);
    EXPECT_FLOAT_EQ(PanelY(), 70.0f);
}

// Opening book 3 gives three slots, so the third key fills the backpack. A refused key changes
// neither the count nor its saved value.
TEST_F(BackpackTest, AFullBackpackRefusesKeysAndIsAnnouncedOnce) {
    Start();
    Book(3)->Unlock(true);
    // The next book's index decides the page the list moves to: 2 pages of the slider's width of
    // 300 give the x of -600 checked below.
    AppPrefs::SetInt("_livroWorldNext_", 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(ChavesCountUI::AddChave());
    EXPECT_FALSE(ChavesCountUI::AddChave());
    EXPECT_EQ(ChavesCountUI::count, 3);
    EXPECT_EQ(AppPrefs::GetInt("_uiCntChvs_"), 3);
    // The notice comes 2 s after the last key, so it is absent at 1.9 s and present at 2.1 s.
    h.Advance(1.9f);
    EXPECT_FALSE(Obj("/Canvas/LivroNovo")->activeSelf());
    h.Advance(0.2f);
    EXPECT_TRUE(Obj("/Canvas/LivroNovo")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/Indicador")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/BtHub/Novo")->activeSelf());
    EXPECT_FALSE(ChavesCountUI::AddChave());
    h.Advance(5.0f);
    // The book list jumped to the next book's page.
    EXPECT_FLOAT_EQ(
        Obj("/Canvas/Slider")->GetComponent<engine::RectTransform>()->anchoredPosition().x,
        -600.0f);
    EXPECT_EQ(LogCount("txt_novolivro2"), 0u);  // only for the first book's single key
}

// A new game has one slot, so a single key already fills the backpack. The text follows 3 s after
// it, between the checks at 2.9 s and 3.1 s.
TEST_F(BackpackTest, TheFirstBooksSingleKeyAlsoShowsTheNewBookText) {
    Start();
    ASSERT_TRUE(ChavesCountUI::AddChave());
    h.Advance(2.9f);
    EXPECT_EQ(LogCount("txt_novolivro2"), 0u);
    h.Advance(0.2f);
    EXPECT_EQ(LogCount("txt_novolivro2"), 1u);
}

TEST_F(BackpackTest, ARestartRestoresFilledSlotsAndTintedBookKeys) {
    Start();
    Book(3)->Unlock(true);
    ChavesCountUI::AddChave();
    ChavesCountUI::AddChave();
    // One second is enough for the slide to land, so the restart happens while the panel is down.
    // It is hidden afterwards, so its position does not carry over.
    h.Advance(1.0f);
    Restart();
    EXPECT_EQ(ChavesCountUI::count, 2);
    EXPECT_EQ(ChavesCountUI::qntUiChave, 3);
    ASSERT_EQ(SlotCount(), 3);
    EXPECT_TRUE(Filled(0) && Filled(1));
    EXPECT_FALSE(Filled(2));
    EXPECT_TRUE(BookKeyTinted(0) && BookKeyTinted(1));
    EXPECT_FALSE(BookKeyTinted(2));
    EXPECT_EQ(PanelY(), 70.0f);  // hidden until the next key
}

// Each wait of 0.6 s covers the 0.5 s slide, because a medallion, like a key, is drawn when the
// panel lands.
TEST_F(BackpackTest, MedallionsAfterTheLastBookAndTheThirdStartsTheEndGameUnsaved) {
    Start();
    OpenBooksDownTo(0);
    ASSERT_TRUE(backpack->endGame);
    ASSERT_TRUE(ChavesCountUI::AddChave());
    h.Advance(0.6f);
    EXPECT_EQ(Medallion(0)->sprite, backpack->catchedMedal[0]);
    ASSERT_TRUE(ChavesCountUI::AddChave());
    h.Advance(0.6f);
    EXPECT_EQ(Medallion(1)->sprite, backpack->catchedMedal[1]);
    EXPECT_EQ(AppPrefs::GetInt("_uiCntChvs_"), 2);
    EXPECT_FALSE(gm->events->endGame);

    // Confirms that the lock is not yet set, so the third medallion must be what sets it.
    ASSERT_FALSE(gm->events->changeScene);
    EXPECT_TRUE(ChavesCountUI::AddChave());
    EXPECT_TRUE(gm->events->endGame);
    EXPECT_TRUE(gm->events->changeScene);           // the director's catch locks movement
    EXPECT_EQ(AppPrefs::GetInt("_uiCntChvs_"), 2);  // never saved as three
    // The running count does reach three while the saved one stays at 2, so a restart comes back
    // one medallion short of the end.
    EXPECT_EQ(ChavesCountUI::count, 3);

    Restart();
    EXPECT_TRUE(backpack->endGame);
    EXPECT_EQ(ChavesCountUI::count, 2);
    EXPECT_FALSE(Obj("/Canvas/Mochila/Chaves")->activeSelf());
    EXPECT_TRUE(Obj("/Canvas/Mochila/Medalhoes")->activeSelf());
    EXPECT_EQ(Medallion(0)->sprite, backpack->catchedMedal[0]);
    EXPECT_EQ(Medallion(1)->sprite, backpack->catchedMedal[1]);
    // Only the two saved medallions are redrawn.
    EXPECT_NE(Medallion(2)->sprite, backpack->catchedMedal[2]);
}

// The callback reports the outcome: false at once when there are too few keys, true when the fade
// is over. The book is opened inside the callback, not by UsaChave itself.
TEST_F(BackpackTest, SpendingKeysFadesTheBookIntoItsButtonThenOpensIt) {
    Start();
    OpenBooksDownTo(3);  // Fantasy needs the three keys of this backpack
    for (int i = 0; i < 3; ++i) ChavesCountUI::AddChave();
    // Lets the slide finish, 4 s after the last key, before any are spent.
    h.Advance(4.0f);

    std::vector<bool> calls;
    auto callback = [&](bool parm) {
        calls.push_back(parm);
        if (parm) Book(2)->Unlock(true);
    };
    ChavesCountUI::UsaChave(4, callback, Obj("/Livros/L2"));
    ASSERT_EQ(calls, std::vector<bool>{false});  // too few: at once, nothing spent
    EXPECT_EQ(ChavesCountUI::count, 3);

    ChavesCountUI::UsaChave(3, callback, Obj("/Livros/L2"));
    auto* group = Obj("/Livros/L2")->GetComponent<engine::CanvasGroup>();
    auto* button = Obj("/Canvas/BtFantasia")->GetComponent<engine::Image>();
    // Ten frames catch the fade halfway: the book is losing alpha while its button, transparent in
    // the scene, gains it, and the callback has not been called a second time.
    h.Step(10);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_GT(button->color.a, 0.0f);
    EXPECT_EQ(calls.size(), 1u);
    h.Advance(1.0f);
    // The bounds are inequalities because the last frame of a fade may step past its end value.
    EXPECT_LE(group->alpha, 0.0f);
    EXPECT_GE(button->color.a, 1.0f);
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(ChavesCountUI::count, 0);
    EXPECT_EQ(AppPrefs::GetInt("_uiCntChvs_", -1), 0);
    EXPECT_EQ(ChavesCountUI::qntUiChave, 3);  // the Detective book's slots
    EXPECT_TRUE(Obj("/Canvas/LivroNovo")->activeSelf());
}

// Start is not called here. Three slots are set by hand so that a lack of slots cannot be the
// reason for the refusal.
TEST_F(BackpackTest, NoKeyIsTakenBeforeTheBackpackHasItsGameMaster) {
    ChavesCountUI::qntUiChave = 3;
    EXPECT_FALSE(ChavesCountUI::AddChave());
    std::vector<bool> calls;
    // A price of 0 could always be paid, yet the callback is not called even with false.
    ChavesCountUI::UsaChave(
        0, [&](bool p) { calls.push_back(p); }, nullptr);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game
