#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/audio/SoundController.h"
#include "game/characters/Alavanca_BossPirata.h"
#include "game/characters/BolaCanhaoTrigger.h"
#include "game/characters/BossPirata.h"
#include "game/characters/DesequilibraPlayerPirata.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/progression/UiWorldButton.h"
#include "game/puzzles/CadeadoClass.h"
#include "tests/support/DemoSceneTest.h"

namespace piratefight {
namespace {

using engine::Vector3;

// The pirate deck of the shipped game, played headless: Orvik pulls the levers himself.
class PirateDeck : public testsupport::DemoSceneTest {
  protected:
    void SetUp() override {
        DemoSceneTest::SetUp();
        if (HasFatalFailure()) return;
        SettleTheStart();
        ASSERT_NO_FATAL_FAILURE(Enter("Bt_Piratas", game::WORLD::Piratas));
        boss = Obj("/Piratas/Boss_Capitao")->GetComponent<game::BossPirata>();
        left = Obj("/Piratas/Alavanca_pirata_Esquerda")->GetComponent<game::Alavanca_BossPirata>();
        right = Obj("/Piratas/Alavanca_pirata_Direita")->GetComponent<game::Alavanca_BossPirata>();
        ASSERT_NE(boss, nullptr);
    }
    // Orvik steps up to a lever and pulls it.
    void Pull(game::Alavanca_BossPirata* lever) {
        const Vector3 at = lever->transform().position() + Vector3{0, 0.6f, 0};
        gm->targetPlayer->transform().setPosition(at);
        gm->playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(at, true);
        h.Step();  // the lever measures its distance to him
        lever->MoveStatue();
    }
    bool Holds(const char* statue) {
        return Obj(statue)->GetComponent<game::CadeadoClass>()->hasPlacedObject();
    }
    // Puts the statue of the shot's side into its lane: lanes 1 and 2 are the left statue's
    // track positions 0 and 1, lanes 4 and 3 the right one's.
    void Cover(int side) {
        game::Alavanca_BossPirata* lever = side <= 2 ? left : right;
        // `point` is the next position; the statue stands on the one before it, or still on its
        // starting place while it has never moved (the right one, before its first pull).
        const bool moved = lever == left || rightPulled;
        const int standsOn = lever->point == 0 ? 1 : 0;
        const int wanted = side == 1 || side == 4 ? 0 : 1;
        if ((!moved || standsOn != wanted) && !lever->doingAnimation) {
            Pull(lever);
            if (lever == right) rightPulled = true;
        }
    }

    game::BossPirata* boss = nullptr;
    game::Alavanca_BossPirata* left = nullptr;
    game::Alavanca_BossPirata* right = nullptr;
    bool rightPulled = false;
};

TEST_F(PirateDeck, ThePirateFightIsWonWithWarningMarksBeforeEveryShot) {
    engine::Random::InitState(20261225);
    EXPECT_FALSE(boss->gameObject().activeSelf());
    Pull(left);  // the statue slides onto its shield: the fight starts
    h.Advance(1.5f);
    EXPECT_TRUE(Holds("/Piratas/Estatua_Esquerda"));
    EXPECT_FALSE(Holds("/Piratas/Estatua_Direita"));
    game::SoundController* sound = gm->soundController.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sourceMusic->clip, sound->TrackFor(true)) << "the fight has its own tune";

