#include <gtest/gtest.h>

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialDinossauroMao.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/ChavePosition.h"
#include "tests/support/DemoSceneTest.h"

namespace jurassicrooms {
namespace {

using engine::Vector3;
using game::WORLD;

// The Jurassic cave and mountain of the shipped game: their doors and padlocks, reached through
// the book list's Jurassic entry.
class JurassicRooms : public testsupport::DemoSceneTest {
  protected:
    JurassicRooms() = default;
    explicit JurassicRooms(engine::testing::TestHarness::Options options)
        : DemoSceneTest(std::move(options)) {}
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        h.Step(3);
        SettleFade();
    }
    void SettleFade() {
        WaitForTransition();
        h.Advance(2.0f);
    }
    game::UiWorldButton* Entry() {
        return Obj("/MainCanvas/Pn_Livros/Bt_Dinossauro")->GetComponent<game::UiWorldButton>();
    }
    void ToJurassic() {
        Entry()->ChangeWorld();
        h.Step();
        SettleFade();
        ASSERT_EQ(gm->worldNow, WORLD::Dinossauro);
    }
    game::MoveObjectsUI* Take(const char* item) {
        h.TapWorld(Pos(item));
        h.Step(2);
        return Picture();
    }
    void PutAt(Vector3 spot) {
        ASSERT_NE(Picture(), nullptr);
        Drag(Picture()->transform().position(), spot);
        h.Advance(2.5f);
    }
    game::CadeadoClass* Padlock(const char* path) {
        return Obj(path)->GetComponent<game::CadeadoClass>();
    }
    // At the mountain foot the send hint holds Orvik (the way back closed) until the giant fruit
    // has gone to Medieval; then a short scene shows where it landed and he is free again.
    void SendTheFruitAsTheHintAsks() {
        auto* hint = Obj("/Dinossauro/TutorialDinossauroMao_Envio")
                         ->GetComponent<game::TutorialDinossauroMao>();
        h.Advance(1.0f);
        ASSERT_TRUE(hint->enabled());
        EXPECT_TRUE(Obj("/Dinossauro/Bloqueio_Tutorial")->activeSelf());
        h.Advance(10.0f);  // the send text is typed and hidden; the hand starts its rounds
        auto* medieval =
            Obj("/MainCanvas/Pn_Livros/Bt_Medieval")->GetComponent<game::UiWorldButton>();
        medieval->CheckPosWorldChild();
        engine::SceneObject* fruit = Obj("/Dinossauro/Item_Fruta_Gigante");
        medieval->PutMeInMyWorld(fruit);
        fruit->GetComponent<game::ChavePosition>()->changingWorld = false;  // as the picture does
        for (int i = 0; i < 60 * 30 && hint->enabled(); ++i) h.Step();
        EXPECT_FALSE(hint->enabled());
        EXPECT_FALSE(Obj("/Dinossauro/Bloqueio_Tutorial")->activeSelf());
        EXPECT_EQ(fruit->transform().parent(), &Obj("/Medieval")->transform());
    }
    void WalkTo(Vector3 at) {
        h.TapWorld(at);
        auto* follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
        for (int i = 0; i < 900; ++i) {
            h.Step();
            if (i > 10 && follower->reachedEndOfPath) break;
        }
        h.Advance(1.5f);  // the camera follows into the room
    }
    // The torch from the kitchen, lit at the hearth unless `lit` is false, sent to Jurassic.
    engine::SceneObject* SendTheTorch(bool lit) {
        engine::SceneObject* torch = Obj("/Medieval/Item_Tocha");
        Stand({46.5f, 0.2f, 0});
        if (Take("/Medieval/Item_Tocha") == nullptr) return nullptr;
        if (lit) {
            PutAt(Pos("/Medieval/Cadeado_lareira_cozinha"));
            if (!torch->GetComponent<game::ChaveClass>()->fire) return nullptr;
            if (Take("/Medieval/Item_Tocha") == nullptr) return nullptr;
        }
        PutAt({46.0f, -1.5f, 0});
        Entry()->CheckPosWorldChild();  // the hidden book list has not started its entries yet
        Entry()->PutMeInMyWorld(torch);
        return torch;
    }
    // Orvik takes the torch and walks with it into the cave mouth, then on into the cave.
    void CarryTheTorchIntoTheCave() {
        Stand(Pos("/Dinossauro/Item_Tocha") + Vector3{0.8f, -0.6f, 0});
        ASSERT_NE(Take("/Dinossauro/Item_Tocha"), nullptr);
        WalkTo(Pos("/Dinossauro/Cadeado_entrada_caverna"));
        h.Advance(2.0f);
        WalkTo({14.2f, -0.7f, 0});
        h.Advance(2.0f);
    }
    bool Dark() { return Obj("/Dinossauro/Escuridao_Caverna")->activeSelf(); }
};

TEST_F(JurassicRooms, AnUnlitTorchLeavesTheCaveMouthShutAndTheDarkWhole) {
    ASSERT_NE(SendTheTorch(false), nullptr);
    ToJurassic();
    CarryTheTorchIntoTheCave();
    EXPECT_LT(gm->playerOrvik->transform().position().x, 13.0f);
    EXPECT_TRUE(Obj("/Dinossauro/Cadeado_entrada_caverna/Bloqueio_Caverna")->activeSelf());
    EXPECT_TRUE(Dark());
    EXPECT_NE(game::AppPrefs::GetInt("Escuridao_Caverna"), 1);
    EXPECT_TRUE(Obj("/Dinossauro/Morcegos_Dormindo")->activeSelf());
}

TEST_F(JurassicRooms, TheLitTorchOpensTheCaveMouthAndWalkingInClearsTheDarkForGood) {
    ASSERT_NE(SendTheTorch(true), nullptr);
    ToJurassic();
    ASSERT_TRUE(Dark());
    EXPECT_TRUE(Obj("/Dinossauro/Morcegos_Dormindo")->activeSelf());
    EXPECT_FALSE(Obj("/Dinossauro/Morcegos_Voando")->activeSelf());
    CarryTheTorchIntoTheCave();
    EXPECT_GT(gm->playerOrvik->transform().position().x, 13.5f);
    EXPECT_FALSE(Dark());
    EXPECT_EQ(game::AppPrefs::GetInt("Escuridao_Caverna"), 1);
    EXPECT_FALSE(Obj("/Dinossauro/Morcegos_Dormindo")->activeSelf());
    EXPECT_TRUE(Obj("/Dinossauro/Morcegos_Voando")->activeSelf());
    // The torch stays lit in Orvik's hands, for the fire pit or another cave visit.
    EXPECT_TRUE(Obj("/Dinossauro/Item_Tocha")->GetComponent<game::ChaveClass>()->fire);
}

// The same with the game saved, to quit and start again.
class JurassicRoomsSaved : public JurassicRooms {
  protected:
    JurassicRoomsSaved() : JurassicRooms(engine::testing::TestHarness::Options::WithSavedPrefs()) {}
    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        h.Step(3);
        SettleFade();
    }
    void ExpectTheCaveOpen();
};

