#include "GameRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#ifdef ORVIK_HAVE_SDL
#include "engine/platform/sdl/GameWindow.h"
#include "engine/platform/sdl/Window.h"
#endif

namespace {

std::unique_ptr<engine::Engine> makeEngine(const CommandLine& cmd) {
    engine::Engine::Options o;
    o.contentRoot = cmd.contentRoot;
    auto dir = cmd.prefsDir.empty() ? engine::PrefStore::DefaultFolder() : cmd.prefsDir;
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

int RunHeadless(const CommandLine& cmd) {
    auto e = makeEngine(cmd);
    if (!e) return 1;
    const float dt = 1.0f / 60.0f;
    const long frames = std::lround(cmd.seconds / dt);
    const long limit =
        cmd.seconds > 0.0f ? frames : 60L * 60L * 60L;  // an hour is plenty without a window
    long run = 0;
    while (run < limit && !engine::Application::quitRequested()) {
        e->Step(dt);
        ++run;
    }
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
#ifdef ORVIK_HAVE_SDL
    if (engine::sdl::Window::DisplayAvailable()) {
        auto e = makeEngine(cmd);
        if (!e) return 1;
        engine::Application::setOpenLinks(true);
        engine::sdl::WindowOptions w;
        w.width = cmd.width;
        w.height = cmd.height;
        w.fullscreen = cmd.fullscreen;
        if (cmd.seconds > 0.0f) w.maxFrames = static_cast<int>(std::lround(cmd.seconds * 60.0f));
        return engine::sdl::RunWindowed(*e, w);
    }
    std::printf("orvik: no display found; running the game headless instead (see --help)\n");
#else
    std::printf("orvik: this build has no window; running the game headless instead\n");
#endif
    CommandLine headless = cmd;
    if (headless.seconds <= 0.0f) headless.seconds = 10.0f;
    return RunHeadless(headless);
}
