#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/audio/SoundController.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/InfosTrigger.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/support/DemoSceneTest.h"

namespace doorstest {
namespace {

using engine::Vector3;

// The medieval rooms' door pairs walked through in the shipped game, by taps on the screen.
class DemoDoors : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
        follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
        follow = gm->boundCamera.get();
    }

    Vector3 Feet() const { return gm->playerOrvik->transform().position(); }
    void Take(const char* item) {
        h.TapWorld(Pos(item));
        h.Step(2);
        ASSERT_NE(Picture(), nullptr) << item;
    }
    void PutAt(Vector3 spot) {
        ASSERT_NE(Picture(), nullptr);
        Drag(Picture()->transform().position(), spot);
        h.Advance(2.5f);
    }

    // Taps `p` and steps until Orvik has stopped and no transition runs; says whether the
    // screen faded on the way (and notes in `sounded` whether the effects source played).
    bool TapAndWalk(Vector3 p, float seconds = 14.0f) {
        h.TapWorld(p);
        bool faded = false;
        sounded = false;
        engine::AudioSource* effects = gm->soundController->sourceSFXMain.get();
        const int frames = static_cast<int>(seconds / h.dt());
        for (int i = 0; i < frames; ++i) {
            h.Step();
            faded = faded || gm->cameraFade->isFading;
            sounded = sounded || (effects && effects->isPlaying());
            const bool busy = gm->cameraFade->isFading || gm->events->changeScene;
            if (i > 10 && !busy && follower->reachedEndOfPath) break;
        }
        h.Advance(1.5f);  // the rig settles
        return faded;
    }

    // Orvik stands on the arrival point and the camera keeps to the area's box.
    void ExpectLandedIn(const char* arrival, const char* area) {
        SCOPED_TRACE(std::string(arrival) + " in " + area);
        const Vector3 at = Pos(arrival);
        EXPECT_NEAR(Feet().x, at.x, 0.1f);
        EXPECT_NEAR(Feet().y, at.y, 0.1f);
        auto* infos = Obj(area)->GetComponent<game::InfosTrigger>();
        EXPECT_EQ(follow->minCameraPos, infos->minCameraPos);
        EXPECT_EQ(follow->maxCameraPos, infos->maxCameraPos);
        const Vector3 rig = follow->transform().position();
        EXPECT_GE(rig.x, infos->minCameraPos.x - 1e-3f);
        EXPECT_LE(rig.x, infos->maxCameraPos.x + 1e-3f);
        EXPECT_FALSE(gm->events->changeScene) << "movement is back";
        EXPECT_TRUE(follow->enabled());
    }
    bool Armed(const char* door) {
        return Obj(door)->GetComponent<engine::BoxCollider2D>()->enabled();
    }

    game::AILerp_Modify* follower = nullptr;
    game::BoundCamera* follow = nullptr;
    bool sounded = false;
};

