/*
 * Drives a toggle, a scroll bar, a scroll area and an event trigger with simulated touches, then
 * checks the control's state, the rectangles it moved and the handlers it ran. Each test loads a
 * JSON scene and runs one frame first, so layout is in place before corners are read or points are
 * tapped. Handlers named in a scene call a probe object, which writes to a journal shared by the
 * whole process. Code listeners are used where a test needs values or a count instead.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiProbe.h"

using engine::Vector2;
using engine::testing::TestHarness;
using uitest::UiProbe;

namespace {

// 800 x 600. A toggle with a check mark; a scroll bar (400 x 20 at the bottom, handle a quarter
// long); a 200 x 100 viewport over a 1000 x 100 strip of content holding a button.
const char* kControls = R"({ "objects": [
  { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "name": "Probe", "components": [ { "type": "UiProbe" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" } ],
    "children": [
      { "name": "Toggle", "components": [ { "type": "RectTransform", "sizeDelta": [50, 50], "anchoredPosition": [-300, 200] },
          { "type": "Image" }, { "type": "Toggle", "isOn": false, "graphic": "./Check",
            "onValueChanged": [ "/Probe#UiProbe.Flag", { "target": "/Marker", "method": "SetActive" } ] } ],
        "children": [ { "name": "Check", "components": [ { "type": "RectTransform", "sizeDelta": [30, 30] }, { "type": "Image" } ] } ] },
      { "name": "Bar", "components": [ { "type": "RectTransform", "sizeDelta": [400, 20], "anchoredPosition": [0, -250] },
          { "type": "Image" }, { "type": "Scrollbar", "handleRect": "./Area/Handle", "size": 0.25, "value": 0 } ],
        "children": [ { "name": "Area", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } ],
          "children": [ { "name": "Handle", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] } ] },
      { "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100], "anchoredPosition": [0, 0] },
          { "type": "Image" }, { "type": "RectMask2D" },
          { "type": "ScrollRect", "content": "./Strip", "vertical": false, "movementType": "Clamped", "inertia": false } ],
        "children": [ { "name": "Strip", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
            "pivot": [0, 0.5], "sizeDelta": [1000, 100], "anchoredPosition": [0, 0] }, { "type": "Image" } ],
          "children": [ { "name": "Item", "components": [ { "type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
              "sizeDelta": [80, 80], "anchoredPosition": [100, 0] }, { "type": "Image" }, { "type": "Button" } ] } ] } ] } ] },
  { "name": "Marker", "active": false } ] })";

class Controls : public ::testing::Test {
  protected:
    void SetUp() override {
        // The journal is static and outlives the scene, so entries from an earlier test would
        // otherwise turn up in this one's comparisons.
        UiProbe::journal().clear();
        // Set before the load and the first frame, because the touch points assume this size: the
        // toggle's anchored position [-300, 200], taken from the centre (400, 300), is the screen
        // point (100, 500).
        engine::Application::setScreenSize(800, 600);
        // A failed load is fatal to the set-up, and Google Test then skips the test body, so the
        // bodies can look objects up without checking the scene first.
        ASSERT_TRUE(h.LoadSceneText(kControls));
        h.Step();
    }
    template <class T>
    T* get(const char* path) {
        // The path must name an object in the scene, because the result of Find is used at once.
        return h.scene().Find(path, true)->GetComponent<T>();
    }
    TestHarness h;
};

}  // namespace

TEST_F(Controls, ToggleFlipsShowsItsCheckMarkAndPassesItsState) {
    auto* toggle = get<engine::Toggle>("/Canvas/Toggle");
    auto* check = get<engine::Image>("/Canvas/Toggle/Check");
    // The check mark shows the state through its alpha, 0 for off and 1 for on, so the drawn
    // colour is tested and not whether the object is active.
    EXPECT_FLOAT_EQ(check->drawColor().a, 0.0f);
    h.Tap({100, 500});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_FLOAT_EQ(check->drawColor().a, 1.0f);
    // One change feeds both handlers in the scene: Flag writes to the journal, and SetActive gets
    // the same bool, which switches on the Marker that was loaded inactive.
    EXPECT_TRUE(h.scene().Find("/Marker", true)->activeSelf());
    h.Tap({100, 500});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(h.scene().Find("/Marker", true)->activeSelf());
    EXPECT_EQ(UiProbe::journal(), (std::vector<std::string>{"Probe.Flag on", "Probe.Flag off"}));
    // Setting the same state again runs nothing; without notification runs nothing either.
    toggle->setIsOn(false);
    // The state does change here, from off to on, so the check mark has to appear even though the
    // journal keeps its two entries.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(UiProbe::journal().size(), 2u);
    EXPECT_FLOAT_EQ(check->drawColor().a, 1.0f);
}

TEST_F(Controls, ScrollbarPlacesItsHandleAndFollowsTheDrag) {
    auto* bar = get<engine::Scrollbar>("/Canvas/Bar");
    std::vector<float> seen;
    // This listener stays attached for the whole test and the drag below adds to the list too, so
    // the list is compared before the drag.
    bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // Looks the corners up anew on each call, so it can be used before and after a change. Corner
    // 0 is the lower left one.
    auto handleLeft = [&] {
        engine::Vector3 c[4];
        get<engine::RectTransform>("/Canvas/Bar/Area/Handle")->GetWorldCorners(c);
        return c[0].x;
    };
    EXPECT_NEAR(handleLeft(), 200, 1e-3f);  // the bar runs from 200 to 600
    bar->setValue(0.5f);
    // The handle is 0.25 * 400 = 100 px long, which leaves 400 - 100 = 300 px of travel. Half of
    // that puts its left edge at 350.
    EXPECT_NEAR(handleLeft(), 200 + 0.5f * 300, 1e-3f);
    bar->setValue(0.5f);
    // Setting a value the bar already has does not notify, so two calls leave one entry.
    EXPECT_EQ(seen, (std::vector<float>{0.5f}));

    // Grab the handle's middle (400) and drag it 150 px right: the end of the bar.
    h.Drag({400, 50}, {550, 50}, 5);
    // The handle's left edge goes from 350 to 500, which is 150 / 300 = 0.5 more on top of 0.5.
    EXPECT_NEAR(bar->value(), 1.0f, 1e-3f);
    // Pressing the bar left of the handle steps one handle size back.
    h.Tap({210, 50});
    // The handle now covers 500 to 600, so 210 is on the bare bar. The value falls by the handle's
    // size, 1 - 0.25 = 0.75, and does not jump to the pressed point.
    EXPECT_NEAR(bar->value(), 0.75f, 1e-3f);
}

TEST_F(Controls, ScrollAreaMovesItsContentAndAnInnerButtonGivesUpItsClick) {
    auto* scroll = get<engine::ScrollRect>("/Canvas/View");
    auto* item = get<engine::Button>("/Canvas/View/Strip/Item");
    int clicks = 0;
    item->onClick.AddListener([&] { ++clicks; });
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    // The item sits at x = 300 + 100. A tap clicks it.
    h.Tap({400, 300});
    EXPECT_EQ(clicks, 1);
    // A drag that starts on it scrolls the strip instead.
    h.Drag({400, 300}, {200, 300}, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(get<engine::RectTransform>("/Canvas/View/Strip")->anchoredPosition().x, -200, 1.0f);
    // The strip is 1000 wide in a viewport of 200, so 800 px can be scrolled and 200 of them are
    // 0.25.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 800.0f, 2e-3f);

    // Clamped: dragging far right stops at the start.
    h.Drag({300, 300}, {700, 300}, 10);
    // Unclamped, the strip would go from -200 to +200 and leave a gap at the viewport's left edge.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

    scroll->setHorizontalNormalizedPosition(1.0f);
    // At position 1 the right edges meet: the strip starts at 300 - 800 = -500 and ends at 500,
    // where the viewport ends.
    EXPECT_NEAR(get<engine::RectTransform>("/Canvas/View/Strip")->anchoredPosition().x, -800,
                1e-2f);
    // Outside the viewport the item is clipped: tapping where it would be hits nothing.
    scroll->setHorizontalNormalizedPosition(0.0f);
    // With the strip back at its start, the item's centre is at 300 - 200 = 100, well left of the
    // viewport's edge at 300.
    get<engine::RectTransform>("/Canvas/View/Strip/Item")->setAnchoredPosition({-200, 0});
    h.Tap({100, 300});
    EXPECT_EQ(clicks, 1);
}

TEST(EventTrigger, RunsItsEntriesForTheirEvents) {
    TestHarness t;
    UiProbe::journal().clear();
    engine::Application::setScreenSize(800, 600);
    ASSERT_TRUE(t.LoadSceneText(R"({ "objects": [
      { "name": "EventSystem", "components": [ { "type": "EventSystem" } ] },
      { "name": "Probe", "components": [ { "type": "UiProbe" } ] },
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" } ],
        "children": [ { "name": "Pic", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100] }, { "type": "Image" },
          { "type": "EventTrigger", "triggers": [
              { "eventID": "PointerDown", "callback": [ "/Probe#UiProbe.Hello" ] },
              { "eventID": "PointerClick", "callback": [ "/Probe#UiProbe.Again" ] } ] } ] } ] } ] })"));
    t.Step();
    // Press and release get a frame each, so the journal can be read between them. A click entry
    // must still be absent while the finger is down.
    t.TouchDown({400, 300});
    t.Step();
    EXPECT_EQ(UiProbe::journal(), (std::vector<std::string>{"Probe.Hello"}));
    t.TouchUp({400, 300});
    t.Step();
    EXPECT_EQ(UiProbe::journal(), (std::vector<std::string>{"Probe.Hello", "Probe.Again"}));
}
