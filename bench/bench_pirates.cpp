// The pirate fight: the demo game travels to the pirate world, Orvik pulls the left lever and
// the fight starts. Every frame is timed from that pull to the captain's death (both statues
// in use, every cannonball of the pool flying or lying on deck), Orvik pulling the lever of
// each marked side as a player would. Reports p99 and the worst frame; the goals are p99 at
// most 1 ms and no frame over 4 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchUtil.h"
#include "bench/DemoGame.h"
#include "engine/base/Application.h"
#include "engine/base/Random.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/characters/Alavanca_BossPirata.h"
#include "game/characters/BossPirata.h"
#include "game/core/GameMaster.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"
#include "game/progression/UiWorldButton.h"

namespace {

using benchutil::Percentile;
using benchutil::ThreadMicros;

struct Deck {
    engine::testing::TestHarness& h;
    game::GameMaster& gm;
    game::Alavanca_BossPirata* left;
    game::Alavanca_BossPirata* right;
    bool rightPulled = false;

    void Pull(game::Alavanca_BossPirata* lever) {
        const engine::Vector3 at = lever->transform().position() + engine::Vector3{0, 0.6f, 0};
        gm.targetPlayer->transform().setPosition(at);
        gm.playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(at, true);
        h.Step();
        lever->MoveStatue();
    }
    // Side 1 and 2: the left statue's track positions 0 and 1; 4 and 3 the right one's.
    void Cover(int side) {
        game::Alavanca_BossPirata* lever = side <= 2 ? left : right;
        const bool moved = lever == left || rightPulled;
        const int standsOn = lever->point == 0 ? 1 : 0;
        const int wanted = side == 1 || side == 4 ? 0 : 1;
        if ((!moved || standsOn != wanted) && !lever->doingAnimation) {
            Pull(lever);
            if (lever == right) rightPulled = true;
        }
    }
};

void BM_PirateFight(benchmark::State& state) {
    std::vector<double> frames;
    double fights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::setScreenSize(1280, 720);
        engine::testing::TestHarness h(benchutil::DemoOptions());
        if (!benchutil::LoadDemoPastTheTutorial(h)) {
            state.SkipWithError("the demo game did not load");
            return;
        }
        game::GameMaster* gm = game::GameMaster::Instance();
        h.Step(3);
        h.Advance(4.0f);
        auto* entry = h.scene().Find("/MainCanvas/Pn_Livros/Bt_Piratas", true);
        auto* bossObj = h.scene().Find("/Piratas/Boss_Capitao", true);
        auto* l = h.scene().Find("/Piratas/Alavanca_pirata_Esquerda", true);
        auto* r = h.scene().Find("/Piratas/Alavanca_pirata_Direita", true);
        if (!gm || !entry || !bossObj || !l || !r) {
            state.SkipWithError("the demo game has no pirate deck");
            return;
        }
        entry->GetComponent<game::UiWorldButton>()->ChangeWorld();
        h.Advance(5.0f);
        engine::Random::InitState(20261225);
        auto* boss = bossObj->GetComponent<game::BossPirata>();
        Deck deck{h, *gm, l->GetComponent<game::Alavanca_BossPirata>(),
                  r->GetComponent<game::Alavanca_BossPirata>()};
        state.ResumeTiming();

        deck.Pull(deck.left);
        bool arrived = false;
        bool markWasUp = false;
        for (int i = 0; i < 60 * 180; ++i) {
            const double t0 = ThreadMicros();
            h.Step();
            frames.push_back(ThreadMicros() - t0);
            if (!bossObj->activeSelf()) {
                if (arrived) break;
                continue;
            }
            arrived = true;
            const bool markUp = boss->marcaTiro && boss->marcaTiro->activeSelf();
            if (markUp && !markWasUp && boss->start && boss->ladoAtirar > 0) {
                state.PauseTiming();
                deck.Cover(boss->ladoAtirar);
                state.ResumeTiming();
            }
            markWasUp = markUp;
        }
        if (bossObj->activeSelf() || boss->stateAtual != game::BossClass::StateBoss::Dead) {
            state.SkipWithError("the fight was not won");
            return;
        }
        ++fights;
    }
    benchutil::ReportFrames(state, frames, fights, "frames_per_fight");
    state.counters["goal_p99_under_1ms"] = Percentile(frames, 0.99) <= 1000.0 ? 1 : 0;
    state.counters["goal_max_under_4ms"] = Percentile(frames, 1.0) <= 4000.0 ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_PirateFight)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
