// From the start of the game to the first frame the player can act in, headless and offscreen,
// with the fixed clock of the tests (60 frames a second of game time, stepped as fast as the
// machine goes). Goal: at most 300 ms.
//
// - FirstStart: a first start with the logos and the intro skipped: the trip into the first
//   world.
// - ReturningPlayer: the tutorial done and a saved world (Jurassic): straight there.
//
// Where the time goes: "engine_ms" (engine and store), "load_ms" (reading and building the
// scene), "first_frame_ms" (the game master's set-up, the saved game, the grid scan) and
// "frames_ms" (every later frame until the fade-in has handed control over; "frames" of them).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/base/Application.h"
#include "engine/testing/TestHarness.h"
#include "game/core/AppPrefs.h"
#include "game/core/GameMaster.h"
#include "game/director/Events.h"
#include "game/movement/CameraFade.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

bool Actionable(const game::GameMaster& gm) {
    return gm.status == game::gameStatus::Resume && gm.cameraFade && !gm.cameraFade->isFading &&
           !gm.cameraFade->changeWorld && !gm.events->changeScene;
}

void RunStart(benchmark::State& state, bool returning) {
    double engine = 0, load = 0, first = 0, rest = 0, frames = 0, runs = 0;
    for (auto _ : state) {
        engine::Application::setScreenSize(1280, 720);
        const auto t0 = Clock::now();
        engine::testing::TestHarness::Options options;
        options.skipIntro = true;
        auto h = std::make_unique<engine::testing::TestHarness>(options);
        const auto t1 = Clock::now();
        if (!h->LoadScene("scenes/game.json")) {
            state.SkipWithError("the game did not load");
            return;
        }
        if (returning) {
            game::AppPrefs::SetInt("_tutorialCompleto_", 1);
            game::AppPrefs::SetInt("_worldNow_", static_cast<int>(game::WORLD::Dinossauro));
        }
        const auto t2 = Clock::now();
        h->Step();
        const auto t3 = Clock::now();
        game::GameMaster* gm = game::GameMaster::Instance();
        int n = 0;
        while (gm && !Actionable(*gm) && n < 60 * 20) {
            h->Step();
            ++n;
        }
        const auto t4 = Clock::now();
        if (!gm || !Actionable(*gm)) {
            state.SkipWithError("the game never handed control over");
            return;
        }
        state.SetIterationTime(Ms(t0, t4) / 1000.0);
        engine += Ms(t0, t1);
        load += Ms(t1, t2);
        first += Ms(t2, t3);
        rest += Ms(t3, t4);
        frames += n;
        ++runs;
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
    if (runs > 0) {
        state.counters["engine_ms"] = engine / runs;
        state.counters["load_ms"] = load / runs;
        state.counters["first_frame_ms"] = first / runs;
        state.counters["frames_ms"] = rest / runs;
        state.counters["frames"] = frames / runs;
    }
}

void BM_FirstStart(benchmark::State& state) { RunStart(state, false); }
void BM_ReturningPlayer(benchmark::State& state) { RunStart(state, true); }

BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ReturningPlayer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
