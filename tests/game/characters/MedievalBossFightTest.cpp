#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "game/characters/BossMedieval.h"
#include "game/characters/BossMedievalTrigger.h"
#include "game/characters/LunessaAI.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/guidance/TutorialMedievalMao.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/PlayerController.h"
#include "game/puzzles/PassagemTrigger.h"
#include "tests/support/DemoSceneTest.h"

namespace bossfighttest {
namespace {

using engine::Vector3;
using State = game::BossClass::StateBoss;

// Where Orvik is sent once inside the great hall: past the fight's starting strip.
const Vector3 kInsideTheHall{64.4f, -0.5f, 0};

// The shipped game, Orvik standing at the great hall's arrival point with the gate open.
class MedievalBossFight : public testsupport::DemoSceneTest {
  protected:
    MedievalBossFight() = default;
    explicit MedievalBossFight(engine::testing::TestHarness::Options options)
        : DemoSceneTest(std::move(options)) {}

    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        EnterTheHall();
    }

    // Quits and starts the game again on the same saved game.
    void QuitAndStartAgain() {
        ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
        // The fresh scene has the armour stand's hint on again; as in SetUp, it is kept out of
        // the way (it would hold Orvik still once the start hands him control).
        if (auto* hint = h.scene().FindObjectOfType<game::TutorialMedievalMao>(true))
            hint->SetEnabled(false);
        EnterTheHall();
    }

    void EnterTheHall() {
        h.Step(3);
        WaitForTransition();
        h.Advance(1.0f);
        Stand(Pos("/Medieval/Chegada_Salao"));
        boss = Obj("/Medieval/Arena_Boss/Boss_Gigante")->GetComponent<game::BossMedieval>();
        lunessa = Obj("/Medieval/Lunessa_AI")->GetComponent<game::LunessaAI>();
        gate = Obj("/Medieval/Portao_Boss")->GetComponent<game::PassagemTrigger>();
        ASSERT_TRUE(boss && lunessa && gate);
    }

    engine::Animator* OrvikAnim() {
        return gm->playerOrvik->GetComponent<game::PlayerController>()->anim.get();
    }

    // Steps frames until `done` holds or `seconds` of game time have passed; says which.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        const int frames = static_cast<int>(seconds / h.dt());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            h.Step();
            // The tutorial text waits for a tap once it is typed out.
            if (gm->events->painelTutorial && gm->events->painelTutorial->activeInHierarchy() &&
                i % 30 == 0)
                gm->events->SkipTutorial();
        }
        return done();
    }

    void WalkIntoTheHall() {
        h.TapWorld(kInsideTheHall);
        ASSERT_TRUE(RunUntil([this] { return gm->events->bossMedieval; }, 8.0f))
            << "walking past the strip starts the fight";
    }

    game::BossMedieval* boss = nullptr;
    game::LunessaAI* lunessa = nullptr;
    game::PassagemTrigger* gate = nullptr;
};

