/*
 * Loads the game scene in the test harness, opens the pause panel and the tutorial box, then
 * switches through the loaded languages. For each language and each of three text keys it steps a
 * frame, builds the draw list and compares the measured size of the text commands with their
 * boxes. Measuring goes through a text renderer on a small off-screen surface, so no window is
 * needed. The test is skipped when that renderer has no usable font.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/FrameDrawBuilder.h"
#include "engine/base/Application.h"
#include "engine/platform/sdl/TextRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/CameraFade.h"
#include "game/ui/UIController.h"

namespace {

// Measures texts as the window draws them: the same font, size and wrapping.
class TextMeasure {
  public:
    TextMeasure() {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        // A null surface or renderer leaves texts_ empty, which usable() then reports, so a failed
        // setup skips the test instead of crashing it.
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_)
            texts_ = std::make_unique<engine::sdl::TextRenderer>(
                renderer_, engine::sdl::TextRenderer::kDefaultFont);
    }
    ~TextMeasure() {
        // The text renderer was built on renderer_, and renderer_ draws into surface_, so they are
        // released in the reverse order of their creation.
        texts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool usable() { return texts_ && texts_->fontUsable(); }
    // The drawn block's size, or false when nothing would be drawn.
    bool Measure(const engine::DrawCommand& cmd, int& w, int& h) {
        const int pixels = static_cast<int>(std::lround(cmd.fontPixels));
        // The size is rounded first: 1.4 becomes 1 and is refused, 1.5 becomes 2 and is measured.
        if (pixels < 2) return false;
        // The wrap width is the box width cut to whole pixels and at least 1, so a box 0.6 wide
        // wraps at 1. The remainder of the anchor by 3 keeps its column: anchor 5 gives 2.
        return texts_->Get(cmd.text, pixels, cmd.bold, cmd.italic,
                           std::max(1, static_cast<int>(cmd.size.x)), cmd.textAnchor % 3, w,
                           h) != nullptr;
    }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::TextRenderer> texts_;
};

// Every text of the pause panel and of a typed-out tutorial text, in each of the 11 languages,
// fits inside its box on a 1280 x 720 screen.
TEST(TextFit, ThePausePanelAndATutorialTextFitTheirBoxesInEveryLanguage) {
    TextMeasure measure;
    if (!measure.usable()) GTEST_SKIP() << "no font at " << engine::sdl::TextRenderer::kDefaultFont;
    engine::testing::TestHarness::Options options;
    options.skipIntro = true;
    engine::testing::TestHarness h(options);
    engine::Application::setScreenSize(1280, 720);
    ASSERT_TRUE(h.LoadScene("scenes/game.json"));
    h.Step(3);
    game::GameMaster* gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    // The limit of 600 frames keeps a fade that never ends from hanging the test.
    for (int i = 0; i < 600 && gm->cameraFade->isFading; ++i) h.Step();
    game::UIController* ui = game::UIController::instance.get();
    ASSERT_NE(ui, nullptr);
    ui->ActvePause();
    h.Step(2);
    engine::SceneObject* tutorial = h.scene().Find("/MainCanvas/Pn_Tutorial", true);
    ASSERT_NE(tutorial, nullptr);
    auto* box = gm->events->caixaTutorial.get();
    ASSERT_NE(box, nullptr);
    tutorial->SetActive(true);
    tutorial->GetComponent<engine::RectTransform>()->setAnchoredPosition({0, 0});

    const int languages = static_cast<int>(game::LanguageManager::loadedLanguages().size());
    ASSERT_EQ(languages, game::UIController::kLanguages);
    for (int lang = 0; lang < languages; ++lang) {
        game::LanguageManager::SetLanguage(lang);
        SCOPED_TRACE(game::LanguageManager::currentLanguage());
        for (const char* key : {"txt_game_tutorial_1", "txt_game_tutorial_2", "txt_lunessa1"}) {
            box->text = game::LanguageManager::GetWord(key);
            // The new text gets one frame before the draw list is built from the scene.
            h.Step();
            engine::DrawList list;
            engine::FrameDrawBuilder::Build(h.scene(), list);
            int checked = 0;
            for (const engine::DrawCommand& cmd : list.commands) {
                if (cmd.kind != engine::DrawKind::Text || cmd.text.empty()) continue;
                int w = 0, th = 0;
                if (!measure.Measure(cmd, w, th)) continue;
                ++checked;
                // The box is rounded up and one more pixel is allowed: a box 100.2 wide accepts a
                // text of up to 102 pixels.
                EXPECT_LE(w, static_cast<int>(std::ceil(cmd.size.x)) + 1)
                    << "\"" << cmd.text << "\" is wider than its box";
                EXPECT_LE(th, static_cast<int>(std::ceil(cmd.size.y)) + 1)
                    << "\"" << cmd.text << "\" (" << key << ") is taller than its box";
            }
            // Without this an empty draw list would pass, since the loop would have compared
            // nothing. At least six texts must have been measured.
            EXPECT_GT(checked, 5) << "the panel's texts were drawn";
        }
    }
}

}  // namespace
