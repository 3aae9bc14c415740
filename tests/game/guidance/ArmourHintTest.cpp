#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/analytics/Analytics.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialMedievalMao.h"
#include "game/movement/TargetMover_Touch.h"
#include "game/puzzles/CadeadoClass.h"
#include "tests/support/DemoSceneTest.h"

namespace guidancetest {
namespace {

using engine::Vector3;

// The barn yard past the tutorial rooms, with the armour stand's hand hint, and a saved game
// that outlives a restart.
class ArmourHint : public testsupport::DemoSceneTest {
  protected:
    ArmourHint() : DemoSceneTest(engine::testing::TestHarness::Options::WithSavedPrefs()) {
        withArmourHint = true;
    }

    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        Bind();
    }
    void Bind() {
        hint = Obj("/Medieval/Mao_Armadura")->GetComponent<game::TutorialMedievalMao>();
        hand = Obj("/Medieval/Mao_Armadura/Mao");
        ASSERT_NE(hint, nullptr);
    }
    void StartGame() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
    }
    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        Bind();
        StartGame();
    }
    bool TapToWalk() const {
        return gm->targetPlayer->GetComponent<game::TargetMover_Touch>()->onlyOnDoubleClick;
    }
    float HandAlpha() const { return hand->GetComponent<engine::SpriteRenderer>()->color.a; }
    int CustomEvents(const std::string& name) const {
        int n = 0;
        for (const auto& line : engine::Analytics::outbox().lines()) {
            const auto j = nlohmann::json::parse(line);
            if (j.value("kind", "") == "custom_event" && j.value("name", "") == name) ++n;
        }
        return n;
    }

    // Watches the hint for a while: the most wiggles counted in one cycle, whether the hand
    // showed, and whether Orvik was ever free to walk.
    struct Watch {
        int mostWiggles = 0;
        bool handShown = false;
        bool walkFree = false;
    };
    Watch WatchFor(float seconds) {
        Watch w;
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            h.Step();
            w.mostWiggles = std::max(w.mostWiggles, hint->repeat);
            w.handShown = w.handShown || (hand->activeSelf() && HandAlpha() > 0.9f);
            w.walkFree = w.walkFree || TapToWalk();
        }
        return w;
    }
    // The helmet on the armour stand; the hint fades away.
    void PlaceHelmet() {
        Drag(Pos("/Medieval/Item_Elmo"), Pos("/Medieval/Cadeado_armadura"));
        h.Advance(3.0f);
        ASSERT_TRUE(Obj("/Medieval/Cadeado_armadura")
                        ->GetComponent<game::CadeadoClass>()
                        ->hasPlacedObject());
    }
    void ExpectHintGone() {
        EXPECT_FALSE(hand->activeSelf());
        EXPECT_FALSE(hint->enabled());
        EXPECT_FALSE(gm->events->tutorialStart);
        EXPECT_TRUE(TapToWalk()) << "movement is free again";
        const Vector3 goal{-2.0f, -3.0f, 0};
        h.TapWorld(goal);
        h.Advance(4.0f);
        EXPECT_NEAR(Vector3::Distance(gm->playerOrvik->transform().position(), goal), 0.0f, 0.1f);
    }

    game::TutorialMedievalMao* hint = nullptr;
    engine::SceneObject* hand = nullptr;
};

TEST_F(ArmourHint, PointsAtTheHelmetAndTheStandAtMostThreeTimesPerCycleUntilTheStandHoldsIt) {
    StartGame();
    EXPECT_TRUE(gm->events->tutorialStart);
    EXPECT_EQ(CustomEvents("tutorial_begin"), 1);
    const Watch w = WatchFor(40.0f);
    EXPECT_TRUE(w.handShown);
    EXPECT_EQ(w.mostWiggles, hint->maxRepeat) << "three wiggles at the stand, never more";
    EXPECT_FALSE(w.walkFree) << "Orvik stays still while the hint runs";
    PlaceHelmet();
    if (HasFatalFailure()) return;
    ExpectHintGone();
}

// The text before the hint shows once per saved game: a later session with the armour unsolved
// must not wait for it (and keep Orvik still) for ever.
TEST_F(ArmourHint, ALaterStartWithTheArmourUnsolvedRunsTheHintAgainAndLetsGo) {
    StartGame();
    h.Advance(2.0f);
    game::AppPrefs::SetInt("txt_game_tutorial_1", 1);
    QuitAndStartAgain();
    if (HasFatalFailure()) return;
    const Watch w = WatchFor(20.0f);
    EXPECT_TRUE(hint->actve);
    EXPECT_TRUE(w.handShown);
    PlaceHelmet();
    if (HasFatalFailure()) return;
    ExpectHintGone();
}

}  // namespace
}  // namespace guidancetest
