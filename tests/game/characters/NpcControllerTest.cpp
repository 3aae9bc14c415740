/*
 * Drives four kinds of NPC (walker, knight, hummingbird, dinosaur) through one small room
 * described in JSON and checks where they end up, what their animators show and what is saved. The
 * fixture loads the room, switches the world on and scans the navigation grid; each test then
 * moves objects or switches them on and off, steps frames and reads the result. Walker and knight
 * are sent by starting the routine that `ActiveNPC` returns, while the dinosaur and the
 * hummingbird react to objects placed near them. The grid does not follow collider changes by
 * itself here, so a test that opens the door scans again before it expects a path. The last test
 * needs no room and checks a default value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/characters/beijaFlorNPC.h"
#include "game/characters/cavaleiroNPC.h"
#include "game/characters/dinossauroNPC.h"
#include "game/characters/npcController.h"
#include "game/core/AppPrefs.h"
#include "game/guidance/BalaoTip.h"
#include "game/guidance/Tips.h"
#include "game/movement/AILerp_Modify.h"
#include "game/puzzles/CadeadoClass.h"
#include "tests/support/GameSceneTest.h"

namespace npccontrollertest {
namespace {

using engine::Vector3;

// A room split by a wall at x 0 with a door `Porta` in it: the walker `Bode` stands west of it,
// the padlock `Banco` east of it. The knight `Cavaleiro` and the dinosaur `Dino` (drawn to the
// stone `Isca`) stand in the north. The walker and the knight take the shipped animators.
const char* kRoom = R"JSON({
  "settings": { "navigation": { "centre": [0, 0], "width": 64, "depth": 40, "nodeSize": 0.25,
                                "obstacleLayerMask": 3072, "collision": "point" } },
  "objects": [
    { "name": "Master", "components": [
        { "type": "GameMaster", "targetPlayer": "/Target", "playerOrvik": "/Orvik", "cam": "/Main Camera",
          "worlds": ["/Mundo"], "npcWalkersArrayObj": ["/Mundo/Bode", "/Mundo/Cavaleiro"] },
        { "type": "Events" } ] },
    { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
      "components": [ { "type": "Camera", "orthographicSize": 4 } ] },
    { "name": "Target", "tag": "playerTarget", "position": [-6, -3, 0] },
    { "name": "Orvik", "tag": "Player", "layer": 12, "position": [-6, -3, 0], "components": [
        { "type": "BoxCollider2D", "size": [0.6, 0.4], "isTrigger": true } ] },
    { "name": "Mundo", "children": [
        { "name": "Parede_Norte", "layer": 10, "position": [0, 1.5, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 2.0] } ] },
        { "name": "Parede_Sul", "layer": 10, "position": [0, -3.5, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 2.0] } ] },
        { "name": "Porta", "layer": 10, "position": [0, -1.0, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 3.0] } ] },
        { "name": "Parede_Topo", "layer": 10, "position": [0, 3.75, 0], "components": [ { "type": "BoxCollider2D", "size": [0.5, 2.5] } ] },
        { "name": "Parede_Base", "layer": 10, "position": [0, -4.75, 0], "components": [ { "type": "BoxCollider2D", "size": [16, 0.5] } ] },
        { "name": "Bode", "layer": 9, "position": [-4, -1, 0], "components": [
            { "type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.4], "enabled": false },
            { "type": "PathRequester", "enabled": false },
            { "type": "AILerp_Modify", "speed": 3, "enabled": false },
            { "type": "DestinationSetter", "enabled": false },
            { "type": "Tips", "balao": "./Balao#BalaoTip" },
            { "type": "npcController", "anim": "./Sprite" } ],
          "children": [
            { "name": "Sprite", "layer": 14, "components": [
                { "type": "SpriteRenderer", "sprite": "sprites/characters/npcs/ogro_idle_0", "sortingLayerName": "player" },
                { "type": "Animator", "controller": "anim/npc_ogro" } ] },
            { "name": "Balao", "components": [ { "type": "BalaoTip", "enabled": false } ] } ] },
        { "name": "Banco", "tag": "cadeado", "position": [4, -1, 0], "components": [
            { "type": "BoxCollider2D", "size": [1.2, 1.0], "isTrigger": true },
            { "type": "CadeadoClass", "repeat": true } ],
          "children": [ { "name": "Bloqueio_Banco" } ] },
        { "name": "Cavaleiro", "position": [-5, 4, 0], "components": [
            { "type": "Tips", "balao": "./Balao#BalaoTip" },
            { "type": "cavaleiroNPC", "anim": "./Sprite", "speed": 6, "cadeadoClass": "/Mundo/Banco#CadeadoClass" } ],
          "children": [ { "name": "Sprite", "components": [ { "type": "Animator", "controller": "anim/npc_cavaleiro" } ] },
                        { "name": "Balao", "components": [ { "type": "BalaoTip", "enabled": false } ] } ] },
        { "name": "Passaro", "position": [6, 4, 0], "components": [
            { "type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6] },
            { "type": "beijaFlorNPC", "anim": "./Sprite", "timerAnim": 0, "cadeadoClass": "/Mundo/Banco#CadeadoClass",
              "chave": "/Mundo/Chave_Ninho#SpriteRenderer" } ],
          "children": [ { "name": "Sprite", "components": [ { "type": "Animator", "controller": "anim/npc_beija_flor" } ] } ] },
        { "name": "Chave_Ninho", "position": [6, 3.5, 0], "components": [
            { "type": "SpriteRenderer", "sprite": "sprites/items/chave_livro_fantasia" } ] },
        { "name": "Broto", "tag": "cadeado", "position": [3, 4, 0], "components": [
            { "type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 0.4] } ] },
        { "name": "Ceu", "position": [5, 4, 0] },
        { "name": "Dino", "position": [-6, 1.5, 0], "components": [
            { "type": "PathRequester" },
            { "type": "AILerp_Modify", "speed": 3, "enabled": false },
            { "type": "DestinationSetter" },
            { "type": "dinossauroNPC", "atraiNPC": "/Mundo/Isca", "minDist": 3 } ] },
        { "name": "Isca", "position": [-1, 1.5, 0] } ] }
  ]
})JSON";

// Every room test starts from a freshly loaded room, so doors opened or objects moved in one test
// do not reach the next. `walker` points into the loaded scene and is set only once the room is
// up.
class NpcControllerTest : public testsupport::GameSceneTest {
  protected:
    // The order matters: the world has to be active before the scan so that its wall colliders
    // count as obstacles, and the walker is fetched last. A fatal assertion inside `LoadRoom`
    // would only leave that helper, hence the explicit check after it.
    void SetUp() override {
        LoadRoom(1280, 720, kRoom);
        ASSERT_FALSE(HasFatalFailure());
        ResumeAfterFirstFrame();
        h.Step();
        // The game master shows a world when the game enters it.
        Obj("/Mundo")->SetActive(true);
        Rescan();
        h.Step();
        ASSERT_NE(Obj("/Mundo/Bode"), nullptr);
        walker = Obj("/Mundo/Bode")->GetComponent<game::npcController>();
        ASSERT_NE(walker, nullptr);
        ASSERT_NE(walker->anim, nullptr);
    }
    // The `true` also finds inactive objects, which the tests need for things that were switched
    // off, such as the knight after his flight.
    engine::SceneObject* Obj(const char* path) { return h.scene().Find(path, true); }
    Vector3 Pos(const char* path) { return Obj(path)->transform().position(); }
    // The walker runs its own routine here. The routine may wait over many frames, so a call to
    // this does not mean that the walk has begun.
    void Send(const char* to) { walker->StartRoutine(walker->ActiveNPC(&Obj(to)->transform())); }
    void Rescan() { h.scene().system<engine::PathfindingService>().Scan(); }
    // Gives up silently after `seconds` * 60 frames, 600 by default, so callers have to check the
    // outcome themselves. It also returns at once if the walk has not started yet, which is why
    // the tests step a little first.
    void WalkUntilArrived(float seconds = 10.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && walker->walking(); ++i) h.Step();
    }

    game::npcController* walker = nullptr;
};

// One `Send` covers the whole test: the routine keeps waiting while the door is shut and sets off
// by itself once a path exists.
TEST_F(NpcControllerTest, AWalkerWaitsForAClosedWayThenWalksOntoThePadlockAndEatsThere) {
    const Vector3 start = Pos("/Mundo/Bode");
    Send("/Mundo/Banco");
    h.Advance(2.0f);
    EXPECT_FALSE(walker->walking()) << "the door is shut: no way to the bench yet";
    EXPECT_EQ(Pos("/Mundo/Bode"), start);

    // The door fills y -2.5 to 0.5 of the wall at x 0. Its layer 10 is in the obstacle mask (3072
    // = 1024 + 2048, layers 10 and 11), so the gap becomes walkable only after the new scan.
    Obj("/Mundo/Porta")->SetActive(false);
    Rescan();
    h.Step(2);
    EXPECT_TRUE(walker->walking());
    EXPECT_TRUE(walker->anim->GetBool("moving"));
    WalkUntilArrived();
    // Tells a real arrival from the helper running out of frames.
    ASSERT_FALSE(walker->walking());
    h.Advance(0.5f);

    // The padlock's box reaches 0.6 sideways and 0.5 up and down from its centre, so 0.7 means
    // standing on it or right at its edge, not exactly on the centre.
    EXPECT_LT(Vector3::Distance(Pos("/Mundo/Bode"), Pos("/Mundo/Banco")), 0.7f);
    EXPECT_EQ(Obj("/Mundo/Banco")->GetComponent<game::CadeadoClass>()->placedObject.get(),
              Obj("/Mundo/Bode"))
        << "a walker entering a padlock is its placed object";
    EXPECT_TRUE(walker->otherAnimation);
    EXPECT_TRUE(walker->anim->GetCurrentAnimatorStateInfo(0).IsTag("otherAnim"));
    EXPECT_FALSE(walker->anim->GetBool("moving"));
    // `posLocal` is the position that gets saved. It may differ a little from where the walker
    // finally stands, so this check has a tolerance, while the stored value below must match the
    // field exactly.
    EXPECT_LT(Vector3::Distance(walker->posLocal, Obj("/Mundo/Bode")->transform().localPosition()),
              0.7f);
    // Keys are built from the object's name plus a suffix, so two walkers with the same name would
    // share one saved state.
    EXPECT_EQ(game::AppPrefs::GetPosition("Bode_posNPC_"), walker->posLocal);
    EXPECT_EQ(game::AppPrefs::GetInt("Bode_otherAnim_"), 1);
    EXPECT_EQ(game::AppPrefs::GetString("Bode"), "Bode");
}

TEST_F(NpcControllerTest, AWalkerArrivingOffAPadlockStandsAndShowsItsTipsAgain) {
    Obj("/Mundo/Porta")->SetActive(false);
    Rescan();
    // `Isca` has neither a collider nor the `cadeado` tag, so arriving there fills no padlock and
    // must not start the eating animation.
    Send("/Mundo/Isca");
    h.Step(2);
    EXPECT_FALSE(Obj("/Mundo/Bode")->GetComponent<game::Tips>()->enabled()) << "quiet while sent";
    WalkUntilArrived();
    h.Advance(0.5f);
    EXPECT_FALSE(walker->otherAnimation);
    EXPECT_TRUE(walker->anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(Obj("/Mundo/Bode")->GetComponent<game::Tips>()->enabled());
    // The flag is not written at all, rather than written as 0.
    EXPECT_FALSE(game::AppPrefs::HasKey("Bode_otherAnim_"));
}

TEST_F(NpcControllerTest, TheWalkerTalksWhileItsBalloonIsUp) {
    auto* balloon = Obj("/Mundo/Bode/Balao")->GetComponent<game::BalaoTip>();
    balloon->SetEnabled(true);
    // Two frames let both the controller and the animator react, whichever of them updates first.
    h.Step(2);
    EXPECT_TRUE(walker->anim->GetBool("talk"));
    EXPECT_TRUE(walker->anim->GetCurrentAnimatorStateInfo(0).IsName("Talk"));
    balloon->SetEnabled(false);
    h.Step(2);
    EXPECT_FALSE(walker->anim->GetBool("talk"));
}

// The walker stands at y -1. A player at 0.5 is higher up and so behind it, which puts the walker
// on the `npc` layer; at -2.5 the player is in front and the layer is `player`. The third case
// pins the tie: equal y counts as not behind.
TEST_F(NpcControllerTest, TheWalkerIsDrawnInFrontOfAPlayerStandingBehindIt) {
    auto* sprite = Obj("/Mundo/Bode/Sprite")->GetComponent<engine::SpriteRenderer>();
    const struct {
        float playerY;
        const char* layer;
    } cases[] = {{0.5f, "npc"}, {-2.5f, "player"}, {-1.0f, "player"}};
    for (const auto& c : cases) {
        Obj("/Orvik")->transform().setPosition({-4, c.playerY, 0});
        h.Step();
        EXPECT_EQ(sprite->sortingLayerName, c.layer) << "player at y " << c.playerY;
    }
}

// The walk has to be still going on when the game resumes, or the last check would fail. Door to
// bench is 8 units from x -4 to 4, and at speed 3 the 1.5 s before the pause and 0.5 s after it
// cover about 6.
TEST_F(NpcControllerTest, ThePauseFreezesTheWalkerAndTheNextRunningFrameReleasesIt) {
    Obj("/Mundo/Porta")->SetActive(false);
    Rescan();
    Send("/Mundo/Banco");
    h.Advance(1.5f);
    ASSERT_TRUE(walker->walking());
    gm->pause();
    // The position is sampled only after the pause has had two frames to take hold.
    h.Step(2);
    const Vector3 frozen = Pos("/Mundo/Bode");
    h.Advance(1.0f);
    EXPECT_EQ(Pos("/Mundo/Bode"), frozen);
    EXPECT_EQ(walker->anim->speed, 0.0f);
    gm->resume();
    h.Advance(0.5f);
    EXPECT_EQ(walker->anim->speed, 1.0f);
    EXPECT_NE(Pos("/Mundo/Bode"), frozen);
}

// At (3, -2) the walker's box ends at x 3.3 and y -1.8, clear of the padlock's box, which begins
// at x 3.4 and y -1.5. Eating therefore has to come from the saved flag and not from touching the
// padlock.
TEST_F(NpcControllerTest, ARestoredWalkerStandsWhereItWasSavedAndEatsAgain) {
    game::AppPrefs::SetString("Bode", "Bode");
    game::AppPrefs::SetInt("Bode_otherAnim_", 1);
    // The field is set directly, since `Load` is expected to place the walker from it.
    walker->posLocal = {3, -2, 0};
    walker->Load();
    h.Advance(0.5f);
    EXPECT_EQ(Obj("/Mundo/Bode")->transform().localPosition(), Vector3(3, -2, 0));
    EXPECT_TRUE(walker->otherAnimation);
    EXPECT_TRUE(walker->anim->GetCurrentAnimatorStateInfo(0).IsTag("otherAnim"));
}

// The knight differs from the walker: he saves the number 1 under the `_posNPC_` suffix where the
// walker saves a position, and he is switched off on arrival.
TEST_F(NpcControllerTest, TheKnightFliesToHisPlaceOnceAndIsRemovedAtOnceWhenSentAgain) {
    engine::SceneObject* knightObj = Obj("/Mundo/Cavaleiro");
    auto* knight = knightObj->GetComponent<game::cavaleiroNPC>();
    knight->StartRoutine(knight->ActiveNPC(&Obj("/Mundo/Ceu")->transform()));
    h.Advance(0.5f);
    EXPECT_TRUE(knight->anim->GetCurrentAnimatorStateInfo(0).IsName("Sobe"));
    h.Advance(0.7f);
    EXPECT_TRUE(knight->anim->GetCurrentAnimatorStateInfo(0).IsName("voa"));
    // At speed 6 the 10 units to `Ceu` take under two seconds, so 600 frames leave ample room; the
    // loop ends early once he is switched off.
    for (int i = 0; i < 600 && knightObj->activeSelf(); ++i) h.Step();
    EXPECT_FALSE(knightObj->activeSelf());
    EXPECT_LE(Vector3::Distance(Pos("/Mundo/Cavaleiro"), Pos("/Mundo/Ceu")), 1.0f);
    EXPECT_EQ(knight->endPos, 1);
    EXPECT_EQ(game::AppPrefs::GetInt("Cavaleiro_posNPC_"), 1);
    EXPECT_EQ(game::AppPrefs::GetString("Cavaleiro"), "Cavaleiro")
        << "saved under his name, so a restart finds him gone";

    // Sent again (a padlock re-applying its opening): he is put there and removed, no flight.
    knightObj->transform().setPosition({-5, 4, 0});
    knightObj->SetActive(true);
    // The padlock's component runs the routine this time, so its owner stays active when the
    // knight is switched off. No frame is stepped before the checks: placing and removing him must
    // happen before the routine's first wait. His position is also exact now, while a flight may
    // end up to 1 unit short.
    auto* runner = Obj("/Mundo/Banco")->GetComponent<game::CadeadoClass>();
    runner->StartRoutine(knight->ActiveNPC(&Obj("/Mundo/Ceu")->transform()));
    EXPECT_FALSE(knightObj->activeSelf());
    EXPECT_EQ(Pos("/Mundo/Cavaleiro"), Pos("/Mundo/Ceu"));
}

TEST_F(NpcControllerTest, TheDinosaurWalksToItsLureOnlyOnceItIsCloseEnoughByPath) {
    auto* dino = Obj("/Mundo/Dino")->GetComponent<game::dinossauroNPC>();
    // Five units away with a minimum of three: it stays.
    h.Advance(1.0f);
    // The tolerance leaves room for a path measured over grid nodes 0.25 apart.
    EXPECT_NEAR(dino->distObj, 5.0f, 0.3f);
    EXPECT_FALSE(Obj("/Mundo/Dino")->GetComponent<game::AILerp_Modify>()->enabled());
    const Vector3 start = Pos("/Mundo/Dino");
    EXPECT_EQ(start, Vector3(-6, 1.5f, 0));

    // This leaves 2 units, below the minimum of 3. No new scan is needed because the lure has no
    // collider.
    Obj("/Mundo/Isca")->transform().setPosition({-4, 1.5f, 0});
    for (int i = 0; i < 60 * 6; ++i) h.Step();
    EXPECT_LT(Vector3::Distance(Pos("/Mundo/Dino"), Pos("/Mundo/Isca")), 0.5f);
}

// `focusedOnce` acts as a latch: false before the first balloon, then true through the second
// showing as well, while `talk` follows the balloon each time.
TEST_F(NpcControllerTest, AStandingNpcTalksWhileItsBalloonIsUpAndTheCameraLooksAtItOnlyOnce) {
    auto* knight = Obj("/Mundo/Cavaleiro")->GetComponent<game::cavaleiroNPC>();
    auto* balloon = Obj("/Mundo/Cavaleiro/Balao")->GetComponent<game::BalaoTip>();
    EXPECT_FALSE(knight->focusedOnce());
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        balloon->SetEnabled(true);
        h.Step(2);
        EXPECT_TRUE(knight->anim->GetBool("talk"));
        EXPECT_TRUE(knight->focusedOnce());
        balloon->SetEnabled(false);
        h.Step(2);
        EXPECT_FALSE(knight->anim->GetBool("talk"));
    }
    // Once the padlock holds something, the balloon no longer makes him talk.
    Obj("/Mundo/Banco")->GetComponent<game::CadeadoClass>()->placedObject = Obj("/Mundo/Isca");
    // The lure is only a convenient object to fill the padlock with; it never moves there.
    balloon->SetEnabled(true);
    h.Step(2);
    EXPECT_FALSE(knight->anim->GetBool("talk"));
}

TEST_F(NpcControllerTest, TheHummingbirdsIdleActionComesOnAboutHalfOfItsDraws) {
    auto* bird = Obj("/Mundo/Passaro")->GetComponent<game::beijaFlorNPC>();
    ASSERT_NE(bird->anim, nullptr);
    // While it talks nothing takes up "acao", so every trigger can be counted. With no time
    // between draws it draws in every frame.
    bird->anim->SetBool("talk", true);
    h.Step(2);
    int fired = 0;
    // With an even chance about 1000 of 2000 draws should fire, with a standard deviation near 22.
    // The limits of 900 and 1100 lie more than four deviations away, so a chance failure is very
    // unlikely.
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        h.Step();
        if (bird->anim->GetBool("acao")) ++fired;
        // Clears the trigger after counting, or one draw would be counted again in the following
        // frames.
        bird->anim->ResetTrigger("acao");
    }
    EXPECT_GT(fired, draws * 45 / 100);
    EXPECT_LT(fired, draws * 55 / 100);
}

// Contact alone is not enough: the stalk has to touch the bird while its padlock holds an object.
// Only then is the stalk switched off and the flight started, with the key shown part way through.
TEST_F(NpcControllerTest, TheHummingbirdLeavesOnlyOnceItsPadlockIsSolvedAndThenShowsItsKey) {
    auto* bird = Obj("/Mundo/Passaro")->GetComponent<game::beijaFlorNPC>();
    auto* key = Obj("/Mundo/Chave_Ninho")->GetComponent<engine::SpriteRenderer>();
    EXPECT_FALSE(key->enabled()) << "it hides the key until it leaves";
    EXPECT_TRUE(bird->keepsKey());

    // The stalk reaching it before the padlock is solved changes nothing.
    Obj("/Mundo/Broto")->transform().setPosition({6, 4, 0});
    h.Step(3);
    EXPECT_TRUE(Obj("/Mundo/Broto")->activeSelf());
    EXPECT_FALSE(bird->anim->GetCurrentAnimatorStateInfo(0).IsName("embora"));

    // The stalk is taken away and brought back so that the second contact begins anew, now with
    // the padlock filled.
    Obj("/Mundo/Broto")->transform().setPosition({3, 4, 0});
    h.Step(2);
    Obj("/Mundo/Banco")->GetComponent<game::CadeadoClass>()->placedObject = Obj("/Mundo/Isca");
    Obj("/Mundo/Broto")->transform().setPosition({6, 4, 0});
    h.Step(3);
    EXPECT_FALSE(Obj("/Mundo/Broto")->activeSelf());
    EXPECT_TRUE(bird->anim->GetCurrentAnimatorStateInfo(0).IsName("embora"));
    EXPECT_FALSE(key->enabled()) << "not before the flight is 0.4 through";
    h.Advance(1.0f);
    EXPECT_TRUE(key->enabled());
    // Once gone, the bird no longer updates and its collider no longer reacts, though its object
    // stays in the scene.
    EXPECT_FALSE(bird->enabled());
    EXPECT_FALSE(Obj("/Mundo/Passaro")->GetComponent<engine::BoxCollider2D>()->enabled());
}

// Infinity is greater than any finite minimum distance, so a dinosaur that has not measured a path
// yet cannot take its lure for near. A default of 0 would look like having arrived.
TEST(DinossauroNPCDefaults, BeforeAnyMeasurementTheLureCountsAsInfinitelyFar) {
    game::dinossauroNPC dino;
    EXPECT_EQ(dino.distObj, std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace npccontrollertest
