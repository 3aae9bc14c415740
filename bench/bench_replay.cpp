// Replay: a session on the shipped game (the helmet onto the armour stand, then Orvik walked
// back and forth for about a minute) is recorded once, then replayed on a fresh engine from the
// same store as fast as it goes. Reports the speed-up over playing it in real time.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "game/core/GameMaster.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector3;
using engine::testing::TestHarness;

// Binary mode keeps the bytes exact, as the text is later written back as the store. A file that
// can't be opened gives an empty string.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Owns the harness along with the recording, because store() points into the harness's temporary
// folder and the replay runs on that same harness.
struct RecordedSession {
    std::unique_ptr<TestHarness> h;
    std::string startStore;
    engine::ReplayScript script;
    fs::path store() const { return h->tempDir() / engine::PrefStore::kFileName; }
};

Vector3 posOf(TestHarness& h, const char* path) {
    return h.scene().Find(path, true)->transform().position();
}

// The order matters: the preference is saved, the store is copied, and only then does the engine
// restart and play begin.
RecordedSession Record() {
    RecordedSession s;
    s.h = std::make_unique<TestHarness>(TestHarness::Options::WithSavedPrefs());
    TestHarness& h = *s.h;
    h.prefs().SetInt("_tutorialCompleto_", 1);
    h.prefs().Save();
    // Taken before any play, so whatever the session itself saves can't leak into the start of a
    // replay.
    s.startStore = readAll(s.store());
    h.Restart();
    engine::Application::setScreenSize(1280, 720);
    h.LoadScene("scenes/game.json");
    const fs::path file = h.tempDir() / "bench.replay";
    {
        engine::ReplayScript header;
        header.store = "start.json";
        engine::InputRecorder rec(file, header);
        // Converts at the moment of the call, so each drag point uses the camera as it stands
        // then.
        auto screen = [&](Vector3 w) {
            return game::GameMaster::Instance()->cam->WorldToScreenPoint(w).xy();
        };
        h.Step(3);
        h.Advance(8.0f);
        h.Drag(screen(posOf(h, "/Medieval/Item_Elmo")),
               screen(posOf(h, "/Medieval/Cadeado_armadura")), 24);
        h.Advance(3.0f);
        // Sixteen taps with 3 seconds after each make 48 seconds; with the 8 and 3 seconds above,
        // that is 59 plus the drag.
        for (int i = 0; i < 16; ++i) {
            h.TapWorld(i % 2 ? Vector3{-2.0f, -3.0f, 0} : Vector3{1.5f, -2.5f, 0});
            h.Advance(3.0f);
        }
        // The recording is finished, and the recorder destroyed with its block, before the file is
        // loaded below.
        rec.Finish();
    }
    std::string error;
    auto script = engine::ReplayScript::Load(file, error);
    if (!script) engine::Log::Error("bench_replay: " + error);
    s.script = script ? *script : engine::ReplayScript{};
    return s;
}

void BM_ReplaySession(benchmark::State& state) {
    // Static, because the library may call this function more than once and the session should be
    // recorded only once.
    static RecordedSession session = Record();
    double game = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner block closes the stream, so the restored store is fully written before the
            // restart.
            std::ofstream out(session.store(), std::ios::binary | std::ios::trunc);
            out << session.startStore;
        }
        engine::ReplayPlayer::PrepareStart(session.script);
        session.h->Restart();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        engine::ReplayPlayer player(session.script);
        game += player.Run(session.h->engine());
        // Shutdown is inside both timings, so the speed-up includes its cost. The next pass brings
        // the engine back with Restart.
        session.h->engine().Shutdown();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frames"] = static_cast<double>(session.script.frames);
    // Frames times step length: 3,600 frames of 1/60 s would be 60 s.
    state.counters["game_s"] = static_cast<double>(session.script.frames) * session.script.step;
    // Total game time over total wall time for all passes: 300 s played in 2 s gives 150.
    state.counters["speedup"] = wall > 0.0 ? game / wall : 0.0;
}
BENCHMARK(BM_ReplaySession)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
