// The walkthrough: the recorded session from a new game through every segment, replayed
// headless on its fixed clock as fast as it goes. Reports the speed-up over playing it (game
// time / wall time) and the wall time of one whole replay.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "tools/walkthrough/ReplayCheck.h"

namespace {

void BM_WalkthroughReplay(benchmark::State& state) {
    const auto file = std::filesystem::path(ORVIK_CONTENT_DIR) / "walkthrough/walkthrough.replay";
    double game = 0.0, wall = 0.0;
    int64_t frames = 0;
    for (auto _ : state) {
        const auto run = walkthrough::ReplayCheck::Run(file, {}, false);
        if (!run.failures.empty()) {
            state.SkipWithError(run.failures.front().c_str());
            return;
        }
        game += run.gameSeconds;
        wall += run.wallSeconds;
        frames = run.frames;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["game_s"] = game / runs;
    state.counters["wall_s"] = wall / runs;
    state.counters["speedup"] = wall > 0.0 ? game / wall : 0.0;
}
BENCHMARK(BM_WalkthroughReplay)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
