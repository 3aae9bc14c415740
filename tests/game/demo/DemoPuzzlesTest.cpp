#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/PathfindingService.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/CadeadoClass.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/support/DemoSceneTest.h"

namespace demotest {
namespace {

using engine::Vector3;
using game::WORLD;

// The shipped game's puzzles played through the touch screen, as a child would (only the
// sending of items to another world, which is not built yet, is done by hand).
class DemoPuzzles : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }

    // What the world button and the fade will do: the world shown, Orvik at its arrival point.
    void EnterWorld(WORLD world, const char* respawn) {
        for (const auto& root : gm->worlds) {
            if (root) root->SetActive(false);
        }
        gm->worlds[static_cast<int>(world)]->SetActive(true);
        gm->worldNow = world;
        h.scene().system<engine::PathfindingService>().Scan();
        Stand(Pos(respawn));
    }
    // A tap on an item: it hovers beside Orvik.
    game::MoveObjectsUI* Take(const char* item) {
        h.TapWorld(Pos(item));
        h.Step(2);
        return Picture();
    }
    // The carried picture dragged to a world point and let go there.
    void PutAt(Vector3 spot) {
        game::MoveObjectsUI* picture = Picture();
        ASSERT_NE(picture, nullptr);
        Drag(picture->transform().position(), spot);
        h.Advance(2.5f);
    }
    game::CadeadoClass* Padlock(const char* path) {
        return Obj(path)->GetComponent<game::CadeadoClass>();
    }
    bool Solid(const char* path) {
        return Obj(path)->GetComponent<engine::BoxCollider2D>()->enabled();
    }
};

TEST_F(DemoPuzzles, TheLeverHandleRaisesThePortcullisAndTakingItOutLowersItAgain) {
    Stand({23.0f, -0.4f, 0});  // the handle wakes in the tall grass
    ASSERT_NE(Take("/Medieval/Item_Alavanca"), nullptr);
    Stand({36.4f, -2.4f, 0});
    const Vector3 socket = Pos("/Medieval/Cadeado_alavanca");
    PutAt(socket);

    auto* lever = Padlock("/Medieval/Cadeado_alavanca");
    auto* portcullis = Obj("/Medieval/Passagem_alavanca")->GetComponent<game::PassagemTrigger>();
    ASSERT_EQ(lever->placedObject.get(), Obj("/Medieval/Item_Alavanca"));
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Item_Alavanca"), socket), 0.0f, 0.6f);
    EXPECT_FALSE(Obj("/Medieval/Cadeado_alavanca/Encaixe_Vazio")->activeSelf());
    EXPECT_TRUE(portcullis->actvated);
    EXPECT_EQ(h.prefs().GetInt("Passagem_alavanca"), 1);
    EXPECT_FALSE(Solid("/Medieval/Passagem_alavanca/Grade"));
    EXPECT_NEAR(Obj("/Medieval/Passagem_alavanca/Grade")->transform().localPosition().y, 2.3f,
                1e-3f);

    // Taken out again (a tap on it in the socket): the portcullis comes down.
    h.TapWorld(lever->placedObject->transform().position());
    h.Advance(2.0f);
    EXPECT_FALSE(lever->hasPlacedObject());
    EXPECT_TRUE(Obj("/Medieval/Cadeado_alavanca/Encaixe_Vazio")->activeSelf());
    EXPECT_FALSE(portcullis->actvated);
    EXPECT_TRUE(portcullis->close);
    EXPECT_EQ(h.prefs().GetInt("Passagem_alavanca"), 0);
    EXPECT_TRUE(Solid("/Medieval/Passagem_alavanca/Grade"));
    EXPECT_NEAR(Obj("/Medieval/Passagem_alavanca/Grade")->transform().localPosition().y, 0.0f,
                1e-3f);
}