TEST_F(JurassicRoomsSaved, TheOpenedCaveMouthStaysOpenAndTheDarkGoneAfterARestart) {
    ASSERT_NE(SendTheTorch(true), nullptr);
    ToJurassic();
    CarryTheTorchIntoTheCave();
    ASSERT_FALSE(Dark());
    if (Picture() != nullptr) PutAt({15.0f, -3.6f, 0});
    QuitAndStartAgain();
    ExpectTheCaveOpen();
}

TEST_F(JurassicRoomsSaved, ATorchDroppedOnTheCaveMouthOpensItForGoodToo) {
    ASSERT_NE(SendTheTorch(true), nullptr);
    ToJurassic();
    Stand(Pos("/Dinossauro/Item_Tocha") + Vector3{0.8f, -0.6f, 0});
    ASSERT_NE(Take("/Dinossauro/Item_Tocha"), nullptr);
    Stand({10.4f, -0.7f, 0});
    PutAt(Pos("/Dinossauro/Cadeado_entrada_caverna"));
    h.Advance(2.0f);
    EXPECT_FALSE(Obj("/Dinossauro/Cadeado_entrada_caverna/Bloqueio_Caverna")->activeSelf());
    if (Picture() != nullptr) PutAt({10.0f, -3.0f, 0});
    QuitAndStartAgain();
    EXPECT_TRUE(Dark()) << "nobody has walked in yet";
    EXPECT_FALSE(Obj("/Dinossauro/Cadeado_entrada_caverna/Bloqueio_Caverna")->activeSelf());
    Stand({11.0f, -0.7f, 0});
    WalkTo({14.2f, -0.7f, 0});
    h.Advance(2.0f);
    ExpectTheCaveOpen();
}

void JurassicRoomsSaved::ExpectTheCaveOpen() {
    ASSERT_EQ(gm->worldNow, WORLD::Dinossauro);
    EXPECT_FALSE(Dark());
    EXPECT_FALSE(Obj("/Dinossauro/Cadeado_entrada_caverna/Bloqueio_Caverna")->activeSelf());
    EXPECT_TRUE(Obj("/Dinossauro/Morcegos_Voando")->activeSelf());
    Stand({11.0f, -0.7f, 0});
    WalkTo({14.2f, -0.7f, 0});
    EXPECT_GT(gm->playerOrvik->transform().position().x, 13.5f);
}

