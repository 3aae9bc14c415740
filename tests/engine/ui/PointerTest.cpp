/*
 * Checks which interface object a touch reaches and what then runs: ray casts over two canvases,
 * pointer-over queries, button clicks, press and release handlers, and the errors for bad handlers
 * in a scene. The fixture loads one scene, runs a frame and keeps the current event system, which
 * most ray cast checks query directly. The other tests send touches through the harness and read a
 * click counter or the probe's shared journal. Tests change the scene as they go, so the order of
 * steps within a body matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Application.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiProbe.h"

using engine::EventSystem;
using engine::Vector2;
using engine::testing::TestHarness;
using uitest::UiProbe;

namespace {

// 800 x 600 screen. Main canvas: Back (600 x 400, centred) < Panel (400 x 300) < Button
// (200 x 100) < Label (no ray-cast target, over the button). A second canvas in front holds
// Badge at the lower left of the back.
const char* kUi = R"({ "objects": [
  { "name": "EventSystem", "tag": "EventSystem", "components": [ { "type": "EventSystem" } ] },
  { "name": "Probe", "components": [ { "type": "UiProbe" } ] },
  { "name": "Main", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "GraphicRaycaster" } ],
    "children": [
      { "name": "Back", "components": [ { "type": "RectTransform", "sizeDelta": [600, 400] }, { "type": "Image" } ] },
      { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [400, 300] }, { "type": "Image" },
          { "type": "CanvasGroup" } ],
        "children": [
          { "name": "Button", "components": [ { "type": "RectTransform", "sizeDelta": [200, 100] }, { "type": "Image" },
              { "type": "Button", "onClick": [ "/Probe#UiProbe.Hello", { "target": "/Probe", "method": "Again" },
                                               { "target": "/Probe#UiProbe", "method": "Step", "argument": 0.1 } ] } ] },
          { "name": "Label", "components": [ { "type": "RectTransform", "sizeDelta": [200, 40] },
              { "type": "Text", "text": "Go", "raycastTarget": false } ] } ] } ] },
  { "name": "Front", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 1 }, { "type": "GraphicRaycaster" } ],
    "children": [ { "name": "Badge", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
        "pivot": [0, 0], "sizeDelta": [50, 50], "anchoredPosition": [100, 100] }, { "type": "Image" } ] } ] } ] })";

// The middle of the button, with the panel and the back beneath it.
const Vector2 kCentre{400, 300};
const Vector2 kBadge{120, 120};      // on the badge and the back
// The button spans x = 300 to 500 and the panel 200 to 600, so 220 is on the panel alone.
const Vector2 kPanelOnly{220, 300};  // inside the panel, beside the button
// The back starts at (100, 100), so no graphic lies here.
const Vector2 kOutside{20, 20};

// Keeps the order of the ray cast, so comparing the list checks who is in front as well as who is
// hit.
std::vector<std::string> hitNames(EventSystem& es, Vector2 p) {
    std::vector<std::string> out;
    for (auto& r : es.RaycastAll(p)) out.push_back(r.gameObject->name());
    return out;
}

class Pointer : public ::testing::Test {
  protected:
    void SetUp() override {
        UiProbe::journal().clear();
        engine::Application::setScreenSize(800, 600);
        ASSERT_TRUE(h.LoadSceneText(kUi));
        h.Step();
        // Fetched after the first frame. The pointer belongs to the scene loaded for this test, so
        // each test fetches its own.
        es = EventSystem::current();
        ASSERT_NE(es, nullptr);
    }
    template <class T>
    T* get(const char* path) {
        return h.scene().Find(path)->GetComponent<T>();
    }
    std::vector<std::string>& journal() { return UiProbe::journal(); }

    TestHarness h;
    EventSystem* es = nullptr;
};

}  // namespace

TEST_F(Pointer, RayCastsReturnFrontMostFirstAcrossCanvases) {
    // The label covers this point too, but is missing from the list because its raycastTarget is
    // false.
    EXPECT_EQ(hitNames(*es, kCentre), (std::vector<std::string>{"Button", "Panel", "Back"}));
    EXPECT_EQ(hitNames(*es, kBadge), (std::vector<std::string>{"Badge", "Back"}));
    EXPECT_TRUE(hitNames(*es, kOutside).empty());

    // Per canvas, too.
    auto hits = get<engine::GraphicRaycaster>("/Main")->Raycast(kBadge);
    // Fatal on a mismatch, so that the next line does not index an empty list. The badge is absent
    // because this caster covers its own canvas only.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Back");

    // Sibling order is drawing order: moving the back to the end puts it in front.
    h.scene().Find("/Main/Back")->transform().SetAsLastSibling();
    // The panel and its button move behind the back together and keep their own order, child
    // before parent.
    EXPECT_EQ(hitNames(*es, kCentre), (std::vector<std::string>{"Back", "Button", "Panel"}));
}

TEST_F(Pointer, SwitchedOffCastersAndNonBlockingGroupsLetThePointerThrough) {
    get<engine::GraphicRaycaster>("/Front")->SetEnabled(false);
    EXPECT_EQ(hitNames(*es, kBadge), (std::vector<std::string>{"Back"}));
    get<engine::CanvasGroup>("/Main/Panel")->blocksRaycasts = false;
    // The group takes out the panel it sits on and the button below it. The back is a sibling
    // outside the group and is still hit.
    EXPECT_EQ(hitNames(*es, kCentre), (std::vector<std::string>{"Back"}));
    get<engine::GraphicRaycaster>("/Main")->SetEnabled(false);
    EXPECT_TRUE(hitNames(*es, kCentre).empty());
}

TEST_F(Pointer, PointerOverInterfaceFollowsTheFirstTouch) {
    EXPECT_FALSE(es->IsPointerOverGameObject());  // no touch at all
    h.TouchDown(kCentre);
    // Touches are queued for the harness, and the query is made after a frame has run with them.
    h.Step();
    EXPECT_TRUE(es->IsPointerOverGameObject());
    // Touch 0 is the one that is down, so asking for it by number agrees with the query without a
    // number. No touch 3 exists, which gives false.
    EXPECT_TRUE(es->IsPointerOverGameObject(0));
    EXPECT_FALSE(es->IsPointerOverGameObject(3));
    h.TouchMove(kOutside);
    h.Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());
    // The first touch is ended before the caster is switched off, so that the next press is judged
    // afresh.
    h.TouchUp(kOutside);
    h.Step();
    get<engine::GraphicRaycaster>("/Main")->SetEnabled(false);
    h.TouchDown(kCentre);
    h.Step();
    EXPECT_FALSE(es->IsPointerOverGameObject());  // the ray caster is off
}

TEST_F(Pointer, ButtonRunsFileHandlersThenCodeListenersInOrder) {
    auto* button = get<engine::Button>("/Main/Panel/Button");
    button->onClick.AddListener([&] { journal().push_back("code 1"); });
    // AddListener returns a number that identifies the listener. Removing the middle one shows
    // that its neighbours stay and keep their order.
    int second = button->onClick.AddListener([&] { journal().push_back("code 2"); });
    button->onClick.AddListener([&] { journal().push_back("code 3"); });
    button->onClick.RemoveListener(second);

    h.Tap(kCentre);
    // The first three entries come from the scene's onClick list, which writes its handlers in
    // three forms: a path string, a target with a method, and a target with an argument. The
    // argument 0.1 appears as 0.10.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Probe.Hello", "Probe.Again", "Probe.Step 0.10",
                                                   "code 1", "code 3"}));
}

TEST_F(Pointer, ClicksNeedAnInteractableButtonAndAReleaseOnIt) {
    auto* button = get<engine::Button>("/Main/Panel/Button");
    int clicks = 0;
    button->onClick.RemoveAllListeners();
    // The handlers from the scene are emptied as well as the code listeners, so the counter is the
    // only thing a click runs.
    button->onClick.persistentCalls.clear();
    button->onClick.AddListener([&] { ++clicks; });

    h.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The press is on the button, but the release at (20, 20) is off it, so no click follows.
    h.Drag(kCentre, kOutside, 5);  // released elsewhere
    EXPECT_EQ(clicks, 1);
    button->interactable = false;
    h.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;
    // The button's own flag is on again here, so this tap is stopped by the group on its parent
    // alone.
    get<engine::CanvasGroup>("/Main/Panel")->interactable = false;
    h.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    get<engine::CanvasGroup>("/Main/Panel")->interactable = true;
    h.Tap(kPanelOnly);  // beside it
    EXPECT_EQ(clicks, 1);
    h.Tap(kCentre);
    // Proves that the button works again. Without it, a button that had gone dead after the first
    // tap would pass the checks above.
    EXPECT_EQ(clicks, 2);
}

TEST_F(Pointer, PointerDownAndUpReachTheHandlerAboveTheHit) {
    // The button handles presses on itself; a probe on the panel gets those on the panel's own
    // area.
    h.scene().Find("/Main/Panel")->AddComponent<UiProbe>();
    h.Tap(kPanelOnly);
    // Entries begin with the name of the object that holds the probe, which tells this added one
    // from the scene's own Probe.
    EXPECT_EQ(journal(), (std::vector<std::string>{"Panel.down", "Panel.up"}));
    journal().clear();
    // The label is not a target, so a press on it goes to the button (a handler) and not to the
    // panel.
    h.Tap(kCentre);
    // Counts one entry instead of comparing the whole journal, because this tap also runs the
    // button's handlers, and they write there.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Panel.down"), 0);
}

TEST(PointerHandlers, BadHandlersAreReportedWhenTheSceneIsRead) {
    TestHarness h;
    // Each of the four entries fails for a different reason: missing object, unknown operation,
    // missing component and bad form. All four must be in one report, so reading goes on after the
    // first error.
    engine::LoadReport report;
    EXPECT_FALSE(h.LoadSceneText(R"({ "objects": [
      { "name": "Probe", "components": [ { "type": "UiProbe" } ] },
      { "name": "B", "components": [ { "type": "RectTransform" }, { "type": "Button", "onClick": [
          "/Nowhere#UiProbe.Hello", "/Probe#UiProbe.Nothing", "/Probe#Camera.Hello", "/Probe.Hello" ] } ] } ] })",
                                 &report));
    std::string text = report.text();
    // The number after onClick is the entry's place in the list, from 0. The full text is printed
    // if a search fails.
    EXPECT_NE(text.find("onClick/0: no object at \"/Nowhere\""), std::string::npos) << text;
    EXPECT_NE(text.find("onClick/1: no operation \"Nothing\" on UiProbe"), std::string::npos)
        << text;
    EXPECT_NE(text.find("onClick/2: the object \"/Probe\" has no Camera"), std::string::npos)
        << text;
    EXPECT_NE(text.find("onClick/3: expected \"objectPath#Component.Method\""), std::string::npos)
        << text;
}
