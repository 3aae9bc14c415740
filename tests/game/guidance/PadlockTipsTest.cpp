/*
 * Checks when taps on a locked object bring up a hint balloon and which picture that balloon
 * holds. The fixture builds a room with two padlocks, hands both of them the same pair of balloons
 * and then starts the room. The first test goes the whole way through screen taps and path
 * searches; the later ones set the state by hand, and three of them call TipsClicked directly so
 * that the count can be read between taps. Because the balloons are shared, one left up by a
 * padlock changes what a tap on the other does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/CadeadoActvTips.h"
#include "game/guidance/Tips.h"
#include "game/movement/EventClick.h"
#include "tests/game/director/DirectorScene.h"

namespace guidancetest {
namespace {

// The director's open floor with two padlocks and a balloon for each character. The bale at
// (8, 3) offers its hint only while Orvik can reach it within 12 path units; a pen of walls
// (layer 10) shuts it in. The crate at (-8, 3) has a plain hint.
const char* kPadlocks = R"(,
    { "name": "Bale", "tag": "cadeado", "position": [8, 3, 0], "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
        { "type": "PathRequester" },
        { "type": "Tips", "limitClick": 2, "imagemDica": "sprites/tutorial/dica_foice" },
        { "type": "CadeadoActvTips", "minDistPlayer": 12 } ] },
    { "name": "Pen", "children": [
        { "name": "N", "layer": 10, "position": [8, 5, 0], "components": [ { "type": "BoxCollider2D", "size": [4.5, 0.5] } ] },
        { "name": "S", "layer": 10, "position": [8, 1, 0], "components": [ { "type": "BoxCollider2D", "size": [4.5, 0.5] } ] },
        { "name": "W", "layer": 10, "position": [6, 3, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 4.5] } ] },
        { "name": "E", "layer": 10, "position": [10, 3, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 4.5] } ] } ] },
    { "name": "Crate", "tag": "cadeado", "position": [-8, 3, 0], "components": [
        { "type": "BoxCollider2D", "size": [1, 1], "isTrigger": true },
        { "type": "Tips", "limitClick": 2, "imagemDica": "sprites/tutorial/dica_inclinar_0" } ] },
    { "name": "BalaoOrvik", "components": [
        { "type": "SpriteRenderer" }, { "type": "BalaoTip", "enabled": false, "limitTime": 2 } ] },
    { "name": "BalaoLunessa", "components": [
        { "type": "SpriteRenderer" }, { "type": "BalaoTip", "enabled": false, "limitTime": 2 } ] })";

class PadlockTips : public directortest::DirectorRoom {
  protected:
    std::string ExtraObjects() const override { return kPadlocks; }
    void SetUp() override {
        DirectorRoom::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the lookups below would go on in a room that was not built.
        if (HasFatalFailure()) return;
        balao = Obj("/BalaoOrvik")->GetComponent<game::BalaoTip>();
        balaoLunessa = Obj("/BalaoLunessa")->GetComponent<game::BalaoTip>();
        // The balloons hang under the characters in the game; here they are handed over.
        for (const char* padlock : {"/Bale", "/Crate"}) {
            auto* tips = Tips(padlock);
            tips->balao = balao;
            tips->balaoLunessa = balaoLunessa;
            tips->forPlayer = true;
        }
        std::string error;
        // The picture is kept in the fixture as well as in the click handler, so that a test can
        // compare a balloon's img with this same sprite.
        onlyOrvik = engine::Engine::current().resources().Load<engine::Sprite>(
            "sprites/items/balao_so_orvik", error);
        gm->evntClick->onlyOrvik = onlyOrvik;
        // The taps look past the open floor (layer 8) that lies under everything here.
        gm->evntClick->mask = ~(1u << 8);
        // Started last, once the balloons, the picture and the tap mask are in place.
        StartRunning();
    }
    game::Tips* Tips(const char* padlock) { return Obj(padlock)->GetComponent<game::Tips>(); }
    // Needed after walls are switched on or off, so that paths are searched over the floor as it
    // now stands.
    void Rescan() { h.scene().system<engine::PathfindingService>().Scan(); }
    // The balloon has taken its picture and finished fading in.
    void Settle() { h.Advance(0.6f); }

    // Found in the scene by SetUp and null before it; the tests do not own the balloons.
    game::BalaoTip* balao = nullptr;
    game::BalaoTip* balaoLunessa = nullptr;
    std::shared_ptr<engine::Sprite> onlyOrvik;
};

TEST_F(PadlockTips, RepeatedTapsShowTheHintOnlyOnceOrvikCanReachThePadlock) {
    game::Tips* tips = Tips("/Bale");
    h.Advance(1.0f);
    EXPECT_FALSE(tips->enabled()) << "shut in its pen, whatever the straight distance";
    // Four taps are twice the limitClick of 2, so a hint that counted them while disabled would
    // have opened the balloon.
    for (int i = 0; i < 4; ++i) {
        h.TapWorld(Obj("/Bale")->transform().position());
        h.Step(2);
    }
    EXPECT_FALSE(balao->enabled());

    Obj("/Pen")->SetActive(false);
    Rescan();
    // Gives the periodic distance check time to find the new path: 8 units, under the
    // minDistPlayer of 12.
    h.Advance(1.5f);
    ASSERT_TRUE(tips->enabled()) << "reachable and 8 path units away";
    h.TapWorld(Obj("/Bale")->transform().position());
    h.Step(2);
    EXPECT_FALSE(balao->enabled()) << "one tap is not enough";
    h.TapWorld(Obj("/Bale")->transform().position());
    h.Step(2);
    ASSERT_TRUE(balao->enabled());
    Settle();
    ASSERT_TRUE(balao->childSprite);
    EXPECT_EQ(balao->childSprite->sprite, tips->imagemDica);

    // Too far by path: Orvik walks off to the far corner.
    h.Advance(4.0f);
    // From (-11, -5) to the bale at (8, 3) is 19 across and 8 up, about 20.6 in a straight line,
    // so no path can be as short as 12.
    orvik->GetComponent<game::AILerp_Modify>()->Teleport({-11, -5, 0}, true);
    h.Advance(1.5f);
    EXPECT_GT(Obj("/Bale")->GetComponent<game::CadeadoActvTips>()->distPlayer, 12.0f);
    EXPECT_FALSE(tips->enabled());
}

TEST_F(PadlockTips, WithoutADistanceTheActivationLeavesTheHintAlone) {
    auto* actv = Obj("/Bale")->GetComponent<game::CadeadoActvTips>();
    // Zero switches the distance rule off. With 12 still set, the closed pen would have the hint
    // disabled again within the time that passes below.
    actv->minDistPlayer = 0;
    game::Tips* tips = Tips("/Bale");
    tips->SetEnabled(true);
    h.Advance(1.5f);
    EXPECT_TRUE(tips->enabled()) << "still shut in, yet left as it was";
}

TEST_F(PadlockTips, TapsCountInARowOnOnePadlockAndABalloonAlreadyUpOnlyResetsTheCount) {
    game::Tips* crate = Tips("/Crate");
    game::Tips* bale = Tips("/Bale");
    // The bale is still shut in its pen, so its hint is switched on by hand to let its taps count.
    bale->SetEnabled(true);
    bale->actvDica = true;
    // Another padlock in between restarts the count.
    crate->TipsClicked();
    bale->TipsClicked();
    EXPECT_EQ(bale->clicks, 1);
    crate->TipsClicked();
    // The crate was tapped before the bale, yet it stands at 1 and not 2: the bale's tap in
    // between threw the earlier one away.
    EXPECT_EQ(crate->clicks, 1);
    EXPECT_FALSE(balao->enabled());
    crate->TipsClicked();
    EXPECT_TRUE(balao->enabled());
    EXPECT_EQ(crate->clicks, 0);
    Settle();
    // Up already: the taps count again from nothing, the picture stays.
    bale->TipsClicked();
    bale->TipsClicked();
    EXPECT_EQ(bale->clicks, 0);
    EXPECT_EQ(balao->img, crate->imagemDica);

    // One tap is enough with limitClick 1.
    balao->SetEnabled(false);
    // The balloon was closed just before this; were it still up, the tap would only reset the
    // count and prove nothing about the new limit.
    crate->limitClick = 1;
    crate->TipsClicked();
    EXPECT_TRUE(balao->enabled());
}

TEST_F(PadlockTips, WhileLunessaIsActiveHerBalloonSaysOnlyOrvikCanDoIt) {
    gm->activatedPlayer = gm->playerLunessa;
    game::Tips* crate = Tips("/Crate");
    crate->TipsClicked();
    crate->TipsClicked();
    EXPECT_FALSE(balao->enabled());
    EXPECT_TRUE(balaoLunessa->enabled());
    EXPECT_EQ(balaoLunessa->img, onlyOrvik);
}

TEST_F(PadlockTips, AnAnimatedHintWrapsAOnePictureListInsteadOfReadingPastIt) {
    game::Tips* crate = Tips("/Crate");
    // With one picture the valid index is 0, so the animation has to come back to it each time it
    // moves on.
    crate->imgsDicasAnim = {crate->imagemDica};
    crate->TipsClicked();
    crate->TipsClicked();
    h.Advance(1.0f);
    EXPECT_EQ(balao->img, crate->imagemDica);
    // The counter may stand at 1, one past the last index, but must not keep growing while the
    // second passes.
    EXPECT_LE(crate->imgChange, 1);
}

}  // namespace
}  // namespace guidancetest
