#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/director/Events.h"
#include "game/guidance/AILunessaTutorial.h"
#include "game/guidance/TutorialGame.h"
#include "game/localization/LanguageManager.h"
#include "game/movement/BoundCamera.h"
#include "game/movement/CameraFade.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/progression/UiWorldButton.h"
#include "tests/support/DemoSceneTest.h"

namespace guidancetest {
namespace {

using engine::Vector3;
using game::WORLD;

constexpr const char* kRooms[] = {"/Medieval/Tutorial/Tut_Entrada",
                                  "/Medieval/Tutorial/Tut_Corredor",
                                  "/Medieval/Tutorial/Tut_Biblioteca",
                                  "/Medieval/Tutorial/Tut_Escada", "/Medieval/Tutorial/Tut_Livro"};

// A new game as the window runs it, with a saved game that outlives a restart: the start sends
// Orvik into the first tutorial room, and he is walked through the rooms by taps.
class TutorialRooms : public testsupport::DemoSceneTest {
  protected:
    TutorialRooms() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {
        startPastTutorial = false;
    }

    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        tutorial = gm->tutorialGame.get();
        ASSERT_NE(tutorial, nullptr);
    }

    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }
    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        tutorial = gm->tutorialGame.get();
        StartGame();
    }

    Vector3 Feet() const { return gm->playerOrvik->transform().position(); }
    bool TapToWalk() const {
        return gm->targetPlayer->GetComponent<game::TargetMover_Touch>()->onlyOnDoubleClick;
    }
    // Steps until Orvik may walk again (or a long time has passed).
    void WaitForControl(float seconds = 20.0f) {
        for (float t = 0; t < seconds && !TapToWalk(); t += 1.0f / 60.0f) h.Step();
    }
    // The director's text box is up with the words of `key`.
    bool TextShown(const std::string& key) const {
        return gm->events->painelTutorialActiveSelf() &&
               gm->events->textTutorial == game::LanguageManager::GetWord(key);
    }
    std::vector<std::string> CustomEvents() const {
        std::vector<std::string> names;
        for (const auto& line : engine::Analytics::outbox().lines()) {
            const auto j = nlohmann::json::parse(line);
            if (j.value("kind", "") == "custom_event") names.push_back(j.value("name", ""));
        }
        return names;
    }
    // A tap on the current room's exit walks him out; the next room follows behind the fade.
    void LeaveRoom(const char* exitPoint) {
        const int room = tutorial->tutPos;
        h.TapWorld(Pos(exitPoint));
        for (int i = 0; i < 60 * 20 && tutorial->tutPos == room; ++i) h.Step();
        ASSERT_EQ(tutorial->tutPos, room + 1) << "room " << room << " was not left";
    }

    game::TutorialGame* tutorial = nullptr;
};