TEST_F(MedievalBossFight, TheWholeFightCagesOrvikAndEndsWithLunessaPlayable) {
    EXPECT_FALSE(gate->close) << "the starter opens the gate when the hall first runs";
    gm->events->ChangeCharacter();
    h.Advance(2.0f);
    EXPECT_EQ(gm->activatedPlayer.get(), gm->playerOrvik.get()) << "no switch before the win";
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHall());

    ASSERT_TRUE(RunUntil([this] { return boss->gameObject().activeSelf(); }, 8.0f));
    EXPECT_TRUE(gate->close) << "the gate shut behind him";
    EXPECT_TRUE(OrvikAnim()->GetBool("grade")) << "caged";
    EXPECT_TRUE(gm->events->changeScene) << "input is blocked";
    EXPECT_EQ(boss->health, game::BossMedieval::kStartHealth);
    engine::SceneObject* backpack =
        Obj("/Medieval/Trigger_Boss")->GetComponent<game::BossMedievalTrigger>()->pnChaves.get();
    if (backpack) {
        EXPECT_FALSE(backpack->activeSelf()) << "the key panel is hidden in the fight";
    }

    // The giant walks to the cage and Lunessa comes in.
    ASSERT_TRUE(RunUntil([this] { return lunessa->gameObject().activeSelf(); }, 20.0f));
    EXPECT_EQ(boss->stateAtual, State::Atk);

    // Her first strike needs no vase; each of the next three does.
    int stuns = 0;
    int lastHealth = boss->health;
    bool wasStunned = false;
    const bool dead = RunUntil(
        [&] {
            const bool stunned = boss->stateAtual == State::Hit && lunessa->startDelay;
            if (stunned && !wasStunned) ++stuns;
            wasStunned = stunned;
            if (boss->health < lastHealth) {
                EXPECT_EQ(boss->health, lastHealth - 1) << "one point a strike";
                lastHealth = boss->health;
            }
            return boss->health <= 0;
        },
        240.0f);
    ASSERT_TRUE(dead) << "health " << boss->health << ", vases revealed " << boss->valueVasos;
    EXPECT_EQ(stuns, 3);
    EXPECT_EQ(boss->valueVasos, 3);

    // The giant walks off and switches itself off; she finishes the fight.
    ASSERT_TRUE(RunUntil([this] { return !boss->gameObject().activeSelf(); }, 30.0f));
    ASSERT_TRUE(RunUntil([this] { return !lunessa->gameObject().activeSelf(); }, 60.0f));
    EXPECT_EQ(game::AppPrefs::GetInt("_lunessa_", 0), 1);
    EXPECT_FALSE(gate->close) << "the gate is open again";
    EXPECT_FALSE(OrvikAnim()->GetBool("grade"));
    EXPECT_FALSE(gm->events->changeScene);
    EXPECT_FALSE(gm->events->bossMedieval);
    EXPECT_FALSE(Obj("/Medieval/Arena_Boss")->activeSelf());
    // The interface's switch buttons, where the scene has them.
    if (gm->changeCharacter) {
        EXPECT_TRUE(gm->changeCharacter->enabled());
    }
    if (gm->btOrvik && gm->btLunessa) {
        EXPECT_TRUE(gm->btOrvik->gameObject().activeSelf());
        EXPECT_TRUE(gm->btLunessa->gameObject().activeSelf());
    }
    EXPECT_TRUE(gm->targetPlayer->activeSelf());
    if (backpack) {
        EXPECT_TRUE(backpack->activeSelf());
    }

    // And the switch is allowed now, both ways.
    gm->events->ChangeCharacter();
    h.Advance(2.0f);
    EXPECT_EQ(gm->activatedPlayer.get(), gm->playerLunessa.get());
    gm->events->ChangeCharacter();
    h.Advance(2.0f);
    EXPECT_EQ(gm->activatedPlayer.get(), gm->playerOrvik.get());
}

TEST_F(MedievalBossFight, AVaseThatMeetsTheGiantBeforeItReachesTheCageDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHall());
    ASSERT_TRUE(RunUntil([this] { return boss->gameObject().activeSelf(); }, 8.0f));
    h.Step();
    ASSERT_EQ(boss->stateAtual, State::Start);
    engine::SceneObject* vase = Obj("/Medieval/Arena_Boss/Vaso_1");
    vase->SetActive(true);
    vase->transform().setPosition(boss->transform().position());
    h.Step(3);
    EXPECT_TRUE(vase->activeSelf());
    EXPECT_EQ(boss->stateAtual, State::Start);
}

// The same game with its preferences in a file, so that it can be quit and started again.
class MedievalBossReload : public MedievalBossFight {
  protected:
    MedievalBossReload()
        : MedievalBossFight(engine::testing::TestHarness::Options::WithSavedPrefs()) {}
};

TEST_F(MedievalBossReload, AReloadMidFightFindsTheGateOpenAndTheFightReady) {
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHall());
    ASSERT_TRUE(RunUntil([this] { return lunessa->gameObject().activeSelf(); }, 30.0f));
    ASSERT_TRUE(gate->close);

    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    EXPECT_EQ(game::AppPrefs::GetInt("_lunessa_", 0), 0);
    EXPECT_FALSE(gate->close) << "the fight's close was not saved";
    EXPECT_FALSE(boss->gameObject().activeSelf());
    EXPECT_FALSE(lunessa->gameObject().activeSelf());
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheHall());
    EXPECT_TRUE(RunUntil([this] { return boss->gameObject().activeSelf(); }, 8.0f))
        << "the fight starts again";
}

TEST_F(MedievalBossReload, AfterTheWinTheHallIsClearedAtOnce) {
    game::AppPrefs::SetInt("_lunessa_", 1);
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgain());
    EXPECT_FALSE(Obj("/Medieval/Trigger_Boss")->activeSelf());
    EXPECT_FALSE(Obj("/Medieval/Arena_Boss")->activeSelf());
    EXPECT_FALSE(Obj("/Medieval/Poeira_Salao")->activeSelf());
    EXPECT_FALSE(lunessa->gameObject().activeSelf());
    h.TapWorld(kInsideTheHall);
    h.Advance(4.0f);
    EXPECT_FALSE(gm->events->bossMedieval) << "no fight is offered again";
    if (gm->changeCharacter) {
        EXPECT_TRUE(gm->changeCharacter->enabled());
    }
    gm->events->ChangeCharacter();
    h.Advance(2.0f);
    EXPECT_EQ(gm->activatedPlayer.get(), gm->playerLunessa.get()) << "the switch is allowed";
}

}  // namespace
}  // namespace bossfighttest
