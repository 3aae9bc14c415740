/*
 * Drives the loaded game scene through the test harness and checks how the panels answer: a press
 * or the Escape key goes in, then the tests read which objects are active, the panel state in the
 * UI controller and the run state in the game master. The two fixtures share the same start
 * sequence of frames, transition and one more second, and differ in the preferences they begin
 * with. The scene objects are looked up by path, so renaming one in the scene breaks the lookup
 * here. Pointers into the scene have to be fetched again after a restart.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/AppPrefs.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LocalizedText.h"
#include "game/ui/AgeGatePopUp.h"
#include "game/ui/UIController.h"
#include "tests/support/DemoSceneTest.h"

namespace {

using game::gameStatus;
using game::PainelStatus;
using game::UIController;
using game::WORLD;

class Panels : public testsupport::DemoSceneTest {
  protected:
    // The saved preferences matter to the restart test, which expects the chosen language to be
    // there again in the second run.
    Panels() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}
    void SetUp() override {
        DemoSceneTest::SetUp();
        // An ASSERT in the base SetUp leaves that function alone, not this one, so without this
        // check StartGame would go on with a scene that did not load.
        if (HasFatalFailure()) return;
        StartGame();
    }
    // Runs from SetUp and again after a restart, because ui would otherwise still point to the
    // controller of the scene before it.
    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
        ui = UIController::instance.get();
        ASSERT_NE(ui, nullptr);
    }
    // Steps no frame of its own, unlike Press; the tests read the new state right after it
    // returns.
    void Back() { h.PressKey(engine::KeyCode::Escape); }
    // Invokes the click event directly, so no pointer position or hit test is involved. The path
    // must name an object with a Button, since neither lookup is checked for null. The two frames
    // let the handler's effects settle before the caller looks.
    void Press(const char* path) {
        Obj(path)->GetComponent<engine::Button>()->onClick.Invoke();
        h.Step(2);
    }
    // Takes the parents into account: the exit confirmation lies inside the pause panel, so it
    // counts as hidden once that panel closes, whatever its own flag says.
    bool Shown(const char* path) { return Obj(path)->activeInHierarchy(); }
    std::string Shows(const char* path) { return Obj(path)->GetComponent<engine::Text>()->text; }

    UIController* ui = nullptr;
};

constexpr const char* kPause = "/MainCanvas/PainelMenu/Pn_Pausa";
constexpr const char* kExit = "/MainCanvas/PainelMenu/Pn_Pausa/Janela/Pn_Sair";
constexpr const char* kTitle = "/MainCanvas/PainelMenu/Pn_Pausa/Janela/Titulo";

TEST_F(Panels, TheBackKeyPausesThenAsksToLeaveThenResumes) {
    ASSERT_EQ(gm->worldNow, WORLD::Medieval);
    ASSERT_EQ(gm->status, gameStatus::Resume);
    Back();
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(ui->painelStatus, PainelStatus::Pause);
    EXPECT_EQ(gm->status, gameStatus::Pause);
    EXPECT_FALSE(Shown(kExit));
    // The second press leaves the pause panel open beneath the question, so the game must stay
    // paused. The third press closes both and resumes.
    Back();
    EXPECT_TRUE(Shown(kExit)) << "the exit confirmation";
    EXPECT_EQ(gm->status, gameStatus::Pause);
    Back();
    EXPECT_FALSE(Shown(kPause));
    EXPECT_FALSE(Shown(kExit));
    EXPECT_EQ(ui->painelStatus, PainelStatus::None);
    EXPECT_EQ(gm->status, gameStatus::Resume);
    // And again from the start.
    Back();
    // A fourth press proves that the cycle went back to its start: a leftover exit state would not
    // give a plain pause panel here.
    EXPECT_TRUE(Shown(kPause));
}

TEST_F(Panels, ThePauseButtonOpensThePanelAndContinueResumes) {
    Press("/MainCanvas/Hud/Bt_Pausa");
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(gm->status, gameStatus::Pause);
    // The build label: the version, a dot and the build number shipped with the content.
    ASSERT_TRUE(gm->buildVersionText);
    EXPECT_EQ(gm->buildVersionText->text, engine::Application::version() + ".1");
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Bt_Continuar");
    EXPECT_FALSE(Shown(kPause));
    EXPECT_EQ(gm->status, gameStatus::Resume);
}

TEST_F(Panels, ClosingTheNewGameConfirmationReturnsToThePausePanelStillPaused) {
    Back();
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Bt_NovoJogo");
    EXPECT_TRUE(Shown("/MainCanvas/PainelMenu/Pn_NovoJogo"));
    EXPECT_EQ(ui->painelStatus, PainelStatus::NewGame);
    // Answering no goes one level back, to Pause and not to None, so the game status must not
    // change to Resume on the way.
    Press("/MainCanvas/PainelMenu/Pn_NovoJogo/Janela/Bt_Nao");
    EXPECT_FALSE(Shown("/MainCanvas/PainelMenu/Pn_NovoJogo"));
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(ui->painelStatus, PainelStatus::Pause);
    EXPECT_EQ(gm->status, gameStatus::Pause);
}

TEST_F(Panels, MoreGamesAsksThroughTheParentalGateAndComesBackToThePausePanel) {
    constexpr const char* kAge = "/MainCanvas/PainelMenu/Pn_Idade";
    constexpr const char* kGate = "/EndGameCanvas/AgeGate";
    // Fetched once and used again further down, where the test reads the answer from it.
    auto* gate = Obj(kGate)->GetComponent<game::AgeGatePopUp>();
    ASSERT_NE(gate, nullptr);
    Back();
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Bt_MaisJogos");
    EXPECT_TRUE(Shown(kAge));
    EXPECT_TRUE(Shown(kGate));
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "");

    // Closed: nothing opens, the pause panel is back and the game still paused.
    Press("/EndGameCanvas/AgeGate/Conteudo/Fechar");
    EXPECT_FALSE(Shown(kGate));
    EXPECT_FALSE(Shown(kAge));
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(ui->painelStatus, PainelStatus::Pause);
    EXPECT_EQ(gm->status, gameStatus::Pause);
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "");

    // Asked again and answered right: the store page opens, then the pause panel comes back.
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Bt_MaisJogos");
    // The answer is read from the gate, so the test works for whatever question was asked. Each
    // character names a key of the pad: a '7' presses Tecla_7.
    for (char d : gate->rightAnswer) {
        const std::string key = std::string(kGate) + "/Conteudo/Teclado/Tecla_" + d;
        Press(key.c_str());
    }
    // The page and the return to the pause panel are checked after 2.5 seconds of game time, not
    // straight after the last digit.
    h.Advance(2.5f);
    EXPECT_EQ(engine::Application::lastOpenedUrl(), "https://orvik.example.org/more-games");
    EXPECT_FALSE(Shown(kGate));
    EXPECT_FALSE(Shown(kAge));
    EXPECT_TRUE(Shown(kPause));
    EXPECT_EQ(gm->status, gameStatus::Pause);
}

TEST_F(Panels, TheCreditsPagesFadeInAndStopAtTheNextPageOnceClosed) {
    Back();
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Bt_Creditos");
    EXPECT_EQ(ui->painelStatus, PainelStatus::Creditos);
    h.Advance(1.0f);
    EXPECT_FLOAT_EQ(ui->pnCreditos[0]->alpha, 1.0f);
    Press("/MainCanvas/PainelMenu/Pn_Creditos/Janela/Bt_Fechar");
    // Closing the credits resumes the game at once, unlike the new game question, which returns to
    // the pause panel.
    EXPECT_EQ(gm->status, gameStatus::Resume);
    // The page sequence may still be running when the panel closes. Five seconds give it time to
    // reach its stopping point and leave the first page transparent.
    h.Advance(5.0f);
    EXPECT_FALSE(ui->creditsScene.running());
    EXPECT_FLOAT_EQ(ui->pnCreditos[0]->alpha, 0.0f);
}

// The selector's 11 stops: the arrows step and wrap, the bar snaps to a tenth, and every text
// on the panels follows at once; the choice is there again after a restart.
TEST_F(Panels, TheLanguageSelectorChangesEveryTextAndSurvivesARestart) {
    Back();
    engine::Scrollbar* bar = ui->scrollLanguage->horizontalScrollbar.get();
    ASSERT_NE(bar, nullptr);
    // Puts the selector on its first stop, so the steps below start from a known index whatever
    // language the game began with.
    bar->setValue(0.0f);
    EXPECT_EQ(game::LanguageManager::currentLanguage(), "pt");
    EXPECT_EQ(Shows(kTitle), "Pausa");
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Seta_Esquerda");
    EXPECT_EQ(game::LanguageManager::currentLanguageIndex(), 10) << "wraps to the last";
    Press("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Seta_Direita");
    EXPECT_EQ(game::LanguageManager::currentLanguageIndex(), 0) << "wraps to the first";
    // The bar's value times ten is the language index: 0.47 snaps to 0.5, which is index 5, "de",
    // and is saved as 5.0.
    bar->setValue(0.47f);  // a drag let go between two stops
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_EQ(game::LanguageManager::currentLanguage(), "de");
    EXPECT_FLOAT_EQ(game::AppPrefs::GetFloat("_language_"), 5.0f);
    // Every localized text shows its word in German; one never shown yet (it still holds its
    // key) gets its word when it is first shown.
    int texts = 0;
    // The true argument brings in inactive objects too, so closed panels are looked at as well.
    for (game::LocalizedText* t : h.scene().FindObjectsOfType<game::LocalizedText>(true)) {
        // A text with a forced language does not follow the selector, and one without a key has no
        // word to compare with.
        if (!t->forceLanguage.empty() || t->key.empty()) continue;
        // Passes over hidden texts that still hold their key. An active text still showing its key
        // is not skipped and fails below.
        if (t->text() == t->key && !t->gameObject().activeInHierarchy()) continue;
        ++texts;
        EXPECT_EQ(t->text(), game::LanguageManager::GetWord("de", t->key)) << t->key;
    }
    EXPECT_GT(texts, 5) << "the pause panel's texts at least";
    auto* gate = h.scene().FindObjectOfType<game::AgeGatePopUp>(true);
    ASSERT_NE(gate, nullptr);
    ASSERT_FALSE(gate->gameObject().activeInHierarchy()) << "the parental gate is not shown yet";
    // Activating the gate is what gives its texts their words, so this covers texts that first
    // appear after the language has changed.
    gate->gameObject().SetActive(true);
    int gateTexts = 0;
    for (game::LocalizedText* t :
         gate->gameObject().GetComponentsInChildren<game::LocalizedText>()) {
        ++gateTexts;
        EXPECT_EQ(t->text(), game::LanguageManager::GetWord("de", t->key)) << t->key;
    }
    EXPECT_GT(gateTexts, 0);
    gate->gameObject().SetActive(false);
    EXPECT_EQ(Shows(kTitle), "Pause");
    // The strip shows the chosen language's own name: the sixth of the eleven, 300 wide each.
    h.Step();
    // Index 5 times 300 is 1500, and the strip moves left, hence the minus sign.
    EXPECT_NEAR(Obj("/MainCanvas/PainelMenu/Pn_Pausa/Janela/Idiomas/Lista")
                    ->GetComponent<engine::RectTransform>()
                    ->anchoredPosition()
                    .x,
                -1500.0f, 1.0f);

    // The restart replaces the scene, so gm is fetched again here and ui in StartGame. The
    // pointers bar and gate from above must not be used past this point.
    h.engine().Shutdown();
    h.Restart();
    gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    AimThrough(gm->cam.get());
    StartGame();
    // Checked before the pause panel is opened, so the language has to come back with the start of
    // the game and not through the selector. The bar's position is checked once the panel is open.
    EXPECT_EQ(game::LanguageManager::currentLanguage(), "de");
    Back();
    EXPECT_FLOAT_EQ(ui->scrollLanguage->horizontalScrollbar->value(), 0.5f);
    EXPECT_EQ(Shows(kTitle), "Pause");
}

// The books button toggles the list; each entry's look follows the progression.
TEST_F(Panels, TheBookListOpensFromItsButtonWithEachEntrysLook) {
    engine::SceneObject* list = Obj("/MainCanvas/Pn_Livros");
    EXPECT_FALSE(list->activeSelf());
    Press("/MainCanvas/Hud/Bt_Livros");
    ASSERT_TRUE(list->activeSelf());
    // The joined path is a temporary that lives until the call to Obj has returned, so passing its
    // c_str() is fine. The name may go deeper, as in "Bt_Medieval/Seta".
    auto entry = [&](const char* name) {
        return Obj((std::string("/MainCanvas/Pn_Livros/") + name).c_str());
    };
    // The current world: not pressable, with the arrow.
    engine::SceneObject* here = entry("Bt_Medieval");
    EXPECT_FALSE(here->GetComponent<engine::Button>()->enabled());
    EXPECT_TRUE(entry("Bt_Medieval/Seta")->activeSelf());
    EXPECT_FLOAT_EQ(here->GetComponent<engine::Image>()->color.a, 0.75f);
    // A book not opened yet: dimmed, not pressable, no arrow.
    for (const char* locked : {"Bt_Dinossauro", "Bt_Fantasia", "Bt_Detetive", "Bt_Piratas"}) {
        // Adds the entry's name to a failure message, since the checks below are the same lines
        // for four entries.
        SCOPED_TRACE(locked);
        EXPECT_FALSE(entry(locked)->GetComponent<engine::Button>()->enabled());
        EXPECT_FLOAT_EQ(entry(locked)->GetComponent<engine::Image>()->color.a, 0.4f);
        EXPECT_FALSE(entry((std::string(locked) + "/Seta").c_str())->activeSelf());
    }
    Press("/MainCanvas/Hud/Bt_Livros");
    EXPECT_FALSE(list->activeSelf());
}

}  // namespace

namespace {

// Lunessa unlocked in the saved game: the switch and both character buttons show, and a switch
// moves Lunessa's button into the large place.
class CharacterSwitchInGame : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        // The unlock is written before the frames and the transition below, so the start sequence
        // runs with it in place.
        game::AppPrefs::SetInt("_lunessa_", 1);
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }
};

TEST_F(CharacterSwitchInGame, TheSwitchShowsBothButtonsAndTheActiveOneTakesTheLargePlace) {
    ASSERT_TRUE(gm->btOrvik && gm->btLunessa);
    EXPECT_TRUE(gm->btOrvik->gameObject().activeInHierarchy());
    EXPECT_TRUE(gm->btLunessa->gameObject().activeInHierarchy());
    // Copied before the switch, because Orvik's button gives up this place and its position can no
    // longer serve as the target afterwards.
    const engine::Vector2 large = gm->btOrvik->anchoredPosition();
    Obj("/MainCanvas/Hud/Bt_Personagem")->GetComponent<engine::Button>()->onClick.Invoke();
    // Two seconds let the buttons finish moving; the checks below compare end positions.
    h.Advance(2.0f);
    EXPECT_EQ(gm->activatedPlayer.get(), gm->playerLunessa.get());
    EXPECT_NEAR(gm->btLunessa->anchoredPosition().x, large.x, 1e-3f);
    EXPECT_NEAR(gm->btLunessa->anchoredPosition().y, large.y, 1e-3f);
    // The button that lost the large place ends at 0.8 of its full scale.
    EXPECT_NEAR(gm->btOrvik->localScale().x, 0.8f, 1e-4f);
}

}  // namespace
