#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "tests/support/DemoSceneTest.h"

namespace itemstest {
namespace {

using engine::Vector3;
using game::itemStatus;

// The demo game as it ships: the barn yard's helmet is taken, dragged, put down and refused by
// the well.
class MedievalItems : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        if (!gm->mainCanvas) AddInterfaceCanvas();
        ResumeAfterFirstFrame();
        EnterMedieval();
    }

    // Until the interface content is in the scene: the canvas the pictures are drawn on and the
    // event system that hands touches on them to the pictures.
    void AddInterfaceCanvas() {
        engine::SceneObject* canvas = h.scene().CreateObject("MainCanvas");
        canvas->SetActive(false);
        canvas->AddComponent<engine::RectTransform>();
        auto* c = canvas->AddComponent<engine::Canvas>();
        c->renderMode = engine::RenderMode::ScreenSpaceCamera;
        c->worldCamera = gm->cam;
        canvas->AddComponent<engine::GraphicRaycaster>();
        canvas->SetActive(true);
        gm->mainCanvas = c;
        if (!h.scene().FindObjectOfType<engine::EventSystem>()) {
            engine::SceneObject* es = h.scene().CreateObject("EventSystem");
            es->setTag("EventSystem");
            es->AddComponent<engine::EventSystem>();
        }
    }

    // Leaves the van for the barn yard and lets Orvik settle there.
    void EnterMedieval() {
        SwitchToMedieval();
        h.Advance(1.5f);
    }
};

TEST_F(MedievalItems, TheHelmetIsTakenDraggedPutDownAndRefusedByTheWell) {
    engine::SceneObject* helmet = h.scene().Find("Item_Elmo", true);
    ASSERT_NE(helmet, nullptr);
    auto* chave = helmet->GetComponent<game::ChaveClass>();
    ASSERT_TRUE(chave->objAtivo);

    // Dragged across the yard and put down on free floor.
    const Vector3 floor{1.5f, -1.0f, 0};
    Drag(Pos("Item_Elmo"), floor);
    ASSERT_NE(Picture(), nullptr);
    h.Advance(2.0f);
    EXPECT_FALSE(Picture());
    EXPECT_NEAR(Pos("Item_Elmo").x, floor.x, 0.1f);
    EXPECT_NEAR(Pos("Item_Elmo").y, floor.y, 0.1f);
    EXPECT_TRUE(helmet->GetComponent<engine::SpriteRenderer>()->enabled());
    EXPECT_NEAR(game::AppPrefs::GetFloat("Item_Elmo_posX_"), floor.x, 0.1f);
    EXPECT_EQ(game::AppPrefs::GetWorld("Item_Elmo"), game::WORLD::Medieval);

    // A quick tap: the helmet hovers beside Orvik.
    h.TapWorld(Pos("Item_Elmo"));
    game::MoveObjectsUI* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->status, itemStatus::SeguindoPlayer);
    h.Advance(2.0f);
    // 1.5 units to the side he faces, or along a diagonal.
    const Vector3 orvik = gm->playerOrvik->transform().position();
    const float away = Vector3::Distance(picture->transform().position(), orvik);
    EXPECT_GT(away, 1.4f);
    EXPECT_LT(away, 2.2f);

    // Dragged onto the well: it shakes and goes back to Orvik, whom it was following.
    const Vector3 well{4.0f, -1.9f, 0};
    Drag(picture->transform().position(), well);
    EXPECT_EQ(picture->status, itemStatus::Desligando);
    h.Advance(2.0f);
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(picture->status, itemStatus::SeguindoPlayer);
    EXPECT_FALSE(helmet->GetComponent<engine::SpriteRenderer>()->enabled());

    // Let go on the floor again.
    Drag(picture->transform().position(), {-1.0f, -3.0f, 0});
    h.Advance(2.0f);
    EXPECT_FALSE(Picture());
    EXPECT_NEAR(Pos("Item_Elmo").x, -1.0f, 0.1f);
    EXPECT_NEAR(Pos("Item_Elmo").y, -3.0f, 0.1f);
}

TEST_F(MedievalItems, TheSickleWakesWhenOrvikWalksUpToItOnceItsStallIsOpen) {
    auto* sickle = h.scene().Find("Item_Foice", true)->GetComponent<game::ChaveClass>();
    ASSERT_FALSE(sickle->objAtivo);
    EXPECT_TRUE(sickle->boxCollider2D->isTrigger);
    h.TapWorld({7.5f, -1.6f, 0});  // walk next to the shut stall
    h.Advance(5.0f);
    EXPECT_FALSE(sickle->objAtivo);

    // The helmet on the suit of armour opens the stall's gate.
    Drag(Pos("Item_Elmo"), Pos("Cadeado_armadura"));
    h.Advance(2.5f);
    ASSERT_FALSE(h.scene().Find("/Medieval/Cadeado_armadura/Portao_Baia", true)->activeSelf());
    h.Advance(2.0f);
    EXPECT_TRUE(sickle->objAtivo);
    EXPECT_LT(sickle->distPlayer, sickle->minDistPlayer);
    EXPECT_FALSE(sickle->boxCollider2D->isTrigger);
}

}  // namespace
}  // namespace itemstest