TEST_F(JurassicRooms, OrvikWalksFromTheCampThroughTheCaveToTheMountainAndBack) {
    ASSERT_NE(SendTheTorch(true), nullptr);
    ToJurassic();
    CarryTheTorchIntoTheCave();
    ASSERT_FALSE(Dark());
    if (Picture() != nullptr) PutAt({15.0f, -3.6f, 0});
    Stand({11.0f, -0.7f, 0});
    // Each tap lies just past an opening, in the part of the next room the camera shows.
    const Vector3 steps[] = {
        {14.2f, -0.7f, 0}, {32.2f, -0.7f, 0}, {29.8f, -0.7f, 0}, {11.8f, -0.7f, 0}};
    for (const Vector3& at : steps) {
        SCOPED_TRACE(at.x);
        WalkTo(at);
        EXPECT_LT(Vector3::Distance(gm->playerOrvik->transform().position(), at), 0.3f);
        if (at.x > 31.0f) SendTheFruitAsTheHintAsks();
    }
}

TEST_F(JurassicRooms, TheFlintCutsTheWebTheMeatGoesOnTheAltarAndWaterMakesTheFlowerBloom) {
    // The bucket is filled at the medieval well and sent to Jurassic through the book list.
    Stand({5.2f, -2.6f, 0});
    ASSERT_NE(Take("/Medieval/Item_Balde"), nullptr);
    PutAt(Pos("/Medieval/Cadeado_poco"));
    engine::SceneObject* bucket = Obj("/Medieval/Item_Balde");
    ASSERT_TRUE(bucket->GetComponent<game::ChaveClass>()->fullWater);
    ASSERT_NE(Take("/Medieval/Item_Balde"), nullptr);
    PutAt({2.5f, -3.6f, 0});
    Entry()->CheckPosWorldChild();  // the hidden book list has not started its entries yet
    Entry()->PutMeInMyWorld(bucket);
    ASSERT_EQ(bucket->transform().parent(), &Obj("/Dinossauro")->transform());
    ToJurassic();

    // The flint (behind the ferns) cuts the web; the meat hidden in it flies to Orvik.
    Stand({-4.2f, -2.9f, 0});
    ASSERT_NE(Take("/Dinossauro/Item_Lasca"), nullptr);
    Stand({26.0f, -1.6f, 0});
    EXPECT_FALSE(Obj("/Dinossauro/Item_Carne")->GetComponent<game::ChaveClass>()->enabled());
    PutAt(Pos("/Dinossauro/Cadeado_teia"));
    h.Advance(2.0f);
    EXPECT_NE(Padlock("/Dinossauro/Cadeado_teia")->statusResolvido, game::CadeadoClass::kEmpty);
    EXPECT_TRUE(Obj("/Dinossauro/Item_Carne")->GetComponent<game::ChaveClass>()->enabled());

    // The meat goes straight from Orvik's hands onto the altar in the camp's nook: the picture
    // is let go and the meat lies there to be seen (the dinosaur comes for it).
    engine::SceneObject* meat = Obj("/Dinossauro/Item_Carne");
    Stand({9.0f, -3.0f, 0});
    ASSERT_NE(Picture(), nullptr);
    ASSERT_EQ(Picture()->clickedGO.get(), meat);
    EXPECT_FALSE(meat->GetComponent<engine::BoxCollider2D>()->enabled()) << "carried";
    PutAt(Pos("/Dinossauro/Cadeado_altar_carne"));
    ASSERT_NE(Padlock("/Dinossauro/Cadeado_altar_carne")->placedObject.get(), nullptr);
    EXPECT_EQ(Padlock("/Dinossauro/Cadeado_altar_carne")->placedObject->name(), "Item_Carne");
    EXPECT_EQ(Picture(), nullptr) << "the picture stayed with Orvik";
    EXPECT_TRUE(meat->GetComponent<engine::SpriteRenderer>()->enabled());

    // The full bucket waters the wilted flower on the mountain: it blooms and key 2.2 shows.
    Stand(Pos("/Dinossauro/Item_Balde") + Vector3{0.8f, -0.6f, 0});
    ASSERT_NE(Take("/Dinossauro/Item_Balde"), nullptr);
    Stand({44.0f, -1.6f, 0});
    EXPECT_FALSE(Obj("/Dinossauro/Chavelivro_2.2planta")->activeSelf());
    PutAt(Pos("/Dinossauro/Cadeado_planta"));
    h.Advance(2.0f);
    EXPECT_TRUE(Obj("/Dinossauro/Chavelivro_2.2planta")->activeSelf());
    h.Advance(0.5f);
    EXPECT_TRUE(Obj("/Dinossauro/Cadeado_planta/Flor")
                    ->GetComponent<engine::Animator>()
                    ->GetCurrentAnimatorStateInfo(0)
                    .IsName("Aberta"));
}

}  // namespace
}  // namespace jurassicrooms
