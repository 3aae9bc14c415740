/*
 * Plays the hint in which a hand on the canvas drags an item from the floor to the medieval entry,
 * and checks that it cleans up after itself. Enabling the component starts the hint; it then
 * repeats until the item's worldNow changes, shows the arrival place with the camera and disables
 * itself. The tests step frame by frame and watch the state it shares with the room: the tutorial
 * flag, the obstacle, Orvik's tap control and the camera rig. One test follows a whole run, the
 * other holds the first cycle at its start.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/guidance/TutorialDinossauroMao.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/ChaveClass.h"
#include "tests/game/director/DirectorScene.h"

namespace guidancetest {
namespace {

// The director's room with the send-an-item hint: an item of the dinosaur world on the floor,
// the backpack and the medieval entry on a canvas, an obstacle shown while the hint runs and the
// place where the item arrives.
const char* kSend = R"(,
    { "name": "UI", "components": [ { "type": "RectTransform", "sizeDelta": [1280, 720] }, { "type": "Canvas" } ],
      "children": [
        { "name": "Mochila", "components": [ { "type": "RectTransform", "sizeDelta": [100, 100], "anchoredPosition": [0, 300] } ] },
        { "name": "Bt_Medieval", "components": [
            { "type": "RectTransform", "sizeDelta": [90, 110], "anchoredPosition": [-500, 200] },
            { "type": "UiWorldButton", "worldButton": "Medieval", "posWorld": "/WorldA/Respawn" } ] } ] },
    { "name": "Fruta", "tag": "dynamic", "position": [3, -2, 0], "components": [
        { "type": "SpriteRenderer", "sprite": "sprites/items/maca" },
        { "type": "BoxCollider2D", "size": [0.6, 0.6] },
        { "type": "ChaveClass", "worldNow": "Dinossauro" }, { "type": "ChavePosition" } ] },
    { "name": "Bloqueio", "active": false, "layer": 10, "position": [-3, 0, 0],
      "components": [ { "type": "BoxCollider2D", "size": [1, 4] } ] },
    { "name": "Chegada", "active": false, "position": [-9, 3, 0], "children": [
        { "name": "Fruta_Chegada", "components": [
            { "type": "SpriteRenderer" }, { "type": "Animator", "enabled": false, "controller": "anim/flor" } ] } ] },
    { "name": "Envio", "components": [
        { "type": "TutorialDinossauroMao", "enabled": false, "speed": 400, "maoSprite": "sprites/tutorial/mao",
          "objWorld": "/Fruta", "chaveObjWorld": "/Fruta#ChaveClass", "blockArea": "/Bloqueio",
          "CanvasRect": "/UI#RectTransform", "mochilaRect": "/UI/Mochila#RectTransform",
          "medievalRect": "/UI/Bt_Medieval#RectTransform", "dropItemWorld": "/Chegada",
          "objDropado": "/Chegada/Fruta_Chegada" } ] })";

class SendHint : public directortest::DirectorRoom {
  protected:
    std::string ExtraObjects() const override { return kSend; }
    void SetUp() override {
        DirectorRoom::SetUp();
        if (HasFatalFailure()) return;
        // The hint is disabled in the scene, so the room starts without it and each test chooses
        // when it begins, after preparing the item.
        StartRunning();
        hint = Obj("/Envio")->GetComponent<game::TutorialDinossauroMao>();
        item = Obj("/Fruta")->GetComponent<game::ChaveClass>();
    }

    game::TutorialDinossauroMao* hint = nullptr;
    game::ChaveClass* item = nullptr;
};

TEST_F(SendHint, TheHandCarriesTheItemToTheMedievalEntryUntilItIsSentThenShowsWhereItArrived) {
    // No frame is stepped before the checks that follow: the flag, the obstacle and the hand have
    // to be there as soon as the component is enabled.
    hint->SetEnabled(true);
    EXPECT_TRUE(events->tutorialStart);
    EXPECT_TRUE(Obj("/Bloqueio")->activeSelf());
    ASSERT_TRUE(hint->maoUI);
    EXPECT_EQ(hint->maoUI->transform().parent(), &Obj("/UI")->transform());

    // The hand closes on the item and reaches the medieval entry, which bumps.
    auto* entry = Obj("/UI/Bt_Medieval")->GetComponent<game::UiWorldButton>();
    // The flag is polled after each frame and the loop stops at the first one that sets it, so the
    // test does not depend on the exact length of the hand's way. The limit of 12 seconds keeps a
    // stuck hint from looping forever.
    bool reachedEntry = false;
    for (float t = 0; t < 12.0f && !reachedEntry; t += 1.0f / 60.0f) {
        h.Step();
        reachedEntry = entry->sended;
    }
    EXPECT_TRUE(reachedEntry);
    EXPECT_FALSE(mover->onlyOnDoubleClick) << "Orvik stays still while the hint runs";

    // Sent away: the arrival scene plays behind fades, then everything is given back.
    item->worldNow = game::WORLD::Medieval;
    // Taken before the next frame is stepped, while the camera has not yet left for the arrival
    // place.
    const engine::Vector3 rigBefore = gm->camFather->transform().position();
    bool sawArrival = false;
    // The rig stands at the arrival place only for a while, so a sighting in any frame is
    // remembered. Chegada lies at (-9, 3), hence x + 9 and y - 3 are both near zero there. The
    // loop ends when the hint disables itself.
    for (float t = 0; t < 30.0f && hint->enabled(); t += 1.0f / 60.0f) {
        h.Step();
        const engine::Vector3 rig = gm->camFather->transform().position();
        sawArrival =
            sawArrival || (std::abs(rig.x + 9.0f) < 0.01f && std::abs(rig.y - 3.0f) < 0.01f);
    }
    EXPECT_FALSE(hint->enabled());
    EXPECT_TRUE(sawArrival) << "the camera showed where the item arrived";
    EXPECT_TRUE(Obj("/Chegada")->activeSelf());
    EXPECT_TRUE(Obj("/Chegada/Fruta_Chegada")->GetComponent<engine::Animator>()->enabled());
    // The wide tolerance asks only that the rig has come back near where it was, not to the exact
    // spot.
    EXPECT_NEAR(engine::Vector3::Distance(gm->camFather->transform().position(), rigBefore), 0.0f,
                1.5f);
    EXPECT_FALSE(Obj("/Bloqueio")->activeSelf());
    EXPECT_FALSE(hint->maoUI);
    EXPECT_FALSE(events->tutorialStart);
    EXPECT_TRUE(mover->onlyOnDoubleClick);
}

TEST_F(SendHint, ACycleWaitsWithTheHandOnTheBackpackWhileTheItemIsHidden) {
    // Hidden before the hint is enabled, so that its very first cycle already finds no item to
    // pick up.
    item->returnSpriteRenderer()->gameObject().SetActive(false);
    hint->SetEnabled(true);
    h.Advance(3.0f);
    ASSERT_TRUE(hint->maoRect);
    const engine::Vector2 backpack =
        Obj("/UI/Mochila")->GetComponent<engine::RectTransform>()->anchoredPosition();
    // The backpack is at (0, 300) and the entry at (-500, 200), about 510 units apart, so a hand
    // within 1 unit of the backpack has clearly not set off.
    EXPECT_NEAR(engine::Vector2::Distance(hint->maoRect->anchoredPosition(), backpack), 0.0f, 1.0f);
    EXPECT_FALSE(Obj("/UI/Bt_Medieval")->GetComponent<game::UiWorldButton>()->sended);
}

}  // namespace
}  // namespace guidancetest
