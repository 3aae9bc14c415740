/*
 * Puts the interface into one view after another in each loaded language, builds the frame's draw
 * list and measures its texts with the renderer and fonts that the window uses. A text fails when
 * it leaves its box, lacks a glyph or shows the placeholder of a missing key, and each frame is
 * saved as a picture. A table of views says which objects to show and hide, and the fixture
 * applies it to the loaded scene without stepping the game in between. The language has to be
 * chosen before the views are set up, because the texts take their words from it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/FrameDrawBuilder.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/TextRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LocalizedText.h"
#include "game/movement/CameraFade.h"
#include "game/ui/AgeGatePopUp.h"
#include "game/ui/UIController.h"

namespace {

namespace fs = std::filesystem;

// A view of the interface: the objects shown (with their parents) and hidden for it.
struct InterfaceView {
    // Used in failure messages and as the picture's file name, so two views with the same name
    // would overwrite each other's picture.
    const char* name;
    // Must not be empty, and a view of the parental gate must list the gate first: the test looks
    // at the first entry to decide whether to set the longest question.
    std::vector<const char*> show;
    // Applied after show, so it wins for a child of a shown object. The three end credits views
    // use it to turn off each other's pages, which Overlays does not list.
    std::vector<const char*> hide;
    // Turns off just the demand for at least one text; a text that such a view does draw is still
    // measured.
    bool drawsText = true;  // false: a view of pictures only
};

constexpr const char* kMenu = "/MainCanvas/PainelMenu";
constexpr const char* kPause = "/MainCanvas/PainelMenu/Pn_Pausa";
constexpr const char* kSplash = "/MainCanvas/PainelMenu/Pn_Splash";
constexpr const char* kEndCredits = "/EndGameCanvas/Cena_Credito";
constexpr const char* kGate = "/EndGameCanvas/AgeGate";
constexpr const char* kTutorial = "/MainCanvas/Pn_Tutorial";

const std::vector<InterfaceView>& Views() {
    // Built at the first call and kept, so the returned reference stays valid. Entries that leave
    // out the last value get drawsText = true.
    static const std::vector<InterfaceView> views = {
        {"pause", {kPause}, {"/MainCanvas/PainelMenu/Pn_Pausa/Janela/Pn_Sair"}},
        {"exit-confirmation", {"/MainCanvas/PainelMenu/Pn_Pausa/Janela/Pn_Sair"}, {}},
        {"new-game-confirmation", {"/MainCanvas/PainelMenu/Pn_NovoJogo"}, {}},
        {"age-restriction", {"/MainCanvas/PainelMenu/Pn_Idade"}, {}},
        {"credits", {"/MainCanvas/PainelMenu/Pn_Creditos"}, {}},
        {"splash",
         {kSplash, "/MainCanvas/PainelMenu/Pn_Splash/Bt_Pular"},
         {"/MainCanvas/PainelMenu/Pn_Splash/Menu_Reset"}},
        {"splash-reset-question", {kSplash, "/MainCanvas/PainelMenu/Pn_Splash/Menu_Reset"}, {}},
        {"hud", {"/MainCanvas/Hud"}, {}, false},
        {"book-list", {"/MainCanvas/Pn_Livros"}, {}, false},
        {"backpack", {"/MainCanvas/Mochila", "/MainCanvas/Mochila/Medalhoes"}, {}, false},
        {"end-game", {"/EndGameCanvas/Pn_EndGame"}, {}, false},
        {"end-credits-title",
         {"/EndGameCanvas/Cena_Credito/Livro_Cred0"},
         {"/EndGameCanvas/Cena_Credito/Livro_Cred1", "/EndGameCanvas/Cena_Credito/Livro_Cred2"}},
        {"end-credits-names",
         {"/EndGameCanvas/Cena_Credito/Livro_Cred1"},
         {"/EndGameCanvas/Cena_Credito/Livro_Cred0", "/EndGameCanvas/Cena_Credito/Livro_Cred2"}},
        {"end-credits-thanks",
         {"/EndGameCanvas/Cena_Credito/Livro_Cred2"},
         {"/EndGameCanvas/Cena_Credito/Livro_Cred0", "/EndGameCanvas/Cena_Credito/Livro_Cred1"}},
        {"end-new-game", {"/EndGameCanvas/Cena_Fim"}, {}},
        {"parental-gate", {kGate}, {"/EndGameCanvas/AgeGate/Carregando"}},
        {"parental-gate-loading", {kGate, "/EndGameCanvas/AgeGate/Carregando"}, {}},
        {"exhibition-start", {"/KioskCanvas/Start_Menu"}, {}, false},
        {"exhibition-end", {"/KioskCanvas/Fim_Menu"}, {}},
    };
    return views;
}

// Every object some view shows: hidden before each view so that views do not overlap.
std::vector<const char*> Overlays() {
    std::vector<const char*> all = {kMenu,
                                    kTutorial,
                                    "/MainCanvas/Hud",
                                    "/MainCanvas/Pn_Livros",
                                    "/MainCanvas/Mochila",
                                    "/MainCanvas/SplashScreen",
                                    kEndCredits,
                                    kGate,
                                    "/EndGameCanvas/Pn_EndGame",
                                    "/EndGameCanvas/Cena_Fim",
                                    "/KioskCanvas/Start_Menu",
                                    "/KioskCanvas/Fim_Menu"};
    // These panels lie under kMenu and still need hiding one by one. Showing one of them activates
    // kMenu again, and a sibling whose own flag was left on would then appear with it.
    for (const char* p :
         {kPause, kSplash, "/MainCanvas/PainelMenu/Pn_NovoJogo", "/MainCanvas/PainelMenu/Pn_Idade",
          "/MainCanvas/PainelMenu/Pn_Creditos", "/MainCanvas/PainelMenu/Pn_Reservado"})
        all.push_back(p);
    return all;
}

// Texts the tutorial box types out: the story and hint texts of the rooms and worlds.
std::vector<std::string> TutorialKeys() {
    std::vector<std::string> keys;
    // rfind with position 0 matches at the start of the key alone, so a key holding the prefix
    // further in is not taken.
    for (const auto& [key, texts] : game::LanguageManager::dictionary())
        if (key.rfind("txt_game_tutorial", 0) == 0) keys.push_back(key);
    // These two do not carry the prefix, so the loop above cannot find them.
    keys.push_back("txt_lunessa1");
    keys.push_back("txt_novolivro2");
    return keys;
}

// The measuring class and the picture renderer both get this list, so a text is measured with the
// same fallback fonts it is drawn with.
std::vector<std::string> ContentFonts() {
    return engine::sdl::TextRenderer::FontsIn(fs::path(ORVIK_CONTENT_DIR) /
                                              engine::sdl::TextRenderer::kFallbackFolder);
}

// Measures texts as the window draws them: the same fonts, size and wrapping.
class LanguageTextMeasure {
  public:
    // A software renderer on a small surface needs no window, so the test can run without a
    // display. If a step fails, the pointers after it stay null and usable() returns false.
    LanguageTextMeasure() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_)
            texts_ = std::make_unique<engine::sdl::TextRenderer>(
                renderer_, engine::sdl::TextRenderer::kDefaultFont, ContentFonts());
    }
    ~LanguageTextMeasure() {
        // Released by hand because members are destroyed after this body has run, and the text
        // renderer must go before the SDL renderer it was given. The surface goes last, as the
        // renderer draws into it.
        texts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    // Has to be true before texts() or Measure is called, since both use texts_ without a check.
    bool usable() { return texts_ && texts_->fontUsable(); }
    engine::sdl::TextRenderer& texts() { return *texts_; }
    // The drawn block's size, or false when nothing would be drawn.
    bool Measure(const engine::DrawCommand& cmd, int& w, int& h) {
        // Rounded to whole pixels: 23.6 becomes 24, while 1.4 becomes 1 and counts as not drawn.
        const int pixels = static_cast<int>(std::lround(cmd.fontPixels));
        if (pixels < 2) return false;
        // The wrapping width is the box width cut to whole pixels, 240.7 giving 240, and at least
        // 1 for an empty box. The anchor modulo 3 leaves 0, 1 or 2, so anchor 4 passes 1.
        return texts_->Get(cmd.text, pixels, cmd.bold, cmd.italic,
                           std::max(1, static_cast<int>(cmd.size.x)), cmd.textAnchor % 3, w,
                           h) != nullptr;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::TextRenderer> texts_;
};

fs::path ShotsFolder() {
    // A variable that is set but empty counts as unset, and the folder fixed at build time is
    // used.
    if (const char* env = std::getenv("ORVIK_LANGUAGE_SHOTS"); env && *env) return env;
    return ORVIK_LANGUAGE_SHOTS_DIR;
}

std::string Codes(const std::u32string& chars) {
    std::string out;
    char buf[16];
    for (char32_t c : chars) {
        // Four digits are a minimum: é gives " U+00E9" and a character beyond the first plane gets
        // five or six. With at most eight hex digits the text stays within the 16 bytes.
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Loads the game once and walks every view in every language.
class LanguageCheck : public ::testing::Test {
  protected:
    void SetUp() override {
        // The skip leaves SetUp here and the test body does not run, so harness_ may stay null.
        if (!measure_.usable())
            GTEST_SKIP() << "no font at " << engine::sdl::TextRenderer::kDefaultFont;
        engine::testing::TestHarness::Options options;
        options.skipIntro = true;
        harness_ = std::make_unique<engine::testing::TestHarness>(options);
        // Set before the scene loads and equal to the size of the pictures, so boxes and saved
        // frames share one pixel scale.
        engine::Application::setScreenSize(kWidth, kHeight);
        // The exhibition demo's scene: the game with the demo's start and end screens.
        ASSERT_TRUE(harness_->LoadScene("scenes/kiosk.json"));
        harness_->Step(3);
        game::GameMaster* gm = game::GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        // Waits for the opening fade, for at most 600 frames, so that a fade that never ends
        // cannot hang the test.
        for (int i = 0; i < 600 && gm->cameraFade->isFading; ++i) harness_->Step();
        std::string error;
        ASSERT_TRUE(shots_.Open(kWidth, kHeight, error, engine::sdl::TextRenderer::kDefaultFont,
                                ContentFonts()))
            << error;
    }

    engine::Scene& scene() { return harness_->scene(); }

    // Records a failure and still returns null, so one missing path does not stop the whole walk.
    // Show and Hide check for that null.
    engine::SceneObject* Object(const char* path) {
        engine::SceneObject* o = scene().Find(path, true);
        EXPECT_NE(o, nullptr) << path << " is not in the game scene";
        return o;
    }

    // Shows the object with its parents, fully opaque (as their fade-ins end).
    void Show(const char* path) {
        engine::SceneObject* o = Object(path);
        // Begins at the object itself and climbs to the root, since an active object under an
        // inactive parent is still not shown.
        for (engine::Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
            t->gameObject().SetActive(true);
            if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>())
                group->alpha = 1.0f;
        }
        // Groups below the object become opaque too, but inactive children stay inactive: a view
        // that needs one must list it.
        if (o)
            for (auto* group : o->GetComponentsInChildren<engine::CanvasGroup>(true))
                group->alpha = 1.0f;
    }

    void Hide(const char* path) {
        if (engine::SceneObject* o = Object(path)) o->SetActive(false);
    }

    // The dictionary key of a drawn text in the current language.
    std::string KeyOf(const std::string& text) const {
        // Searches the whole dictionary for a label in the messages. If two keys share a word, the
        // first one found is named. The upper-case comparison finds texts drawn in capitals, and a
        // composed text such as the gate's question gets the "no key" label.
        for (const auto& [key, texts] : game::LanguageManager::dictionary()) {
            const std::string word = game::LanguageManager::GetWord(key);
            if (word == text || engine::Text::ToUpperUtf8(word) == text) return key;
        }
        return "(no key: \"" + text + "\")";
    }

    // Checks every text drawn now and saves the frame; the number of texts checked.
    int CheckFrame(const std::string& view) {
        const std::string& language = game::LanguageManager::currentLanguage();
        engine::DrawList list;
        // Built straight from the scene with no Step before it, so no frame of game logic can undo
        // what Show and Hide have set.
        engine::FrameDrawBuilder::Build(scene(), list);
        int checked = 0;
        for (const engine::DrawCommand& cmd : list.commands) {
            // Transparent texts are passed over, which is why Show sets the canvas groups to full
            // alpha first.
            if (cmd.kind != engine::DrawKind::Text || cmd.text.empty() || cmd.color.a <= 0.0f)
                continue;
            const std::string where = language + ", " + view + ", " + KeyOf(cmd.text);
            EXPECT_EQ(cmd.text.find(" missing]"), std::string::npos)
                << where << ": a key is missing from the dictionary: " << cmd.text;
            const auto [font, missing] = measure_.texts().FontFor(cmd.text);
            EXPECT_TRUE(missing.empty()) << where << ": " << fs::path(font).filename().string()
                                         << " has no glyph for" << Codes(missing);
            int w = 0, h = 0;
            // A text too small to draw is not counted, so a view holding nothing else fails the
            // caller's check for at least one text.
            if (!measure_.Measure(cmd, w, h)) continue;
            ++checked;
            // The box is rounded up and given one more pixel against rounding: a box of 120.3
            // allows 122.
            EXPECT_LE(w, static_cast<int>(std::ceil(cmd.size.x)) + 1)
                << where << ": \"" << cmd.text << "\" is " << w << " px wide in a box of "
                << cmd.size.x;
            EXPECT_LE(h, static_cast<int>(std::ceil(cmd.size.y)) + 1)
                << where << ": \"" << cmd.text << "\" is " << h << " px tall in a box of "
                << cmd.size.y;
        }
        // Renders the same list that was just measured, so the picture shows what the checks saw,
        // including a text that failed.
        shots_.Render(list);
        const fs::path folder = ShotsFolder() / language;
        std::error_code ec;
        // The error code is not read here; if the folder cannot be made, saving the picture fails
        // and reports it.
        fs::create_directories(folder, ec);
        std::string error;
        // Saved by language and view, for example de/pause.jpg.
        EXPECT_TRUE(shots_.SaveJpg(folder / (view + ".jpg"), 90, error)) << error;
        return checked;
    }

    // Picks the language on the pause panel's selector, as a player does.
    void ChooseLanguage(int index) {
        game::UIController* ui = game::UIController::instance.get();
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(ui->scrollLanguage.get(), nullptr);
        Show(kPause);
        engine::Scrollbar* bar = ui->scrollLanguage->horizontalScrollbar.get();
        ASSERT_NE(bar, nullptr);
        // Eleven stops lie between 0 and 1, a tenth apart, so index 5 sets 0.5 and index 10 sets
        // 1.0.
        bar->setValue(static_cast<float>(index) / 10.0f);
        // Confirms that the bar moved the language; otherwise the views would be checked under the
        // wrong one. A failure here leaves this helper alone, not the test that called it.
        ASSERT_EQ(game::LanguageManager::currentLanguageIndex(), index);
    }

    // The gate's question with its widest digit word three times: the longest it can ask.
    void AskLongestQuestion(game::AgeGatePopUp& gate) {
        std::string widest;
        // Starts below any real width, so the first word is taken even if it measures 0. Later
        // words must be strictly wider to replace it.
        int widestW = -1;
        for (const std::string& name : gate.names) {
            const std::string word = game::LanguageManager::GetWord(name);
            int w = 0, h = 0;
            // The size serves for comparing words with each other, so it need not be the size of
            // the question on screen.
            measure_.texts().Get(word, 32, false, false, 0, 0, w, h);
            if (w > widestW) {
                widest = word;
                widestW = w;
            }
        }
        ASSERT_NE(gate.problemText.get(), nullptr);
        // Written over the gate's own question, so this has to come after the gate is shown and
        // the language is chosen.
        gate.problemText->text =
            widest + gate.descSeparator + widest + gate.descSeparator + widest + gate.descEnd;
    }

    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    LanguageTextMeasure measure_;
    // Created in SetUp and not with the fixture, so that the font check can skip the test before a
    // game is loaded.
    std::unique_ptr<engine::testing::TestHarness> harness_;
    engine::sdl::OffscreenRenderer shots_;
};

// Every key an interface text names is in the dictionary (a missing one shows a placeholder).
TEST_F(LanguageCheck, EveryInterfaceTextNamesAKeyOfTheDictionary) {
    const auto& dictionary = game::LanguageManager::dictionary();
    int texts = 0;
    for (const auto& object : scene().objects())
        for (auto* text : object->GetComponents<game::LocalizedText>()) {
            ++texts;
            // Until its first activation the key is still the authored text.
            const std::string key = text->key.empty() ? text->text() : text->key;
            EXPECT_TRUE(dictionary.count(key))
                << object->path() << " shows the key \"" << key << "\", which the dictionary lacks";
        }
    // Without a minimum the test would pass when the search found no texts at all.
    EXPECT_GT(texts, 30) << "the interface's texts were found";
    // The prefixed keys come from the dictionary itself, so the two added by name are the ones
    // this really tests.
    for (const std::string& key : TutorialKeys())
        EXPECT_TRUE(dictionary.count(key)) << "the tutorial text \"" << key << "\" is missing";
}

// Each view and each tutorial text, in each of the 11 languages: every text fits its box, has a
// glyph for every character in the font it is drawn with, and names no missing key. The frames
// are saved for a person to look at.
TEST_F(LanguageCheck, EveryViewFitsItsBoxesWithEveryGlyphInEveryLanguage) {
    const auto& languages = game::LanguageManager::loadedLanguages();
    // ChooseLanguage relies on this count: with a twelfth language, index 11 would ask the bar for
    // 1.1.
    ASSERT_EQ(languages.size(), 11u);
    auto* gate = scene().Find(kGate, true)->GetComponent<game::AgeGatePopUp>();
    ASSERT_NE(gate, nullptr);
    game::GameMaster* gm = game::GameMaster::Instance();
    engine::Text* box = gm->events->caixaTutorial.get();
    ASSERT_NE(box, nullptr);
    // Keys do not depend on the language, so one list serves the whole loop.
    const std::vector<std::string> tutorials = TutorialKeys();
    for (size_t lang = 0; lang < languages.size(); ++lang) {
        ChooseLanguage(static_cast<int>(lang));
        for (const InterfaceView& view : Views()) {
            // The order matters: clear what the last view or ChooseLanguage left on, show this
            // view's objects, then hide the children it does not want.
            for (const char* p : Overlays()) Hide(p);
            for (const char* p : view.show) Show(p);
            for (const char* p : view.hide) Hide(p);
            if (std::string(view.show.front()) == kGate) AskLongestQuestion(*gate);
            const int checked = CheckFrame(view.name);
            if (view.drawsText) {
                EXPECT_GT(checked, 0) << languages[lang] << ", " << view.name << " drew no text";
            }
        }
        // Clears the last view, so the frames below hold the tutorial box without the panels
        // listed there.
        for (const char* p : Overlays()) Hide(p);
        Show(kTutorial);
        // The position is set directly because no frames are stepped here that could move the box.
        Object(kTutorial)->GetComponent<engine::RectTransform>()->setAnchoredPosition({0, 0});
        for (const std::string& key : tutorials) {
            // Puts the full text in at once instead of typing it out, so the box is measured at
            // its fullest.
            box->text = game::LanguageManager::GetWord(key);
            EXPECT_GE(CheckFrame("tutorial-" + key), 1) << languages[lang] << ", " << key;
        }
    }
}

}  // namespace
