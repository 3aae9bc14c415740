#include <gtest/gtest.h>

#include <string>

#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"
#include "game/ui/SplashScreenScript.h"
#include "game/ui/UIController.h"

namespace {

using game::gameStatus;
using game::PainelStatus;
using game::WORLD;

// The game as a player starts it: logos, then the intro or the saved world.
class SplashStart : public ::testing::Test {
  protected:
    void Load() {
        engine::Application::setScreenSize(1280, 720);
        ASSERT_TRUE(h.LoadScene("scenes/game.json"));
        gm = game::GameMaster::Instance();
        ASSERT_NE(gm, nullptr);
        splash = h.scene().FindObjectOfType<game::SplashScreenScript>(true);
        ASSERT_NE(splash, nullptr);
    }
    engine::SceneObject* Obj(const char* path) { return h.scene().Find(path, true); }
    bool Playable() const {
        return gm->status == gameStatus::Resume && !gm->cameraFade->isFading &&
               !gm->cameraFade->changeWorld;
    }
    // Steps until `done` holds (at most `seconds`); the game time it took.
    template <class F>
    float StepUntil(F done, float seconds) {
        float t = 0;
        while (!done() && t < seconds) {
            h.Step();
            t += h.dt();
        }
        return t;
    }
    void ExpectStartedIn(WORLD world) {
        EXPECT_EQ(gm->worldNow, world);
        EXPECT_TRUE(gm->worlds[static_cast<int>(world)]->activeInHierarchy());
        EXPECT_FLOAT_EQ(gm->cameraFade->alpha(), 0.0f) << "the screen is uncovered";
        EXPECT_EQ(game::UIController::instance->painelStatus, PainelStatus::None);
        EXPECT_FALSE(Obj("/MainCanvas/PainelMenu/Pn_Splash")->activeSelf());
        EXPECT_TRUE(Obj("/MainCanvas/Hud/Bt_Livros")->activeInHierarchy());
        EXPECT_TRUE(Obj("/MainCanvas/Hud/Bt_Pausa")->activeInHierarchy());
    }

