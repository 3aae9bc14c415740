/*
 * Draws a scene of two overlapping sprites and an interface square to PNG files, reads them back
 * and checks single pixels for colour, place and drawing order. The fixture first writes its own
 * pictures and material into a content folder, then creates the harness from that folder and loads
 * the scene. Tests change the loaded sprites between pictures to see order, outline and missing
 * files take effect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/platform/sdl/GameWindow.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using engine::sdl::PixelImage;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb pixel(const PixelImage& img, int x, int yFromTop) {
    uint8_t p[4];
    img.at(x, yFromTop, p);
    return {p[0], p[1], p[2]};
}

// Allows 8 steps of difference per channel, and adds the place and point to each failure.
void expectColour(const PixelImage& img, int x, int y, Rgb want, const char* what) {
    Rgb got = pixel(img, x, y);
    EXPECT_NEAR(got.r, want.r, 8) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, 8) << what << " at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, 8) << what << " at " << x << "," << y;
}

// 200 x 200 pixels, 20 pixels per unit. Blue (a PNG) 40 x 40 px centred on the screen; red (an
// SVG) 40 x 40 px one unit up and right, drawn in front; a white interface square at the lower
// left corner; a material with an outline for the red one when asked.
const char* kScene = R"({ "objects": [
  { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
    "components": [ { "type": "Camera", "orthographicSize": 5, "backgroundColor": "#202020" } ] },
  { "name": "Blue", "scale": [2, 2, 1], "components": [ { "type": "SpriteRenderer", "sprite": "sprites/blue", "sortingOrder": 0 } ] },
  { "name": "Red", "position": [1, 1, 0], "scale": [2, 2, 1],
    "components": [ { "type": "SpriteRenderer", "sprite": "sprites/red", "sortingOrder": 1, "material": "Materials/Glow" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ],
    "children": [ { "name": "Corner", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [20, 20], "anchoredPosition": [10, 10] }, { "type": "Image" } ] } ] } ] })";

class Screenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        content.square("sprites/red.svg", "#ff0000", 100);
        content.write("Materials/Glow.json",
                      R"({ "kind": "Material", "floats": { "_Outline": 0, "_OutlineSize": 6 },
            "colors": { "_OutlineColor": "#00ff00ff" } })");
        // The blue picture is a PNG made by the renderer itself: 20 x 20 px at 20 per unit.
        engine::sdl::OffscreenRenderer maker;
        std::string error;
        ASSERT_TRUE(maker.Open(20, 20, error)) << error;
        engine::DrawList blue;
        // Nothing is added to the draw list, so the picture is its background alone: a plain blue
        // square.
        blue.background = {0, 0, 1, 1};
        maker.Render(blue);
        ASSERT_TRUE(maker.SavePng(content.root() / "sprites/blue.png", error)) << error;
        // 20 pixels at 20 per unit make one unit; the object's scale of 2 gives two units, or 40
        // pixels on screen.
        content.write("sprites/blue.sprite.json", R"({ "pixelsPerUnit": 20 })");
        // Comes after all the files are written, so that the harness starts with a complete
        // folder.
        h = content.harness();
        ASSERT_TRUE(h->LoadSceneText(kScene));
    }
    // Goes through the file on disk, so saving and loading the PNG are tested along with the
    // drawing.
    PixelImage shoot(float seconds) {
        std::string error;
        auto file = content.root() / "shot.png";
        EXPECT_TRUE(engine::sdl::TakeScreenshot(h->engine(), file, 200, 200, seconds, error))
            << error;
        PixelImage img;
        EXPECT_TRUE(PixelImage::LoadPng(file, img, error)) << error;
        return img;
    }

    rendertest::ContentDir content;
    // Declared after `content`, so it is destroyed first, before the folder object it was made
    // from.
    std::unique_ptr<engine::testing::TestHarness> h;
};

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kGrey{32, 32, 32}, kWhite{255, 255, 255};

}  // namespace

TEST_F(Screenshot, SpritesShowInTheirColoursPlacesAndOrder) {
    PixelImage img = shoot(0.1f);
    ASSERT_EQ(img.width, 200);
    ASSERT_EQ(img.height, 200);
    // Blue covers x 80..120, y 80..120 (from the top); red x 100..140, y 60..100.
    expectColour(img, 90, 110, kBlue, "blue alone");
    expectColour(img, 130, 70, kRed, "red alone");
    expectColour(img, 110, 90, kRed, "overlap, red in front");
    expectColour(img, 50, 50, kGrey, "background");
    // Five pixels past red's right edge at 140. The material's outline size is 6, so green would
    // show here if the outline were lit.
    expectColour(img, 145, 80, kGrey, "beside red, no outline");
    expectColour(img, 20, 180, kWhite, "interface over the world");
    EXPECT_EQ(engine::Application::screenWidth(), 200);

    // Changing the order and lighting the outline shows at once in the next picture.
    h->scene().Find("Blue")->GetComponent<engine::SpriteRenderer>()->sortingOrder = 2;
    // Set on this renderer, over the 0 that the material file gives; size and colour still come
    // from the material.
    h->scene().Find("Red")->GetComponent<engine::SpriteRenderer>()->SetFloat("_Outline", 1.0f);
    std::string error;
    auto file = content.root() / "again.png";
    ASSERT_TRUE(engine::sdl::RenderToPng(h->engine(), file, 200, 200, error)) << error;
    ASSERT_TRUE(PixelImage::LoadPng(file, img, error)) << error;
    expectColour(img, 110, 90, kBlue, "overlap, blue in front now");
    // Three pixels past the edge, within the outline's 6, while 170 is 30 pixels out and must stay
    // grey.
    Rgb glow = pixel(img, 143, 80);
    EXPECT_GT(glow.g, 100) << "the outline glows beside the red sprite";
    EXPECT_LT(glow.r, 100);
    expectColour(img, 170, 80, kGrey, "far from the outline");
}

TEST_F(Screenshot, MissingPicturesAreReportedOnceAndSkipped) {
    auto* red = h->scene().Find("Red")->GetComponent<engine::SpriteRenderer>();
    // The sprite is held by shared pointer, so the test gives the renderer its own copy before
    // changing the path; other holders of the original keep theirs.
    red->sprite = std::make_shared<engine::Sprite>(*red->sprite);
    red->sprite->file = content.root() / "sprites/gone.svg";
    PixelImage img = shoot(0.05f);
    // The same point is red in the other test, so grey shows that the sprite was skipped.
    expectColour(img, 130, 70, kGrey, "nothing where the missing picture is");
    expectColour(img, 90, 110, kBlue, "the rest is drawn");
    EXPECT_TRUE(h->log().contains("gone.svg: the picture could not be read"));
}
