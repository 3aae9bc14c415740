#include <gtest/gtest.h>

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/nav/PathfindingService.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/EventClick.h"
#include "game/puzzles/ChaveClass.h"
#include "game/puzzles/MoveObjectsUI.h"

namespace itemstest {
namespace {

using engine::Vector3;
using game::itemStatus;

// The demo game as it ships (content/scenes/game.json), headless at 1280 x 720: the barn
// yard's helmet is taken, dragged, put down and refused by the well.
class MedievalItems : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(h.LoadScene("scenes/game.json"));
        gm = game::GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->cam);
        if (!gm->mainCanvas) AddInterfaceCanvas();
        engine::testing::TestHarness::worldToScreen() = [this](Vector3 w) { return Screen(w); };
        h.Step();
        gm->resume();  // the splash screen's start, which is not in the scene yet
        EnterMedieval();
    }

    void TearDown() override { engine::testing::TestHarness::worldToScreen() = nullptr; }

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

    // What the world button and the fade will do: leave the van for the barn yard.
    void EnterMedieval() {
        gm->worlds[static_cast<int>(game::WORLD::Van)]->SetActive(false);
        gm->worlds[static_cast<int>(game::WORLD::Medieval)]->SetActive(true);
        gm->worldNow = game::WORLD::Medieval;
        h.scene().system<engine::PathfindingService>().Scan();
        const Vector3 arrival = h.scene().Find("/Medieval/Med_Respawn")->transform().position();
        gm->targetPlayer->transform().setPosition(arrival);
        gm->playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(arrival, true);
        h.Advance(1.5f);
    }

    engine::Vector2 Screen(Vector3 w) const { return gm->cam->WorldToScreenPoint(w).xy(); }
    Vector3 Pos(const char* name) { return h.scene().Find(name, true)->transform().position(); }
    game::MoveObjectsUI* Picture() const { return gm->evntClick->currentObjectUI.get(); }

    void Drag(Vector3 from, Vector3 to, int frames = 24) {
        h.TouchDown(Screen(from));
        h.Step();
        for (int i = 1; i <= frames + 4; ++i) {
            const float t = std::min(1.0f, static_cast<float>(i) / static_cast<float>(frames));
            h.TouchMove(Screen(Vector3::Lerp(from, to, t)) +
                        engine::Vector2{0.3f * static_cast<float>(i % 2), 0});
            h.Step();
        }
        h.TouchUp(Screen(to));
        h.Step();
    }

    engine::testing::TestHarness h;
    game::GameMaster* gm = nullptr;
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

TEST_F(MedievalItems, TheSickleWakesWhenOrvikWalksUpToIt) {
    auto* sickle = h.scene().Find("Item_Foice", true)->GetComponent<game::ChaveClass>();
    ASSERT_FALSE(sickle->objAtivo);
    EXPECT_TRUE(sickle->boxCollider2D->isTrigger);
    h.TapWorld({7.5f, -0.5f, 0});  // walk next to it
    h.Advance(5.0f);
    EXPECT_TRUE(sickle->objAtivo);
    EXPECT_LT(sickle->distPlayer, sickle->minDistPlayer);
    EXPECT_FALSE(sickle->boxCollider2D->isTrigger);
}

}  // namespace
}  // namespace itemstest
