// The medieval boss fight: the demo game (content/scenes/game.json) with Orvik at the great
// hall's arrival point. Every frame is timed (thread CPU time) from the tap that walks him past
// the fight's starting strip to the frame in which the giant has walked off and switched itself
// off: the cage, the giant's arrival, Lunessa's strikes, the chases round the pillars with
// their vase stuns and grid rescans, and the death. Reports the p99 and the longest frame; the
// goals are p99 at most 1 ms and no frame longer than 4 ms.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchUtil.h"
#include "bench/DemoGame.h"
#include "engine/base/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/characters/BossMedieval.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/AILerp_Modify.h"
#include "game/movement/CameraFade.h"

namespace {

using benchutil::Percentile;
using benchutil::ThreadMicros;

void BM_MedievalBossFight(benchmark::State& state) {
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
        engine::SceneObject* arrival = h.scene().Find("/Medieval/Chegada_Salao", true);
        engine::SceneObject* giant = h.scene().Find("/Medieval/Arena_Boss/Boss_Gigante", true);
        if (!gm || !gm->cam || !arrival || !giant) {
            state.SkipWithError("the demo game has no great hall fight");
            return;
        }
        engine::Camera* view = gm->cam.get();
        engine::testing::TestHarness::worldToScreen() = [view](engine::Vector3 w) {
            return view->WorldToScreenPoint(w).xy();
        };
        h.Step(3);
        for (int i = 0; i < 900 && (gm->cameraFade->isFading || gm->events->changeScene); ++i)
            h.Step();
        const engine::Vector3 at = arrival->transform().position();
        gm->targetPlayer->transform().setPosition(at);
        gm->playerOrvik->GetComponent<game::AILerp_Modify>()->Teleport(at, true);
        h.Advance(2.0f);
        state.ResumeTiming();

        h.TapWorld({64.4f, -0.5f, 0});
        bool started = false;
        bool over = false;
        for (int i = 0; i < 60 * 300 && !over; ++i) {
            const double t0 = ThreadMicros();
            h.Step();
            frames.push_back(ThreadMicros() - t0);
            started = started || giant->activeSelf();
            over = started && !giant->activeSelf();
            // The tutorial text at the end waits for a tap.
            if (i % 30 == 0) gm->events->SkipTutorial();
        }
        engine::testing::TestHarness::worldToScreen() = nullptr;
        if (!over) {
            state.SkipWithError("the fight did not end");
            return;
        }
        ++fights;
    }
    benchutil::ReportFrames(state, frames, fights, "frames_per_fight");
    state.counters["goal_p99_under_1ms"] = Percentile(frames, 0.99) <= 1000.0 ? 1 : 0;
    state.counters["goal_max_under_4ms"] = Percentile(frames, 1.0) <= 4000.0 ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_MedievalBossFight)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
