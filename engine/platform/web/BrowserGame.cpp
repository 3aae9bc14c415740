#include "engine/platform/web/BrowserGame.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/platform/sdl/WindowedGame.h"
#include "engine/platform/web/BrowserStorage.h"

extern "C" void orvik_mark_first_frame();  // web/orvik_library.js

namespace engine::web {

namespace {

constexpr double kStep = sdl::WindowedGame::kStep;
// At most this many fixed steps per callback: a slow device plays slower rather than freezing.
constexpr int kMaxStepsPerCallback = 3;

struct BrowserRun {
    BrowserGame::MakeEngine makeEngine;
    sdl::WindowOptions options;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<sdl::WindowedGame> game;
    double last = 0.0;    // the page's clock at the last callback, in seconds
    double behind = 0.0;  // game time owed
    uint64_t writes = 0;  // store writes already copied out
    bool firstFrame = true;
};

void stop(BrowserRun& run) {
    emscripten_cancel_main_loop();
    if (run.game) run.game->Close();
    if (run.engine && run.engine->prefs().writes() != run.writes) BrowserStorage::Flush();
    run.game.reset();
    run.engine.reset();
}

bool begin(BrowserRun& run) {
    run.engine = run.makeEngine();
    if (!run.engine) return false;
    run.game = std::make_unique<sdl::WindowedGame>(*run.engine, run.options);
    std::string error;
    if (!run.game->Open(error)) {
        Log::Error("browser: " + error);
        return false;
    }
    run.writes = run.engine->prefs().writes();
    run.last = emscripten_get_now() / 1000.0;
    run.behind = kStep;
    return true;
}

void onFrame(void* arg) {
    auto& run = *static_cast<BrowserRun*>(arg);
    if (!BrowserStorage::loaded()) return;
    if (!run.game && !begin(run)) {
        stop(run);
        return;
    }
    const double now = emscripten_get_now() / 1000.0;
    run.behind += now - run.last;
    run.last = now;
    // A display faster than 60 Hz calls more often than the game steps.
    if (run.behind < 0.9 * kStep) return;
    sdl::WindowedGame::Frame frame = sdl::WindowedGame::Frame::Stepped;
    for (int steps = 0; steps < kMaxStepsPerCallback && run.behind >= 0.9 * kStep; ++steps) {
        frame = run.game->StepFrame();
        run.behind -= kStep;
        if (frame != sdl::WindowedGame::Frame::Stepped) break;
    }
    // Far behind (a hidden tab, a stall) or in the background: start afresh.
    if (run.behind > kStep * kMaxStepsPerCallback || frame == sdl::WindowedGame::Frame::Idle)
        run.behind = 0.0;
    if (frame == sdl::WindowedGame::Frame::Over) {
        stop(run);
        return;
    }
    if (run.engine->prefs().writes() != run.writes) {
        run.writes = run.engine->prefs().writes();
        BrowserStorage::Flush();
    }
    if (run.firstFrame && frame == sdl::WindowedGame::Frame::Stepped) {
        run.firstFrame = false;
        // The page (and its test) learns when the player could first act.
        orvik_mark_first_frame();
    }
}

}  // namespace

void BrowserGame::Start(const std::filesystem::path& storeFolder, MakeEngine makeEngine,
                        sdl::WindowOptions options) {
    // Lives as long as the page.
    static BrowserRun run;
    run.makeEngine = std::move(makeEngine);
    run.options = std::move(options);
    BrowserStorage::Mount(storeFolder);
    emscripten_set_main_loop_arg(onFrame, &run, 0, 0);
}

}  // namespace engine::web
