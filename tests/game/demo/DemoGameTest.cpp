#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/base/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Image.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/InfosTrigger.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/MoveObjectsUI.h"
#include "game/ui/SplashScreenScript.h"
#include "game/ui/UIController.h"
#include "tests/support/DemoSceneTest.h"

namespace demotest {
namespace {

using engine::Vector3;
using game::gameStatus;
using game::itemStatus;
using game::WORLD;

// The demo game exactly as the window runs it: content/scenes/game.json, headless at 1280 x 720,
// with the splash's logos and intro skipped: its quick start sets the game going in the barn yard.
class DemoGame : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(gm->playerOrvik && gm->evntClick);
        orvik = gm->playerOrvik.get();
        follower = orvik->GetComponent<game::AILerp_Modify>();
    }

    // The start's world change, until the fade-in hands control over; then a moment for the
    // items to wake.
    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }

    Vector3 Feet() const { return orvik->transform().position(); }
    // Every error logged so far, one per line.
    std::string Errors() {
        std::string all;
        for (const auto& e : h.log().entries())
            if (e.level == engine::LogLevel::Error) all += e.text + "\n";
        return all;
    }
    bool HelmetShown() {
        return Obj("/Medieval/Item_Elmo")->GetComponent<engine::SpriteRenderer>()->enabled();
    }

    void WalkUntilStopped(float seconds = 8.0f) {
        for (int i = 0; i < static_cast<int>(seconds / h.dt()); ++i) {
            h.Step();
            if (i > 10 && follower->reachedEndOfPath) break;
        }
    }

    engine::SceneObject* orvik = nullptr;
    game::AILerp_Modify* follower = nullptr;
};

TEST_F(DemoGame, StartsRunningInTheBarnYardWithTheCameraInsideTheYard) {
    StartGame();
    EXPECT_EQ(gm->status, gameStatus::Resume);
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_TRUE(Obj("/Medieval")->activeInHierarchy());
    EXPECT_FALSE(Obj("/Van")->activeInHierarchy());

    const Vector3 respawn = Pos("/Medieval/Med_Respawn");
    EXPECT_NEAR(Vector3::Distance(Feet(), respawn), 0.0f, 0.05f);
    EXPECT_NEAR(Vector3::Distance(gm->targetPlayer->transform().position(), respawn), 0.0f, 0.05f);
    EXPECT_FALSE(gm->playerLunessa->activeSelf());
    // The start went through the world change: the screen is clear and movement is free.
    EXPECT_FLOAT_EQ(gm->cameraFade->alpha(), 0.0f);
    EXPECT_FALSE(gm->events->changeScene);
    EXPECT_TRUE(gm->targetPlayer->GetComponent<game::TargetMover_Touch>()->onlyOnDoubleClick);

    // The rig has the barn yard's box and sits inside it, over Orvik.
    game::BoundCamera* follow = gm->boundCamera.get();
    ASSERT_NE(follow, nullptr);
    const auto* area = Obj("/Medieval/Camera_Area_Estabulo");
    EXPECT_EQ(follow->maxCameraPos, area->GetComponent<game::InfosTrigger>()->maxCameraPos);
    const Vector3 rig = follow->transform().position();
    EXPECT_NEAR(rig.x, respawn.x, 0.05f);
    EXPECT_GE(rig.y, follow->minCameraPos.y - 1e-4f);
    EXPECT_LE(rig.y, follow->maxCameraPos.y + 1e-4f);

    // The items belong to the world root and are registered under their names.
    engine::SceneObject* helmet = Obj("/Medieval/Item_Elmo");
    ASSERT_NE(helmet, nullptr);
    EXPECT_TRUE(helmet->activeInHierarchy());
    EXPECT_NE(gm->chavesDictionary.Find("Item_Elmo"), nullptr);
    EXPECT_EQ(gm->chavesDictionary.Count(), gm->chaveArrayObj.size());
    EXPECT_EQ(Errors(), "");
}

TEST_F(DemoGame, ATapOnTheGroundWalksOrvikThere) {
    StartGame();
    // The barn yard's opening text slides in over the bottom of the screen, then goes.
    EXPECT_TRUE(gm->events->painelTutorialActiveSelf());
    for (int i = 0; i < 60 * 30 && gm->events->painelTutorialActiveSelf(); ++i) h.Step();
    ASSERT_FALSE(gm->events->painelTutorialActiveSelf());
    const Vector3 goal{1.5f, -3.5f, 0};
    h.TapWorld(goal);
    WalkUntilStopped();
    EXPECT_NEAR(Feet().x, goal.x, 0.05f);
    EXPECT_NEAR(Feet().y, goal.y, 0.05f);
}

