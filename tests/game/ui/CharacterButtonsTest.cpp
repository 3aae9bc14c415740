/*
 * Loads a canvas with two character buttons and checks that switching characters swaps their
 * places, sizes and drawing order. The step after loading lets the master and the UI controller
 * set themselves up, and the master's references to the buttons are then used for the checks. The
 * two cases share one scene, so the second starts from the layout the first has left.
 */
#include <gtest/gtest.h>

#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMaster.h"
#include "game/ui/UIController.h"

namespace {

// The two character buttons under the switch button: Orvik's starts large at (0, 0), Lunessa's
// small at (120, -20).
const char* kButtonsScene = R"({ "objects": [
  { "name": "Master", "components": [
      { "type": "GameMaster", "ativaLoad": false, "mainCanvas": "/Canvas",
        "changeCharacter": "/Canvas/Bt_Troca#Button" } ] },
  { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" },
                                      { "type": "UIController" } ],
    "children": [
      { "name": "Bt_Troca", "components": [ { "type": "RectTransform" }, { "type": "Image" },
                                            { "type": "Button" } ],
        "children": [
          { "name": "BT_Pers_Lunessa", "components": [
              { "type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [120, -20] } ] },
          { "name": "BT_Pers_Orvik", "components": [
              { "type": "RectTransform", "sizeDelta": [80, 80], "anchoredPosition": [0, 0] } ] } ] } ] }
] })";

TEST(CharacterButtons, TheActiveCharactersButtonGrowsIntoTheLargePlaceAndTheOtherGoesBehind) {
    engine::testing::TestHarness h;
    engine::Application::setScreenSize(1280, 720);
    ASSERT_TRUE(h.LoadSceneText(kButtonsScene));
    h.Step();
    game::UIController* ui = game::UIController::instance.get();
    ASSERT_NE(ui, nullptr);
    game::GameMaster* gm = game::GameMaster::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->btOrvik && gm->btLunessa) << "found under the switch button";
    engine::RectTransform* orvik = gm->btOrvik.get();
    engine::RectTransform* lunessa = gm->btLunessa.get();
    struct Case {
        bool orvikLarge;
        engine::RectTransform* large;
        engine::RectTransform* small;
    };
    // Orvik starts large, so the first case has to be the switch to Lunessa, or it would change
    // nothing. The second case brings both buttons back to where they began.
    for (const Case c : {Case{false, lunessa, orvik}, Case{true, orvik, lunessa}}) {
        SCOPED_TRACE(c.orvikLarge ? "back to Orvik" : "to Lunessa");
        ui->CharacterUIPosition(c.orvikLarge);
        ui->CharacterUIPosition(c.orvikLarge);  // a second call replaces the running tweens
        // Long enough for the tweens to finish, so the checks see resting values and not positions
        // on the way.
        h.Advance(1.2f);
        EXPECT_NEAR(c.large->anchoredPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(c.large->anchoredPosition().y, 0.0f, 1e-3f);
        EXPECT_NEAR(c.large->localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(c.small->anchoredPosition().x, 120.0f, 1e-3f);
        EXPECT_NEAR(c.small->anchoredPosition().y, -20.0f, 1e-3f);
        EXPECT_NEAR(c.small->localScale().x, 0.8f, 1e-4f);
        // Siblings are drawn in order, so index 0 comes first and the other button covers it.
        // Lunessa already has index 0 in the scene, which makes the first case a real change:
        // Orvik must move there.
        EXPECT_EQ(c.small->transform().GetSiblingIndex(), 0) << "drawn behind";
    }
}

}  // namespace