    int shots = 0;
    int marksSeen = 0;
    int hits = 0;
    int landings = 0;
    std::vector<std::string> problems;
    bool ballWasOut = false;
    bool markWasUp = false;
    int lastHealth = -1;
    int sideMarked = 0;
    int lastSide = 0;
    bool arrived = false;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        h.Step();
        if (!boss->gameObject().activeSelf()) {
            if (arrived) break;  // gone after its death
            continue;
        }
        arrived = true;
        if (lastHealth < 0) lastHealth = boss->health;
        const bool markUp = boss->marcaTiro && boss->marcaTiro->activeSelf();
        const bool ballOut = boss->bolaCanhao && boss->bolaCanhao->activeSelf();
        if (markUp && !markWasUp) {
            ++marksSeen;
            // The side being prepared is still in ladoAtirar while the mark shows, and the mark
            // stands where that side's shot comes down.
            sideMarked = boss->ladoAtirar;
            const std::string spot = "/Piratas/Marca_" + std::to_string(sideMarked);
            if (Vector3::Distance(boss->marcaTiro->transform().position(), Pos(spot.c_str())) >
                0.01f)
                problems.push_back("the mark of side " + std::to_string(sideMarked) +
                                   " is elsewhere");
            if (boss->start && shots > 0 && sideMarked > 0) Cover(sideMarked);
        }
        if (ballOut && !ballWasOut) {
            ++shots;
            // After the opening shot the sides are drawn, never the same one twice in a row.
            if (shots > 2 && sideMarked == lastSide)
                problems.push_back("side " + std::to_string(sideMarked) + " twice in a row");
            lastSide = sideMarked;
            if (marksSeen < shots)
                problems.push_back("shot " + std::to_string(shots) + " had no mark");
        }
        if (!ballOut && ballWasOut) {
            if (boss->acertouTiro) ++landings;
        }
        if (boss->health < lastHealth) {
            ++hits;
            lastHealth = boss->health;
        }
        ballWasOut = ballOut;
        markWasUp = markUp;
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
    EXPECT_FALSE(boss->gameObject().activeSelf()) << "shots " << shots << ", hits " << hits;
    EXPECT_EQ(hits, 3);
    EXPECT_GE(landings, 1);  // the opening shot lands on the uncovered side
    EXPECT_EQ(boss->stateAtual, game::BossClass::StateBoss::Dead);
    EXPECT_TRUE(sound->musicToggleCurrentState) << "the music the vanishing silenced is back";
    EXPECT_EQ(sound->sourceMusic->clip, sound->TrackFor(false));
    engine::SceneObject* medallion = Obj("/Piratas/Medalhao_5.3boss");
    EXPECT_TRUE(medallion->activeSelf());
    h.Advance(3.0f);
    EXPECT_LT(Vector3::Distance(medallion->transform().position(), Pos("/Piratas/Pos_Medalhao")),
              0.3f);
}

TEST_F(PirateDeck, AStatueWithoutItsShieldLetsTheBallPassToLandOnDeck) {
    // The right statue stands in lane 4, but its shield lies elsewhere.
    Obj("/Piratas/Escudo_Direito")->transform().setPosition({30.5f, -3.8f, 0});
    Obj("/Piratas/Estatua_Direita")->transform().setPosition(Pos("/Piratas/Trilho_D_4"));
    h.Step(2);
    ASSERT_FALSE(Holds("/Piratas/Estatua_Direita"));
    auto* balance = boss->gameObject().GetComponent<game::DesequilibraPlayerPirata>();
    engine::SceneObject* lying = Obj("/Piratas/Alvo_4/Bola_Fundo_4");
    EXPECT_FALSE(lying->activeSelf());

    Pull(left);  // the opening shot goes to the side whose statue holds nothing: 4
    bool fired = false;
    for (int i = 0; i < 60 * 15 && !(fired && !boss->bolaCanhao); ++i) {
        h.Step();
        fired = fired || (boss->bolaCanhao && boss->bolaCanhao->activeSelf());
    }
    ASSERT_TRUE(fired);
    EXPECT_TRUE(boss->acertouTiro);  // it landed
    EXPECT_EQ(boss->health, 3);
    EXPECT_TRUE(lying->activeSelf());
    EXPECT_EQ(balance->qntHit, 1);
    EXPECT_FALSE(boss->marcaTiro);  // the mark went with the shot
}

TEST_F(PirateDeck, ALeverWorksOnlyFromCloseByAndNotWhileItsStatueMoves) {
    const Vector3 start = Pos("/Piratas/Estatua_Direita");
    Stand(right->transform().position() + Vector3{-3.0f, 0.6f, 0});
    right->MoveStatue();  // too far
    h.Advance(1.5f);
    EXPECT_EQ(Pos("/Piratas/Estatua_Direita").x, start.x);
    EXPECT_EQ(right->point, 0);

    Pull(right);
    h.Advance(0.3f);
    right->MoveStatue();  // still moving: ignored
    h.Advance(1.5f);
    EXPECT_NEAR(Pos("/Piratas/Estatua_Direita").x, Pos("/Piratas/Trilho_D_4").x, 0.01f);
    EXPECT_EQ(right->point, 1);
}

TEST_F(PirateDeck, OverlappingStaggersEachHandControlBackWhenTheirOwnTimeEnds) {
    boss->gameObject().SetActive(true);
    boss->start = true;
    auto* balance = boss->gameObject().GetComponent<game::DesequilibraPlayerPirata>();
    auto* follower = gm->playerOrvik->GetComponent<game::AILerp_Modify>();
    h.Step();
    auto* spot = Obj("/Piratas/Alvo_1")->GetComponent<game::BolaCanhaoTrigger>();
    spot->StartRoutine(balance->Cambalear(1.0f));
    h.Advance(0.5f);
    spot->StartRoutine(balance->Cambalear(2.0f));
    EXPECT_FALSE(follower->canMove);
    EXPECT_FALSE(gm->targetPlayer->activeSelf());
    h.Advance(0.6f);  // the first one's time is up: control comes back under the second
    EXPECT_TRUE(follower->canMove);
    EXPECT_TRUE(gm->targetPlayer->activeSelf());
    EXPECT_FALSE(balance->rollChance);
    h.Advance(1.5f);
    EXPECT_TRUE(follower->canMove);
    EXPECT_FALSE(balance->rollChance);
}

}  // namespace
}  // namespace piratefight
