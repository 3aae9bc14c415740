#include "GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/app/Log.h"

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
    const long frames = static_cast<long>(cmd.seconds / dt + 0.5f);
    long run = 0;
    while ((cmd.seconds <= 0.0f ? true : run < frames) && !engine::Application::quitRequested()) {
        e->Step(dt);
        ++run;
        if (cmd.seconds <= 0.0f && run >= 60L * 60L * 60L) break;  // an hour is plenty without a window
    }
    e->Shutdown();
    std::printf("ran %ld frames headless (%.2f s of game time)\n", run, static_cast<double>(run) * dt);
    return 0;
}

int RunScreenshot(const CommandLine&) {
    std::fprintf(stderr, "orvik: screenshots need the window backend, which this build does not have\n");
    return 1;
}

int RunPlay(const CommandLine& cmd) {
    std::printf("orvik: this build has no window yet; running the game scene headless instead\n");
    CommandLine headless = cmd;
    if (headless.seconds <= 0.0f) headless.seconds = 10.0f;
    return RunHeadless(headless);
}
