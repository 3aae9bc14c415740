/*
 * Drags a strip of pages with a simulated pointer and checks which page it comes to rest on. Page
 * p lies at x = -200 * p, and actualBook is the page the slider has recorded. A drag is press,
 * PrepareDrag, moves spread over frames, release and a wait for the snap; the number of frames
 * decides whether it counts as a quick swipe.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MenuSlider.h"

namespace {

// A strip of five 200-wide pages on a canvas, dragged with the mouse as the primary pointer.
const char* kSliderScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                      { "type": "GraphicRaycaster" } ],
    "children": [
      { "name": "Pagina", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] } ] },
      { "name": "Faixa", "components": [
          { "type": "RectTransform", "sizeDelta": [1000, 100] },
          { "type": "MenuSlider", "RefSize": "/Canvas/Pagina", "timeNT": 0.2, "dragMultiplier": 1,
            "minRangeToSwipe": 40, "maxTimeSwipe": 0.3,
            "balls": ["/Canvas/B0", "/Canvas/B1", "/Canvas/B2", "/Canvas/B3", "/Canvas/B4"] } ] },
      { "name": "B0", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "name": "B1", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "name": "B2", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "name": "B3", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] },
      { "name": "B4", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] }
    ] }
] })";

class SliderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(h.LoadSceneText(kSliderScene));
        slider = h.scene().Find("/Canvas/Faixa")->GetComponent<game::MenuSlider>();
        h.Step();
        // Taken after the first step and checked for null, because X() dereferences it in each
        // test.
        strip = slider->rectTransform.get();
        ASSERT_NE(strip, nullptr);
    }
    float X() const { return strip->anchoredPosition().x; }
    // The pointer pressed on the strip, moved by dx over `frames` frames, and let go.
    void Drag(float dx, int frames) {
        const engine::Vector2 at{640, 360};
        h.TouchDown(at);
        h.Step();
        // Called by hand, as the scene has nothing wired to call it. It comes after the step, so
        // the slider starts the drag with the pointer already down.
        slider->PrepareDrag();
        for (int i = 1; i <= frames; ++i) {
            h.TouchMove(at + engine::Vector2{dx * static_cast<float>(i) / frames, 0});
            h.Step();
        }
        h.TouchUp(at + engine::Vector2{dx, 0});
        h.Step();
        h.Advance(0.5f);  // the snap
    }

    engine::testing::TestHarness h;
    game::MenuSlider* slider = nullptr;
    engine::RectTransform* strip = nullptr;
};

TEST_F(SliderTest, SlowDragsSnapToTheNearerPageAndQuickSwipesTurnOne) {
    struct Case {
        const char* what;
        float dx;
        int frames;  // at 60 per second
        int page;
    };
    // The cases run on one slider, each from the page the last one left: 0, 1, 1, 2, 1, 1. Forty
    // frames take about 0.67 s, over the 0.3 s swipe limit, so distance decides: 130 is past half
    // of 200, 60 is not. Six frames take 0.1 s, so 60 turns a page, being over the minimum of 40,
    // while 20 does not.
    for (const Case c :
         {Case{"slow, past half a page", -130, 40, 1},
          Case{"slow, short of half a page", -60, 40, 1},
          Case{"quick swipe, less than half a page", -60, 6, 2}, Case{"quick swipe back", 60, 6, 1},
          Case{"quick but too short", -20, 6, 1}}) {
        SCOPED_TRACE(c.what);
        Drag(c.dx, c.frames);
        EXPECT_EQ(slider->actualBook, c.page);
        EXPECT_NEAR(X(), -200.0f * static_cast<float>(c.page), 0.5f);
        EXPECT_FALSE(slider->isDraging);
    }
}

TEST_F(SliderTest, DraggingPastTheFirstPageSnapsAtOnce) {
    Drag(150, 40);
    // Moving right from page 0 leads to no page, so the strip has to return to 0.
    EXPECT_EQ(slider->actualBook, 0);
    EXPECT_NEAR(X(), 0.0f, 0.5f);
}

TEST_F(SliderTest, AJumpKeepsTheRecordedPageForTheNextSwipe) {
    slider->moveToFast(3);
    // Checked without a step in between: the jump is immediate, 3 * -200 = -600.
    EXPECT_FLOAT_EQ(X(), -600.0f);
    EXPECT_EQ(slider->actualBook, 0);
    EXPECT_FLOAT_EQ(
        h.scene().Find("/Canvas/B3")->GetComponent<engine::RectTransform>()->localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(h.scene().Find("/Canvas/B0")->GetComponent<engine::Image>()->color.a, 0.5f);
    Drag(-60, 6);  // a quick swipe turns from the recorded page 0, not from page 3
    EXPECT_EQ(slider->actualBook, 1);
    EXPECT_NEAR(X(), -200.0f, 0.5f);
    // With five pages the valid numbers are 0 to 4, and the strip stays where it was.
    slider->moveTo(7);  // no such page
    h.Advance(0.5f);
    EXPECT_NEAR(X(), -200.0f, 0.5f);
}

}  // namespace