    engine::testing::TestHarness h;
    game::GameMaster* gm = nullptr;
    game::SplashScreenScript* splash = nullptr;
};

TEST_F(SplashStart, AFirstStartShowsTheLogosThenTheIntroAndEntersTheFirstWorld) {
    Load();
    h.Advance(1.0f);
    EXPECT_EQ(gm->status, gameStatus::Pause);
    EXPECT_EQ(game::UIController::instance->painelStatus, PainelStatus::Splashscreen);
    EXPECT_GT(splash->splashes[0]->alpha, 0.0f) << "the first logo fades in";
    EXPECT_FALSE(splash->videoPlayer->isPlaying());

    StepUntil([&] { return splash->videoPlayer && splash->videoPlayer->isPlaying(); }, 12.0f);
    ASSERT_TRUE(splash->videoPlayer && splash->videoPlayer->isPlaying()) << "the intro plays";
    EXPECT_TRUE(Obj("/MainCanvas/PainelMenu/Pn_Splash/Bt_Pular")->activeSelf());
    EXPECT_EQ(gm->status, gameStatus::Pause) << "nothing moves behind the intro";

    const float t = StepUntil([&] { return Playable() && splash->gameStarted; }, 20.0f);
    EXPECT_LT(t, 20.0f);
    h.Advance(3.0f);  // the buttons pop in
    ExpectStartedIn(WORLD::Medieval);
    EXPECT_EQ(h.log().count(engine::LogLevel::Error), 0u);

    // A new game begins in the first tutorial room.
    EXPECT_TRUE(Obj("/Medieval/Tutorial/Tut_Entrada")->activeInHierarchy());
    const engine::Vector3 arrival = Obj("/Medieval/Tut_Chegada")->transform().position();
    EXPECT_NEAR(gm->playerOrvik->transform().position().x, arrival.x, 0.05f);
    EXPECT_NEAR(gm->playerOrvik->transform().position().y, arrival.y, 0.05f);

    // The player can act: once any opening text has gone, a tap on the floor walks Orvik.
    for (int i = 0; i < 60 * 30 && gm->events->painelTutorialActiveSelf(); ++i) h.Step();
    engine::testing::TestHarness::worldToScreen() = [this](engine::Vector3 w) {
        return gm->cam->WorldToScreenPoint(w).xy();
    };
    const engine::Vector3 goal = arrival + engine::Vector3{3.0f, -0.6f, 0};
    h.TapWorld(goal);
    h.Advance(6.0f);
    engine::testing::TestHarness::worldToScreen() = nullptr;
    EXPECT_NEAR(gm->playerOrvik->transform().position().x, goal.x, 0.05f);
    EXPECT_NEAR(gm->playerOrvik->transform().position().y, goal.y, 0.05f);
}

TEST_F(SplashStart, SkippingTheIntroStartsTheTripAtOnce) {
    Load();
    StepUntil([&] { return splash->videoPlayer && splash->videoPlayer->isPlaying(); }, 12.0f);
    ASSERT_TRUE(splash->videoPlayer && splash->videoPlayer->isPlaying());
    Obj("/MainCanvas/PainelMenu/Pn_Splash/Bt_Pular")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    h.Step();
    EXPECT_TRUE(gm->cameraFade->changeWorld) << "the trip to the first world began";
    StepUntil([&] { return Playable(); }, 10.0f);
    h.Advance(3.0f);
    ExpectStartedIn(WORLD::Medieval);
}

// Without its intro (a clip that failed to load) a first start says so once and goes on into
// the first world.
TEST_F(SplashStart, AMissingIntroIsReportedOnceAndTheGameStillStarts) {
    Load();
    splash->videoPlayer->clip.reset();
    StepUntil([&] { return splash->gameStarted && Playable(); }, 30.0f);
    h.Advance(3.0f);
    ExpectStartedIn(WORLD::Medieval);
    int warnings = 0;
    for (const auto& e : h.log().entries())
        if (e.text.find("no intro video") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

// A returning player never sees the intro: the screen is covered after the logos and the
// game travels straight to the saved world although the screen is dark.
TEST_F(SplashStart, AReturningPlayerTravelsStraightToTheSavedWorld) {
    Load();
    game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    game::AppPrefs::SetInt("_worldNow_", static_cast<int>(WORLD::Dinossauro));
    bool videoSeen = false;
    StepUntil(
        [&] {
            videoSeen = videoSeen || (splash->videoPlayer && splash->videoPlayer->isPlaying());
            return splash->gameStarted && Playable();
        },
        25.0f);
    EXPECT_FALSE(videoSeen);
    h.Advance(3.0f);
    ExpectStartedIn(WORLD::Dinossauro);
}

// An old save: the reset offer stops the sequence; declining it loads and starts as usual.
TEST_F(SplashStart, DecliningTheResetOfferStartsTheGameNormally) {
    Load();
    splash->prepareReset = true;
    h.Advance(10.0f);
    EXPECT_TRUE(splash->menuReset->activeSelf());
    EXPECT_FALSE(splash->gameStarted);
    EXPECT_EQ(gm->status, gameStatus::Pause);
    Obj("/MainCanvas/PainelMenu/Pn_Splash/Menu_Reset/Bt_Nao")
        ->GetComponent<engine::Button>()
        ->onClick.Invoke();
    EXPECT_FALSE(splash->menuReset->activeSelf());
    // A first start after all: the intro, then the first world.
    StepUntil([&] { return splash->gameStarted && Playable(); }, 30.0f);
    h.Advance(3.0f);
    ExpectStartedIn(WORLD::Medieval);
}

TEST(SplashScreenShape, PhonesAndTabletsByTheirRatio) {
    struct Case {
        int w, h;
        bool phone;
    };
    for (const Case c : {Case{1920, 1080, true}, Case{2340, 1080, true}, Case{2048, 1536, false},
                         Case{1280, 720, true}, Case{1920, 1020, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(game::SplashScreenScript::IsPhoneRatio(c.w, c.h), c.phone);
    }
    // A wide clip on a tablet fills the width; on a phone the height.
    const engine::Vector2 tablet =
        game::SplashScreenScript::VideoRectSize(true, 1, false, 1280, 720, 2048, 1536, 720);
    EXPECT_FLOAT_EQ(tablet.x, 960.0f);
    EXPECT_FLOAT_EQ(tablet.y, 540.0f);
    const engine::Vector2 phone =
        game::SplashScreenScript::VideoRectSize(false, 1, false, 1280, 720, 1920, 1080, 720);
    EXPECT_FLOAT_EQ(phone.x, 1280.0f);
    EXPECT_FLOAT_EQ(phone.y, 720.0f);
}

}  // namespace