TEST_F(TutorialRooms, ANewGamePassesTheFiveRoomsAndEntersTheBarnYard) {
    StartGame();
    ASSERT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_TRUE(Obj(kRooms[0])->activeInHierarchy());
    EXPECT_NEAR(Vector3::Distance(Feet(), Pos("/Medieval/Tut_Chegada")), 0.0f, 0.05f);
    EXPECT_NE(Obj("/Medieval/Tutorial/Tut_Entrada/Tutorial_Tut_Entrada"), nullptr)
        << "the first room's scenery is loaded with it";
    EXPECT_FALSE(game::AppPrefs::HasKey("_worldNow_")) << "nothing is saved inside the tutorial";

    struct Step {
        const char* exit;     // where the tap sends him out of the room
        const char* arrival;  // where he walks in, in the next room
        const char* grade;    // the way back that closes behind him
        const char* text;     // the hub text asked for in the next room
    };
    const Step steps[] = {
        {"/Medieval/Tutorial/Tut_Pontos/Tut_Fim_0", "/Medieval/Tutorial/Tut_Pontos/Tut_Entra_0",
         "/Medieval/Tutorial/Tut_Corredor/Tut_Grade_1", "txt_game_tutorial_hub_1"},
        {"/Medieval/Tutorial/Tut_Pontos/Tut_Fim_0", "/Medieval/Tutorial/Tut_Pontos/Tut_Entra_0",
         "/Medieval/Tutorial/Tut_Biblioteca/Tut_Grade_2", "txt_game_tutorial_hub_2"},
        // The stair is entered from the bottom: the second entry of the position lists.
        {"/Medieval/Tutorial/Tut_Pontos/Tut_Fim_0", "/Medieval/Tutorial/Tut_Pontos/Tut_Entra_1",
         "/Medieval/Tutorial/Tut_Escada/Tut_Grade_3", nullptr},
        {"/Medieval/Tutorial/Tut_Pontos/Tut_Fim_1", "/Medieval/Tutorial/Tut_Pontos/Tut_Entra_0",
         "/Medieval/Tutorial/Tut_Livro/Tut_Grade_4", nullptr},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kRooms[i + 1]);
        EXPECT_FALSE(Obj(steps[i].grade)->activeSelf());
        LeaveRoom(steps[i].exit);
        if (HasFatalFailure()) return;
        EXPECT_FALSE(Obj(kRooms[i])->activeSelf());
        EXPECT_TRUE(Obj(kRooms[i + 1])->activeSelf());
        if (i == 3) break;  // the last room's arrival is the companion's scene
        WaitForControl();
        EXPECT_TRUE(TapToWalk());
        EXPECT_NEAR(Vector3::Distance(Feet(), Pos(steps[i].arrival)), 0.0f, 0.1f);
        EXPECT_TRUE(Obj(steps[i].grade)->activeSelf());
        if (steps[i].text) {
            EXPECT_TRUE(TextShown(steps[i].text)) << steps[i].text;
        }
    }

    // The companion's scene: she faces down, leaves through the book, and only then does the
    // child get control back.
    auto* lunessa = Obj("/Medieval/Tutorial/Tut_Livro/Lunessa_Tutorial")
                        ->GetComponent<game::AILunessaTutorial>();
    EXPECT_TRUE(lunessa->objChildren) << "her picture is loaded when her room is shown";
    for (int i = 0; i < 60 * 20 && lunessa->angle != 270.0f; ++i) h.Step();
    EXPECT_TRUE(Obj(steps[3].grade)->activeSelf());
    EXPECT_FLOAT_EQ(lunessa->angle, 270.0f);
    EXPECT_FALSE(TapToWalk());
    h.Advance(3.5f);
    EXPECT_FALSE(TapToWalk()) << "input stays blocked for the whole scene";
    EXPECT_TRUE(lunessa->objChildren) << "her picture is still there";
    h.Advance(0.7f);
    EXPECT_TRUE(TapToWalk());
    EXPECT_FALSE(lunessa->objChildren);

    // Out of the last room: behind the statue in the barn yard, which slides away.
    const Vector3 statueStart = Pos("/Medieval/Med_Estabulo/Estatua_Medieval");
    LeaveRoom("/Medieval/Tutorial/Tut_Pontos/Tut_Fim_0");
    if (HasFatalFailure()) return;
    for (int i = 0; i < 60 * 30 && Obj("/Medieval/Tutorial")->activeSelf(); ++i) h.Step();
    EXPECT_FALSE(Obj("/Medieval/Tutorial")->activeSelf());
    EXPECT_FALSE(tutorial->enabled());
    EXPECT_NEAR(Vector3::Distance(Feet(), Pos("/Medieval/Med_Tut_Chegada")), 0.0f, 0.1f);
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Med_Estabulo/Estatua_Medieval"),
                                  Pos("/Medieval/Estatua_Medieval_Fim")),
                0.0f, 0.01f);
    EXPECT_GT(Vector3::Distance(statueStart, Pos("/Medieval/Estatua_Medieval_Fim")), 1.0f);
    EXPECT_EQ(game::AppPrefs::GetInt("_tutorialCompleto_", 0), 1);
    EXPECT_EQ(game::AppPrefs::GetInt("_worldNow_", -1), static_cast<int>(WORLD::Medieval));
    const auto events = CustomEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "tutorial_complete"), events.end());
    auto* start = Obj("/MainCanvas/SplashScreen")->GetComponent<game::UiWorldButton>();
    EXPECT_EQ(start->posWorld.get(), Obj("/Medieval/Med_Respawn"));
    EXPECT_TRUE(gm->targetPlayer->activeSelf());

    // The yard is walkable at once: the tutorial's walls left the grid with it.
    WaitForControl();
    const Vector3 goal{-2.0f, -3.0f, 0};
    h.TapWorld(goal);
    h.Advance(4.0f);
    EXPECT_NEAR(Vector3::Distance(Feet(), goal), 0.0f, 0.1f);
}

TEST_F(TutorialRooms, ARestartAfterTheTutorialStartsInTheBarnYardWithTheEndStateApplied) {
    game::AppPrefs::SetInt("_tutorialCompleto_", 1);
    game::AppPrefs::SetInt("_worldNow_", static_cast<int>(WORLD::Medieval));
    QuitAndStartAgain();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gm->worldNow, WORLD::Medieval);
    EXPECT_NEAR(Vector3::Distance(Feet(), Pos("/Medieval/Med_Respawn")), 0.0f, 0.05f);
    EXPECT_FALSE(Obj("/Medieval/Tutorial")->activeSelf());
    EXPECT_FALSE(tutorial->enabled());
    EXPECT_EQ(Obj("/Medieval/Tutorial/Tut_Entrada/Tutorial_Tut_Entrada"), nullptr)
        << "a switched-off tutorial loads no scenery";
    EXPECT_NEAR(Vector3::Distance(Pos("/Medieval/Med_Estabulo/Estatua_Medieval"),
                                  Pos("/Medieval/Estatua_Medieval_Fim")),
                0.0f, 0.01f);
    EXPECT_EQ(Obj("/MainCanvas/SplashScreen")->GetComponent<game::UiWorldButton>()->posWorld.get(),
              Obj("/Medieval/Med_Respawn"));
}

}  // namespace
}  // namespace guidancetest
