#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/TextRenderer.h"

namespace {

namespace fs = std::filesystem;

// A text renderer on a small memory surface with the fonts the content ships.
class TextRendererFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        texts_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    engine::sdl::TextRenderer& Make(std::vector<std::string> fallbacks) {
        texts_ = std::make_unique<engine::sdl::TextRenderer>(
            renderer_, engine::sdl::TextRenderer::kDefaultFont, std::move(fallbacks));
        return *texts_;
    }
    static std::vector<std::string> ContentFonts() {
        return engine::sdl::TextRenderer::FontsIn(fs::path(ORVIK_CONTENT_DIR) /
                                                  engine::sdl::TextRenderer::kFallbackFolder);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::sdl::TextRenderer> texts_;
};

// A text the main font cannot draw is drawn whole in the first shipped font that can.
TEST_F(TextRendererFonts, EachScriptIsDrawnInAFontThatHasAllItsGlyphs) {
    auto& texts = Make(ContentFonts());
    if (!texts.fontUsable()) GTEST_SKIP() << "no font at " << texts.fontPath();
    struct Case {
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"Tap the floor!", "DejaVuSans.ttf"},
        {"Нажми на пол", "DejaVuSans.ttf"},
        {"바닥을 터치하면 걸어가요.", "WenQuanYiMicroHei-subset.ttf"},
        {"ゆかを タッチすると 2", "WenQuanYiMicroHei-subset.ttf"},
        {"点一点地面就能走路。", "WenQuanYiMicroHei-subset.ttf"},
        {"แตะที่พื้นเพื่อเดิน!", "Loma-subset.ttf"},
    };
    for (const Case& c : cases) {
        const auto [font, missing] = texts.FontFor(c.text);
        EXPECT_EQ(fs::path(font).filename().string(), c.font) << c.text;
        EXPECT_TRUE(missing.empty()) << c.text;
        int w = 0, h = 0;
        EXPECT_NE(texts.Get(c.text, 24, false, false, 200, 1, w, h), nullptr) << c.text;
        EXPECT_GT(w, 0) << c.text;
    }
}

// Characters no font has are reported (the check names them); line breaks need no glyph.
TEST_F(TextRendererFonts, CharactersNoFontHasAreReported) {
    auto& texts = Make(ContentFonts());
    if (!texts.fontUsable()) GTEST_SKIP() << "no font at " << texts.fontPath();
    EXPECT_TRUE(texts.FontFor("one\ntwo").second.empty());
    // A Han character outside the subsets (the shipped fonts hold only the texts' characters).
    const auto [font, missing] = texts.FontFor("\xe9\xbe\x98 \xe4\xb8\x80");  // U+9F98 U+4E00
    EXPECT_EQ(missing, std::u32string(U"\u9F98"));
    EXPECT_EQ(fs::path(font).filename().string(), "WenQuanYiMicroHei-subset.ttf");
    // A broken UTF-8 byte reads as the replacement character, which the main font draws.
    EXPECT_EQ(texts.FontFor("a\xff\xe9").first, texts.fontPath());
}

// A fallback font that cannot be opened leaves the main font drawing everything it can.
TEST_F(TextRendererFonts, AnUnreadableFallbackLeavesTheMainFont) {
    auto& texts = Make({"/nonexistent/font.ttf"});
    if (!texts.fontUsable()) GTEST_SKIP() << "no font at " << texts.fontPath();
    const auto [font, missing] = texts.FontFor("바닥");
    EXPECT_EQ(font, texts.fontPath());
    EXPECT_EQ(missing.size(), 2u);
    int w = 0, h = 0;
    EXPECT_NE(texts.Get("Tap", 24, false, false, 0, 0, w, h), nullptr);
    EXPECT_TRUE(engine::sdl::TextRenderer::FontsIn("/nonexistent").empty());
}

}  // namespace