TEST_F(DemoGame, TheHelmetIsTakenCarriedAndPutDownOnOpenGround) {
    StartGame();
    const Vector3 start = Feet();
    const Vector3 target = gm->targetPlayer->transform().position();

    // A tap on the helmet takes it: it hovers beside Orvik, who stays where he is.
    h.TapWorld(Pos("/Medieval/Item_Elmo"));
    game::MoveObjectsUI* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->status, itemStatus::SeguindoPlayer);
    EXPECT_EQ(picture->transform().parent(), &gm->mainCanvas->transform());
    h.Advance(2.0f);
    EXPECT_FALSE(HelmetShown());
    EXPECT_NEAR(Vector3::Distance(Feet(), start), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(gm->targetPlayer->transform().position(), target), 0.0f, 0.01f);
    const float away = Vector3::Distance(picture->transform().position(), Feet());
    EXPECT_GT(away, 1.4f);
    EXPECT_LT(away, 2.2f);

    // Dragged onto open ground and let go: the helmet lies there and its place is saved.
    const Vector3 floor{1.5f, -3.0f, 0};
    Drag(picture->transform().position(), floor);
    h.Advance(2.0f);
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_FALSE(picture->gameObject().activeSelf());
    EXPECT_TRUE(HelmetShown());
    EXPECT_NEAR(Pos("/Medieval/Item_Elmo").x, floor.x, 0.1f);
    EXPECT_NEAR(Pos("/Medieval/Item_Elmo").y, floor.y, 0.1f);
    EXPECT_NEAR(h.prefs().GetFloat("Item_Elmo_posX_"), floor.x, 0.1f);
    EXPECT_NEAR(h.prefs().GetFloat("Item_Elmo_posY_"), floor.y, 0.1f);
    ASSERT_TRUE(h.prefs().HasKey("Item_Elmo_world_"));
    EXPECT_EQ(h.prefs().GetInt("Item_Elmo_world_"), static_cast<int>(WORLD::Medieval));
    // Touching the picture never moved the walk target.
    EXPECT_NEAR(Vector3::Distance(Feet(), start), 0.0f, 0.01f);
    EXPECT_EQ(Errors(), "");
}

TEST_F(DemoGame, TheWellRefusesTheHelmetWhichGoesBackWhereItWasTaken) {
    StartGame();
    const Vector3 taken = Pos("/Medieval/Item_Elmo");
    const Vector3 well{4.0f, -1.9f, 0};  // the well's base (layer 11)

    PressAndSlide(taken, well);
    game::MoveObjectsUI* picture = Picture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->status, itemStatus::SeguindoTouch);
    const engine::Color tint = picture->gameObject().GetComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(tint.g, 0.0f) << "a blocked spot shows the picture red";

    h.TouchUp(Screen(well));
    engine::AudioSource* interfaceSounds = gm->uiController->sfxSourceUI.get();
    ASSERT_NE(interfaceSounds, nullptr);
    bool refusalSounded = false;
    for (int i = 0; i < 10 && !refusalSounded; ++i) {
        h.Step();
        refusalSounded = interfaceSounds->isPlaying();
    }
    EXPECT_TRUE(refusalSounded);

    h.Advance(4.0f);
    EXPECT_EQ(Picture(), nullptr);
    EXPECT_TRUE(HelmetShown());
    EXPECT_NEAR(Pos("/Medieval/Item_Elmo").x, taken.x, 0.1f);
    EXPECT_NEAR(Pos("/Medieval/Item_Elmo").y, taken.y, 0.1f);
}

// The splash's quick start leaves the game alone when it is switched off, and when something
// else has already set it going before its turn (the tests that enter a world by hand).
TEST(SplashQuickStart, StandsAsideWhenSwitchedOffOrWhenTheGameAlreadyRuns) {
    struct Case {
        const char* what;
        bool switchedOff;
        bool resumedByHand;
        gameStatus status;
    };
    for (const Case c : {Case{"switched off", true, false, gameStatus::Pause},
                         Case{"resumed by hand", false, true, gameStatus::Resume}}) {
        SCOPED_TRACE(c.what);
        engine::testing::TestHarness run;
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(run.LoadScene("scenes/game.json"));
        game::GameMaster* master = game::GameMaster::Instance();
        ASSERT_NE(master, nullptr);
        auto* splash = run.scene().FindObjectOfType<game::SplashScreenScript>();
        ASSERT_NE(splash, nullptr);
        splash->quickStart = true;
        if (c.switchedOff) splash->SetEnabled(false);
        run.Step();
        if (c.resumedByHand) master->resume();
        run.Step(10);
        EXPECT_EQ(master->status, c.status);
        EXPECT_EQ(master->worldNow, WORLD::Van);
        EXPECT_TRUE(run.scene().Find("/Van", true)->activeInHierarchy());
        EXPECT_FALSE(run.scene().Find("/Medieval/Item_Elmo", true)->activeInHierarchy())
            << "the medieval items show only with their world";
    }
}

}  // namespace
}  // namespace demotest
