// World change: the demo game (content/scenes/game.json) waits in the hub, and its medieval
// world button is pressed. Every frame is timed from the press (the fade-out's start) to the
// first frame after the fade-in in which the player can act again, through the fade-out, the
// swap of the world roots, the grid rescan, the placing of the character and the fade-in with
// its landing. Reports the longest frame; the goal is no frame longer than 8 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/base/Application.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"
#include "game/progression/UiWorldButton.h"
#include "game/ui/SplashScreenScript.h"

namespace {

using benchutil::Percentile;

using Clock = std::chrono::steady_clock;

bool Interactive(const game::GameMaster& gm) {
    return !gm.cameraFade->isFading && !gm.events->changeScene &&
           gm.status == game::gameStatus::Resume;
}

void BM_WorldChange(benchmark::State& state) {
    std::vector<double> frames;
    double changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::setScreenSize(1280, 720);
        engine::testing::TestHarness h;
        if (!h.LoadScene("scenes/game.json")) {
            state.SkipWithError("the demo game did not load");
            return;
        }
        // Stay in the hub: the start's own world change is what is measured, pressed by hand.
        auto* start = h.scene().FindObjectOfType<game::SplashScreenScript>();
        game::GameMaster* gm = game::GameMaster::Instance();
        if (!start || !gm || !gm->cameraFade || !gm->events || !start->medievalWorld) {
            state.SkipWithError("the demo game has no start button, fade or director");
            return;
        }
        start->SetEnabled(false);
        h.Step();
        gm->resume();
        h.Advance(3.5f);  // the scene's own fade-in is over
        engine::SceneObject* button = start->medievalWorld.get();
        state.ResumeTiming();

        auto t0 = Clock::now();
        gm->cameraFade->ChangeWorld(button);
        h.Step();
        auto t1 = Clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        for (int i = 0; i < 60 * 12 && !Interactive(*gm); ++i) {
            t0 = Clock::now();
            h.Step();
            t1 = Clock::now();
            frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        if (!Interactive(*gm) || gm->worldNow != game::WORLD::Medieval) {
            state.SkipWithError("the world change did not finish");
            return;
        }
        ++changes;
    }
    benchutil::ReportFrames(state, frames, changes, "frames_per_change");
    state.counters["goal_max_under_8ms"] = Percentile(frames, 1.0) <= 8000.0 ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_WorldChange)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
