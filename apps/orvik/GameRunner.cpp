#include "GameRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#ifdef ORVIK_HAVE_SDL
#include "engine/platform/sdl/GameWindow.h"
#include "engine/platform/sdl/Window.h"
#endif

namespace {

volatile std::sig_atomic_t g_stop = 0;
extern "C" void onStopSignal(int) { g_stop = 1; }

std::unique_ptr<engine::Engine> makeEngine(const CommandLine& cmd) {
    engine::Engine::Options o;
    o.contentRoot = cmd.contentRoot;
    auto dir = cmd.prefsDir;
    if (dir.empty()) {
        dir = engine::PrefStore::DefaultFolder();
        if (cmd.kiosk) dir /= CommandLine::kKioskPrefsFolder;
    }
    o.prefsFile = dir / engine::PrefStore::kFileName;
    o.randomSeed = cmd.seed;
    engine::Application::setScreenSize(cmd.width, cmd.height);
    auto e = std::make_unique<engine::Engine>(o);
    engine::LoadReport report;
    if (!e->LoadScene(cmd.scene, report)) {
        std::fprintf(stderr, "orvik: the scene could not be loaded:\n%s", report.text().c_str());
        return nullptr;
    }
    return e;
}

}  // namespace

int RunHeadless(const CommandLine& cmd, bool realTime) {
    auto e = makeEngine(cmd);
    if (!e) return 1;
    const float dt = 1.0f / 60.0f;
    // 0: no limit; Ctrl-C (or a quit from the game) ends the run.
    const long limit = cmd.seconds > 0.0f
                           ? std::max(1L, std::lround(static_cast<double>(cmd.seconds) * 60.0))
                           : 0L;
    g_stop = 0;
    auto oldInt = std::signal(SIGINT, onStopSignal);
    auto oldTerm = std::signal(SIGTERM, onStopSignal);
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(dt));
    auto next = std::chrono::steady_clock::now();
    long run = 0;
    while ((limit == 0 || run < limit) && !g_stop && !engine::Application::quitRequested()) {
        e->Step(dt);
        ++run;
        if (realTime) {
            next += frame;
            const auto now = std::chrono::steady_clock::now();
            if (now > next + 10 * frame) next = now;  // far behind (a stall): start afresh
            std::this_thread::sleep_until(next);
        }
    }
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    e->Shutdown();
    std::printf("ran %ld frames headless (%.2f s of game time)\n", run,
                static_cast<double>(run) * dt);
    return 0;
}

int RunScreenshot(const CommandLine& cmd) {
#ifdef ORVIK_HAVE_SDL
    auto e = makeEngine(cmd);
    if (!e) return 1;
    std::string error;
    if (!engine::sdl::TakeScreenshot(*e, cmd.screenshot, cmd.width, cmd.height, cmd.seconds,
                                     error)) {
        std::fprintf(stderr, "orvik: no screenshot: %s\n", error.c_str());
        return 1;
    }
    e->Shutdown();
    std::printf("wrote %s (%dx%d after %.2f s)\n", cmd.screenshot.c_str(), cmd.width, cmd.height,
                static_cast<double>(cmd.seconds));
    return 0;
#else
    (void)cmd;
    std::fprintf(stderr,
                 "orvik: screenshots need the window backend, which this build does not have\n");
    return 1;
#endif
}

int RunPlay(const CommandLine& cmd) {
    std::string why = "this build has no window";
#ifdef ORVIK_HAVE_SDL
    if (engine::sdl::Window::DisplayAvailable(&why)) {
        auto e = makeEngine(cmd);
        if (!e) return 1;
        engine::Application::setOpenLinks(true);
        engine::sdl::WindowOptions w;
        w.width = cmd.width;
        w.height = cmd.height;
        w.fullscreen = cmd.fullscreen;
        if (cmd.seconds > 0.0f) w.maxFrames = static_cast<int>(std::lround(cmd.seconds * 60.0));
        return engine::sdl::RunWindowed(*e, w);
    }
#endif
    if (cmd.seconds > 0.0f)
        std::printf("orvik: no display (%s); running the game headless for %g s\n", why.c_str(),
                    static_cast<double>(cmd.seconds));
    else
        std::printf("orvik: no display (%s); running the game headless until Ctrl-C\n",
                    why.c_str());
    std::fflush(stdout);
    return RunHeadless(cmd, true);
}