TEST_F(DemoDoors, OrvikWalksFromTheYardThroughEveryDoorToTheGreatHallAndBack) {
    // Yard -> path and back, through the gate.
    EXPECT_TRUE(TapAndWalk({13.3f, -0.9f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Caminho", "/Medieval/Camera_Area_Caminho");
    EXPECT_TRUE(sounded) << "the gate's sound";
    EXPECT_TRUE(TapAndWalk({10.8f, -1.0f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Estabulo", "/Medieval/Camera_Area_Estabulo");
    EXPECT_TRUE(Armed("/Medieval/Porta_Estabulo_Caminho")) << "re-armed for the way back";

    // The portcullis is down: the kitchen door behind it is out of reach.
    EXPECT_TRUE(TapAndWalk({13.3f, -0.9f, 0}));
    Stand({36.8f, -0.7f, 0});
    EXPECT_FALSE(TapAndWalk({41.2f, -0.7f, 0}));
    EXPECT_FALSE(sounded);
    EXPECT_LT(Feet().x, 39.6f);
    EXPECT_TRUE(Armed("/Medieval/Porta_Caminho_Cozinha"));

    // The lever handle in its post raises it: through to the kitchen.
    Stand({23.0f, -0.4f, 0});
    Take("/Medieval/Item_Alavanca");
    Stand({36.4f, -2.4f, 0});
    PutAt(Pos("/Medieval/Cadeado_alavanca"));
    ASSERT_TRUE(
        Obj("/Medieval/Passagem_alavanca")->GetComponent<game::PassagemTrigger>()->actvated);
    Stand({36.8f, -0.7f, 0});
    EXPECT_TRUE(TapAndWalk({41.2f, -0.7f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Cozinha", "/Medieval/Camera_Area_Cozinha");
    EXPECT_TRUE(sounded);

    // The kitchen door is shut until something heavy holds the button down.
    Stand({58.0f, -2.0f, 0});
    EXPECT_FALSE(TapAndWalk({61.3f, -0.7f, 0}));
    EXPECT_LT(Feet().x, 59.8f);
    Stand({44.0f, -3.5f, 0});
    Take("/Medieval/Item_Saco_Farinha");
    Stand({55.0f, -2.5f, 0});
    PutAt(Pos("/Medieval/Cadeado_botao_cozinha"));
    EXPECT_TRUE(TapAndWalk({61.3f, -0.7f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Salao", "/Medieval/Camera_Area_Salao");

    // And all the way back to the yard.
    EXPECT_TRUE(TapAndWalk({58.8f, -0.7f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Cozinha_Leste", "/Medieval/Camera_Area_Cozinha");
    EXPECT_TRUE(TapAndWalk({40.3f, -0.7f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Caminho_Leste", "/Medieval/Camera_Area_Caminho");
    Stand({15.0f, -1.0f, 0});
    EXPECT_TRUE(TapAndWalk({10.8f, -1.0f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Estabulo", "/Medieval/Camera_Area_Estabulo");
}

// A carried item goes through the door with him and can be put down in the next room.
TEST_F(DemoDoors, TheCarriedAppleGoesThroughTheGateWithOrvik) {
    EXPECT_TRUE(TapAndWalk({13.3f, -0.9f, 0}));
    Stand({16.0f, -1.6f, 0});
    Take("/Medieval/Item_Maca");
    Stand({14.5f, -1.0f, 0});
    EXPECT_TRUE(TapAndWalk({10.8f, -1.0f, 0}));
    ExpectLandedIn("/Medieval/Chegada_Estabulo", "/Medieval/Camera_Area_Estabulo");
    ASSERT_NE(Picture(), nullptr) << "still carried";
    EXPECT_EQ(Picture()->status, game::itemStatus::SeguindoPlayer);
    PutAt({8.0f, -2.5f, 0});
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_NEAR(Pos("/Medieval/Item_Maca").x, 8.0f, 0.1f);
    EXPECT_NEAR(Pos("/Medieval/Item_Maca").y, -2.5f, 0.1f);
}

// Every door leads to an arrival point on the ground of the room whose camera area holds it,
// clear of any other door, and re-arms the door on the other side.
TEST_F(DemoDoors, EveryDoorLandsOnGroundInsideTheNextRoomsArea) {
    struct Pair {
        const char* door;
        const char* area;
        const char* back;
    };
    const Pair pairs[] = {
        {"/Medieval/Porta_Estabulo_Caminho", "/Medieval/Camera_Area_Caminho",
         "/Medieval/Porta_Caminho_Estabulo"},
        {"/Medieval/Porta_Caminho_Estabulo", "/Medieval/Camera_Area_Estabulo",
         "/Medieval/Porta_Estabulo_Caminho"},
        {"/Medieval/Porta_Caminho_Cozinha", "/Medieval/Camera_Area_Cozinha",
         "/Medieval/Porta_Cozinha_Caminho"},
        {"/Medieval/Porta_Cozinha_Caminho", "/Medieval/Camera_Area_Caminho",
         "/Medieval/Porta_Caminho_Cozinha"},
        {"/Medieval/Porta_Cozinha_Salao", "/Medieval/Camera_Area_Salao",
         "/Medieval/Porta_Salao_Cozinha"},
        {"/Medieval/Porta_Salao_Cozinha", "/Medieval/Camera_Area_Cozinha",
         "/Medieval/Porta_Cozinha_Salao"},
    };
    auto inside = [&](const char* path, Vector3 p, Vector3 half) {
        auto* box = Obj(path)->GetComponent<engine::BoxCollider2D>();
        const Vector3 c = Pos(path);
        const Vector3 s{box->size.x / 2 + half.x, box->size.y / 2 + half.y, 0};
        return p.x > c.x - s.x && p.x < c.x + s.x && p.y > c.y - s.y && p.y < c.y + s.y;
    };
    const Vector3 feet{0.3f, 0.2f, 0};  // half the character's trigger
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.door);
        auto* infos = Obj(pair.door)->GetComponent<game::InfosTrigger>();
        ASSERT_NE(infos, nullptr);
        EXPECT_TRUE(Obj(pair.door)->CompareTag("changeScene"));
        EXPECT_EQ(Obj(pair.door)->layer(), 9);
        EXPECT_TRUE(infos->changeScene);
        ASSERT_TRUE(infos->newPosition);
        EXPECT_EQ(infos->actveTrigger.get(), Obj(pair.back));
        EXPECT_EQ(infos->cameraZoom, 4.0f);
        const Vector3 at = infos->newPosition->transform().position();
        EXPECT_TRUE(inside(pair.area, at, {0, 0, 0}));
        for (const Pair& other : pairs) EXPECT_FALSE(inside(other.door, at, feet)) << other.door;
        EXPECT_NE(engine::Physics2D::OverlapPoint({at.x, at.y}, 1u << 8), nullptr) << "on ground";
    }
}

}  // namespace
}  // namespace doorstest
