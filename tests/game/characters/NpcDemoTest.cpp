/*
 * Drives the Medieval, dinosaur and mermaid characters through whole scenes and checks how each
 * one reacts to an item. A test places the player or the item, runs the harness for a number of
 * steps, then reads the outcome from animator states, object positions and, for lasting changes,
 * the preference store. The fixture's helpers build on each other: a picture has to be taken
 * before it can be put somewhere, and a world has to be entered before its objects are used. Where
 * a restart is part of the test, object pointers are looked up again afterwards.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "game/characters/cavaleiroNPC.h"
#include "game/characters/npcController.h"
#include "game/characters/sereiaNPC.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerAudioScript.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tests/support/DemoSceneTest.h"

namespace npcdemotest {
namespace {

using engine::Vector3;
using game::WORLD;

// The Medieval NPCs of the shipped game, played through the touch screen, with the saved game
// in a file so that a quit and a new start can be checked.
class NpcDemo : public testsupport::DemoSceneTest {
  protected:
    NpcDemo() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {}

    // A fatal failure in the base SetUp only returns from that function, so it has to be tested
    // here before the game is started on a half-built scene.
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        StartGame();
    }

    // Shared by the first start and the restart, so both leave a test at the same point:
    // transition over and one more second run.
    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }

    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        StartGame();
    }

    // Gives back null when the tap brought up no picture, so callers assert on the result before
    // they drag it.
    game::MoveObjectsUI* Take(const char* item) {
        h.TapWorld(Pos(item));
        h.Step(2);
        return Picture();
    }

    // Needs a picture already in hand. The assertion leaves only this helper, so a calling test
    // runs on to its own checks after a failure here.
    void PutAt(Vector3 spot) {
        game::MoveObjectsUI* picture = Picture();
        ASSERT_NE(picture, nullptr);
        Drag(picture->transform().position(), spot);
        h.Advance(2.5f);
    }

    // What sending it through the book list will do: the giant fruit lies on the meadow path.
    void BringTheFruit(Vector3 at) {
        // Found by its old path, so this works once per game start; afterwards the fruit answers
        // to /Medieval/Item_Fruta_Gigante.
        engine::SceneObject* fruit = Obj("/Dinossauro/Item_Fruta_Gigante");
        fruit->transform().SetParent(&Obj("/Medieval")->transform(), false);
        fruit->GetComponent<game::ChaveClass>()->worldNow = WORLD::Medieval;
        // Set after the change of parent, so the final place doesn't depend on what SetParent did
        // to the position.
        fruit->transform().setPosition(at);
        h.scene().system<engine::PathfindingService>().Scan();
    }

    // What the world button and the fade will do: the world shown, Orvik at its arrival point.
    void EnterWorld(WORLD world, const char* respawn) {
        // Entries may be null and are skipped here, but the wanted world is then used unchecked,
        // so its slot must be filled. Switching all off first leaves just one world active.
        for (const auto& root : gm->worlds) {
            if (root) root->SetActive(false);
        }
        gm->worlds[static_cast<int>(world)]->SetActive(true);
        gm->worldNow = world;
        // Has to follow the switch, so that the paths are worked out from the objects of the world
        // now shown.
        h.scene().system<engine::PathfindingService>().Scan();
        Stand(Pos(respawn));
    }

    game::npcController* Troll() {
        return Obj("/Medieval/NPC_Ogro")->GetComponent<game::npcController>();
    }
};

TEST_F(NpcDemo, TheTrollWalksToHisBenchEatsShowsKeyOneTwoAndStaysThereAfterARestart) {
    game::npcController* troll = Troll();
    ASSERT_NE(troll->anim, nullptr) << "his picture is made from NPC/Sprite_NPC_Ogro";
    // Copied before anything moves, as the baseline for the check that the refused apple left him
    // where he was.
    const Vector3 bridge = Pos("/Medieval/NPC_Ogro");
    EXPECT_FALSE(Obj("/Medieval/Chavelivro_1.2caminho")->activeSelf());

    // An apple is too light for the table: refused, the troll stays.
    Stand({17.5f, -1.6f, 0});
    ASSERT_NE(Take("/Medieval/Item_Maca"), nullptr);
    PutAt(Pos("/Medieval/Cadeado_mesa"));
    EXPECT_FALSE(
        Obj("/Medieval/Cadeado_mesa")->GetComponent<game::CadeadoClass>()->hasPlacedObject());
    // Gives him time to set off, so a drop that was accepted by mistake would show up in the next
    // two checks.
    h.Advance(2.0f);
    EXPECT_FALSE(troll->walking());
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/NPC_Ogro"), bridge), 0.0f, 1e-3f);
    // The refused apple may still be in hand. It is laid aside so that the picture dragged later
    // is the fruit's.
    if (Picture()) PutAt({16.0f, -3.5f, 0});

    BringTheFruit({18.0f, -1.2f, 0});
    h.Step(2);
    ASSERT_NE(Take("/Medieval/Item_Fruta_Gigante"), nullptr);
    // PutAt would run 2.5 s; this runs 1.5 s, because the checks below need him still on his way.
    Drag(Picture()->transform().position(), Pos("/Medieval/Cadeado_mesa"));
    h.Advance(1.5f);
    ASSERT_TRUE(
        Obj("/Medieval/Cadeado_mesa")->GetComponent<game::CadeadoClass>()->hasPlacedObject());
    EXPECT_TRUE(troll->walking());
    EXPECT_TRUE(troll->anim->GetBool("moving"));
    EXPECT_TRUE(troll->anim->GetCurrentAnimatorStateInfo(0).IsTag("walk"));
    // Ends as soon as he stops, or after 1200 steps, which is 20 s at 60 steps a second. The
    // assertion after it tells an arrival from a timeout.
    for (int i = 0; i < 60 * 20 && troll->walking(); ++i) h.Step();
    ASSERT_FALSE(troll->walking()) << "he never arrived";
    h.Advance(1.0f);

    const Vector3 bench = Pos("/Medieval/Cadeado_banco");
    const Vector3 sits = Pos("/Medieval/NPC_Ogro");
    EXPECT_LT(Vector3::Distance(sits, bench), 0.8f);
    EXPECT_TRUE(troll->otherAnimation);
    EXPECT_TRUE(troll->anim->GetBool("otherAnim"));
    EXPECT_TRUE(troll->anim->GetCurrentAnimatorStateInfo(0).IsTag("otherAnim")) << "he eats";
    EXPECT_FALSE(troll->anim->GetBool("moving"));
    // His eating sound loops at the length of the eating animation.
    auto* mouth = Obj("/Medieval/NPC_Ogro/Efeitos")->GetComponent<engine::AudioSource>();
    ASSERT_NE(mouth->clip, nullptr);
    EXPECT_EQ(mouth->clip, troll->gameObject().GetComponent<game::PlayerAudioScript>()->efeitos[0]);
    int starts = 0;
    // Starting from the current state keeps a bite already sounding from being counted. Only a
    // change from silent to playing counts, so starts at 0.1, 1.3 and 2.5 s give three, while
    // starts at 1.0 and 2.2 s give two; hence the bound of at least two.
    bool was = mouth->isPlaying();
    for (int i = 0; i < 60 * 3; ++i) {
        h.Step();
        if (mouth->isPlaying() && !was) ++starts;
        was = mouth->isPlaying();
    }
    EXPECT_GE(starts, 2) << "three seconds hold two and a half 1.2 s bites";
    EXPECT_TRUE(Obj("/Medieval/Chavelivro_1.2caminho")->activeSelf());
    // Read before the quit, so a value that was never saved fails here and not as a puzzling
    // position after the restart.
    EXPECT_EQ(h.prefs().GetInt("Cadeado_banco_statusCadeado_"), 3) << "opened by its own NPC";
    EXPECT_EQ(h.prefs().GetInt("NPC_Ogro_otherAnim_"), 1);
    EXPECT_EQ(h.prefs().GetString("NPC_Ogro"), "NPC_Ogro");

    QuitAndStartAgain();
    // The earlier pointer belongs to the run that has ended.
    troll = Troll();
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/NPC_Ogro"), sits), 0.0f, 1e-3f);
    // posLocal is held in the parent's space, so it is compared with the local position and not
    // with the world one.
    EXPECT_EQ(troll->posLocal, Obj("/Medieval/NPC_Ogro")->transform().localPosition());
    ASSERT_NE(troll->anim, nullptr);
    h.Advance(1.0f);
    EXPECT_TRUE(troll->anim->GetCurrentAnimatorStateInfo(0).IsTag("otherAnim"))
        << "he eats on after the restart";
    EXPECT_FALSE(troll->walking());
    // With the second above, this makes four seconds in which the filled table could start another
    // walk. Comparing the position also catches a walk that has already ended.
    h.Advance(3.0f);
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/NPC_Ogro"), sits), 0.0f, 1e-3f)
        << "the table does not send him again";
}

TEST_F(NpcDemo, AnItemDroppedOnTheTrollMakesHimAngryAndComesBack) {
    game::npcController* troll = Troll();
    ASSERT_NE(troll->anim, nullptr);
    Stand({17.5f, -1.6f, 0});
    ASSERT_NE(Take("/Medieval/Item_Maca"), nullptr);
    // He picks up the apple near the table and carries it here, so the picture must survive the
    // move.
    Stand({26.5f, -0.6f, 0});
    const Vector3 on = Pos("/Medieval/NPC_Ogro") + Vector3{0, 0.7f, 0};
    Drag(Picture()->transform().position(), on);
    // Checked after only two steps because the angry state is short: it has to be over again 2.5 s
    // later.
    h.Step(2);
    EXPECT_TRUE(troll->anim->GetCurrentAnimatorStateInfo(0).IsName("Bravo"));
    h.Advance(2.5f);
    EXPECT_NE(Picture(), nullptr) << "the apple is not left on him";
    EXPECT_FALSE(troll->anim->GetCurrentAnimatorStateInfo(0).IsName("Bravo"));
}

TEST_F(NpcDemo, TheHelmetSendsTheKnightFlyingOffForGood) {
    engine::SceneObject* knightObj = Obj("/Medieval/NPC_Cavaleiro");
    auto* knight = knightObj->GetComponent<game::cavaleiroNPC>();
    ASSERT_NE(knight->anim, nullptr);
    const Vector3 door = Pos("/Medieval/NPC_Cavaleiro");

    // Dragged straight from where it lies to the lock, without a tap to take it first.
    Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
    h.Advance(1.5f);
    EXPECT_TRUE(knight->flying());
    EXPECT_TRUE(knightObj->activeSelf());
    h.Advance(1.0f);
    EXPECT_TRUE(knight->anim->GetCurrentAnimatorStateInfo(0).IsName("voa"));
    EXPECT_GT(Pos("/Medieval/NPC_Cavaleiro").y, door.y) << "he rises toward the roof";
    // Waits at most 600 steps for him to vanish. He must still be active while flying, so the
    // object is switched off at the end of the flight and not when the helmet lands.
    for (int i = 0; i < 60 * 10 && knightObj->activeSelf(); ++i) h.Step();
    EXPECT_FALSE(knightObj->activeSelf());
    EXPECT_EQ(knight->endPos, 1);
    EXPECT_EQ(h.prefs().GetInt("NPC_Cavaleiro_posNPC_"), 1);

    QuitAndStartAgain();
    knightObj = Obj("/Medieval/NPC_Cavaleiro");
    // Obj finds inactive objects too, so this shows he exists but is switched off.
    EXPECT_FALSE(knightObj->activeSelf()) << "he stays gone";
    EXPECT_EQ(knightObj->GetComponent<game::cavaleiroNPC>()->endPos, 1);
}

TEST_F(NpcDemo, TheMeatShownOnTheAltarLuresTheDinosaurIntoTheCampNook) {
    EnterWorld(WORLD::Dinossauro, "/Dinossauro/Jur_Respawn");
    const Vector3 start = Pos("/Dinossauro/NPC_Dino");
    h.Advance(3.0f);
    // Compared exactly, without a tolerance, since he must not have moved at all in three seconds.
    EXPECT_EQ(Pos("/Dinossauro/NPC_Dino"), start) << "the meat hidden in the web lures nobody";

    // As the web's cutting and the altar leave it: shown, lying on the altar; the cave mouth
    // is open by then (the meat lies in the cave).
    Obj("/Dinossauro/Cadeado_entrada_caverna/Bloqueio_Caverna")->SetActive(false);
    // The barrier was just switched off; without a new scan the paths would still treat the cave
    // mouth as it was before.
    h.scene().system<engine::PathfindingService>().Scan();
    engine::SceneObject* meat = Obj("/Dinossauro/Item_Carne");
    meat->GetComponent<engine::SpriteRenderer>()->SetEnabled(true);
    meat->transform().setPosition(Pos("/Dinossauro/Cadeado_altar_carne"));
    // Runs all 1200 steps with no early exit, so the checks see where he settles and that he has
    // stopped moving there.
    for (int i = 0; i < 60 * 20; ++i) h.Step();
    EXPECT_LT(
        Vector3::Distance(Pos("/Dinossauro/NPC_Dino"), Pos("/Dinossauro/Cadeado_altar_carne")),
        1.0f);
    EXPECT_FALSE(
        Obj("/Dinossauro/NPC_Dino/Sprite")->GetComponent<engine::Animator>()->GetBool("moving"));
}

TEST_F(NpcDemo, ThePearlInTheMermaidsHandGivesKeyFourTwoAndSheWearsHerCrownOnceItIsTaken) {
    EnterWorld(WORLD::Fantasia, "/Fantasia/Fan_Respawn");
    engine::Animator* mermaid =
        Obj("/Fantasia/NPC_Sereia")->GetComponent<game::sereiaNPC>()->anim.get();
    ASSERT_NE(mermaid, nullptr) << "her picture is made from NPC/Sprite_NPC_Sereia";
    engine::SceneObject* key = Obj("/Fantasia/Chavelivro_4.2sereia");
    EXPECT_FALSE(key->activeSelf());

    Stand({-2.5f, -3.4f, 0});
    ASSERT_NE(Take("/Fantasia/Item_Perola"), nullptr);
    Stand({6.8f, -0.6f, 0});
    PutAt(Pos("/Fantasia/Cadeado_sereia"));
    ASSERT_TRUE(
        Obj("/Fantasia/Cadeado_sereia")->GetComponent<game::CadeadoClass>()->hasPlacedObject());
    EXPECT_TRUE(key->activeSelf());
    // PutAt has already run 2.5 s, so this is a pose she holds while the key is out, not a brief
    // gesture.
    EXPECT_TRUE(mermaid->GetBool("dandoChave"));
    EXPECT_TRUE(mermaid->GetCurrentAnimatorStateInfo(0).IsName("DandoChave"));
    EXPECT_FALSE(mermaid->GetBool("coroa"));

    // Nothing else changes here, so the key going inactive is what makes her swap dandoChave for
    // coroa within three steps.
    key->SetActive(false);  // taken into the backpack
    h.Step(3);
    EXPECT_FALSE(mermaid->GetBool("dandoChave"));
    EXPECT_TRUE(mermaid->GetBool("coroa"));
    EXPECT_TRUE(mermaid->GetCurrentAnimatorStateInfo(0).IsName("Coroa"));
}

}  // namespace
}  // namespace npcdemotest