TEST_F(DemoPuzzles, TheTorchLitAtTheHearthLightsTheJurassicFirePitWhichReleasesItsKey) {
    // Into the kitchen: the torch goes in the hearth and comes out burning.
    Stand({46.5f, 0.2f, 0});
    ASSERT_NE(Take("/Medieval/Item_Tocha"), nullptr);
    PutAt(Pos("/Medieval/Cadeado_lareira_cozinha"));
    auto* torch = Obj("/Medieval/Item_Tocha")->GetComponent<game::ChaveClass>();
    ASSERT_NE(torch, nullptr) << "the torch stays on the fire until it is taken";
    EXPECT_TRUE(torch->fire);
    EXPECT_TRUE(torch->isPassive);
    EXPECT_TRUE(Obj("/Medieval/Item_Tocha/Fogo")->activeSelf());
    EXPECT_EQ(h.prefs().GetInt("Item_Tocha_fogo_"), 1);
    ASSERT_NE(Take("/Medieval/Item_Tocha"), nullptr);
    PutAt({46.0f, -1.5f, 0});

    // Sent to Jurassic (as the book list will): it arrives in the first slot.
    torch->transform().SetParent(&gm->worlds[static_cast<int>(WORLD::Dinossauro)]->transform(),
                                 false);
    torch->worldNow = WORLD::Dinossauro;
    torch->transform().setPosition(Pos("/Dinossauro/Jur_Slots/Jur_Slot_0"));
    EnterWorld(WORLD::Dinossauro, "/Dinossauro/Jur_Respawn");
    EXPECT_FALSE(Obj("/Dinossauro/Chavelivro_2.1fogueira")->activeSelf());
    EXPECT_FALSE(Solid("/Dinossauro/Cadeado_fogueira_fogo"));

    // The torch is refused by the cold pit (it wants round logs) ...
    Stand({-0.5f, -2.6f, 0});
    ASSERT_NE(Take("/Dinossauro/Item_Tocha"), nullptr);
    PutAt(Pos("/Dinossauro/Cadeado_fogueira_lenha"));
    EXPECT_FALSE(Padlock("/Dinossauro/Cadeado_fogueira_lenha")->hasPlacedObject());
    ASSERT_NE(Picture(), nullptr) << "refused, it is back with Orvik";
    PutAt({-1.5f, -3.8f, 0});

    // ... the firewood behind the ferns (they part while Orvik stands in them) goes in ...
    Stand({-4.2f, -2.9f, 0});
    EXPECT_FALSE(Obj("/Dinossauro/Arbustos_Selva/Samambaia_0")->activeSelf());
    ASSERT_NE(Take("/Dinossauro/Item_Lenha"), nullptr);
    Stand({-0.5f, -2.6f, 0});
    EXPECT_TRUE(Obj("/Dinossauro/Arbustos_Selva/Samambaia_0")->activeSelf()) << "back when he left";
    PutAt(Pos("/Dinossauro/Cadeado_fogueira_lenha"));
    EXPECT_NE(Padlock("/Dinossauro/Cadeado_fogueira_lenha")->placedObject.get(), nullptr);
    EXPECT_FALSE(Obj("/Dinossauro/Cadeado_fogueira_lenha/Marca_Lenha")->activeSelf());
    EXPECT_TRUE(Solid("/Dinossauro/Cadeado_fogueira_fogo"));

    // ... and the burning torch put on the logs lights the fire and releases the key.
    ASSERT_NE(Take("/Dinossauro/Item_Tocha"), nullptr);
    PutAt(Pos("/Dinossauro/Cadeado_fogueira_fogo"));
    h.Advance(1.0f);
    EXPECT_TRUE(Obj("/Dinossauro/Chavelivro_2.1fogueira")->activeSelf());
    auto* flames =
        Obj("/Dinossauro/Cadeado_fogueira_fogo/Chamas")->GetComponent<engine::Animator>();
    EXPECT_TRUE(flames->GetCurrentAnimatorStateInfo(0).IsName("Acesa"));
    EXPECT_TRUE(Solid("/Dinossauro/Cadeado_fogueira_acesa"));
    EXPECT_TRUE(torch->fire);
    EXPECT_NE(Picture(), nullptr) << "the fire hands the torch back";
}

TEST_F(DemoPuzzles, TheKitchenButtonOpensTheDoorWhilePressedAndTheDoorStaysOpenOnceWalkedThrough) {
    auto* door = Obj("/Medieval/Passagem_peso_2")->GetComponent<game::PassagemTrigger>();
    auto* plate = Obj("/Medieval/Cadeado_botao_cozinha/Botao")->GetComponent<engine::Animator>();
    Stand(Pos("/Medieval/Cadeado_botao_cozinha"));  // Orvik on the button
    EXPECT_TRUE(door->actvated);
    EXPECT_FALSE(Solid("/Medieval/Passagem_peso_2/Porta"));
    EXPECT_TRUE(plate->GetCurrentAnimatorStateInfo(0).IsName("Pressionado"));
    Stand({55.0f, -2.5f, 0});  // off it: the door shuts
    EXPECT_FALSE(door->actvated);
    EXPECT_TRUE(Solid("/Medieval/Passagem_peso_2/Porta"));
    EXPECT_TRUE(plate->GetCurrentAnimatorStateInfo(0).IsName("Solto"));

    // The flour sack keeps it pressed; Orvik walks through into the hall.
    Stand({44.0f, -3.5f, 0});
    ASSERT_NE(Take("/Medieval/Item_Saco_Farinha"), nullptr);
    Stand({55.0f, -2.5f, 0});
    PutAt(Pos("/Medieval/Cadeado_botao_cozinha"));
    EXPECT_TRUE(door->actvated);
    h.TapWorld({61.3f, -0.7f, 0});  // the door beyond it fades him into the hall
    h.Advance(2.5f);
    EXPECT_TRUE(gm->cameraFade->isFading);
    h.Advance(4.5f);
    EXPECT_NEAR(
        Vector3::Distance(gm->playerOrvik->transform().position(), Pos("/Medieval/Chegada_Salao")),
        0.0f, 0.1f)
        << "in the great hall";
    EXPECT_FALSE(door->enabled());
    EXPECT_EQ(h.prefs().GetInt("Passagem_peso_2"), 1);
    EXPECT_EQ(h.prefs().GetInt("Passagem_peso_2_pelvarn"), 1);
}

TEST_F(DemoPuzzles, TheYardPadlocksOpenTheStallCutTheRopeAndFillTheBucket) {
    // The helmet on the armour opens the stall; the sickle wakes and cuts the bale's rope.
    Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
    h.Advance(2.0f);
    EXPECT_FALSE(Obj("/Medieval/Cadeado_armadura/Portao_Baia")->activeSelf());
    Stand({8.8f, -0.5f, 0});
    ASSERT_NE(Take("/Medieval/Item_Foice"), nullptr);
    Stand({-5.8f, -2.2f, 0});
    EXPECT_FALSE(Obj("/Medieval/Chavelivro_1.1estabulo")->activeSelf());
    PutAt(Pos("/Medieval/Cadeado_feno"));
    EXPECT_FALSE(Obj("/Medieval/Cadeado_feno/Corda")->activeSelf());
    EXPECT_TRUE(Obj("/Medieval/Chavelivro_1.1estabulo")->activeSelf());
    EXPECT_NE(Picture(), nullptr) << "the sickle is handed back";

    // The bucket put down in front of the well is filled.
    PutAt({-4.0f, -1.5f, 0});
    Stand({4.5f, -3.8f, 0});
    ASSERT_NE(Take("/Medieval/Item_Balde"), nullptr);
    PutAt(Pos("/Medieval/Cadeado_poco"));
    EXPECT_TRUE(Obj("/Medieval/Item_Balde")->GetComponent<game::ChaveClass>()->fullWater);
    EXPECT_TRUE(Obj("/Medieval/Item_Balde/Agua")->activeSelf());
}

}  // namespace
}  // namespace demotest
