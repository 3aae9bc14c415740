/*
 * Carries out the modes that run the game: headless, screenshot, windowed and replay. The first
 * three build their engine through makeEngine from the command line, while a replay takes scene
 * and seed from the recording and keeps its store in a folder of its own. When inputs are
 * recorded, startRecording has to come before makeEngine, so that the store is copied before the
 * game can change it, and finishRecording follows the last frame. RunPlay hands over to
 * RunHeadless when there is no display.
 */
#include "GameRunner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "RoomView.h"
#include "engine/app/Engine.h"
#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/replay/InputRecorder.h"
#include "engine/replay/ReplayPlayer.h"
#ifdef ORVIK_HAVE_SDL
#include "engine/platform/sdl/GameWindow.h"
#include "engine/platform/sdl/Window.h"
#endif
#ifdef ORVIK_WEB
#include "engine/platform/web/BrowserGame.h"
#endif

namespace {

// Written by the signal handler and polled by the loop in RunHeadless. This type is used because a
// handler may write it without a data race with the code it interrupts.
volatile std::sig_atomic_t g_stop = 0;
extern "C" void onStopSignal(int) { g_stop = 1; }

namespace fs = std::filesystem;

// The kiosk keeps its own store unless --prefs names one, so a visitor never touches a family's.
fs::path prefsFileOf(const CommandLine& cmd) {
    auto dir = cmd.prefsDir;
    if (dir.empty()) {
        dir = engine::PrefStore::DefaultFolder();
        if (cmd.kiosk) dir /= CommandLine::kKioskPrefsFolder;
    }
    return dir / engine::PrefStore::kFileName;
}

// Starts recording when asked: the store the game starts from is copied beside the recording
// so the replay starts from it too. Null when not recording; false `ok` when it cannot record.
std::unique_ptr<engine::InputRecorder> startRecording(const CommandLine& cmd, bool& ok) {
    ok = true;
    if (cmd.record.empty()) return nullptr;
    engine::ReplayScript header;
    header.scene = cmd.scene.string();
    header.width = cmd.width;
    header.height = cmd.height;
    header.seed = cmd.seed;
    header.language = engine::Application::systemLanguage();
    std::error_code ec;
    const fs::path store = prefsFileOf(cmd);
    // A missing store is not an error: the header then names none, and prepareReplayFolder lets
    // the replay start without one.
    if (fs::is_regular_file(store, ec)) {
        fs::path copy = cmd.record;
        // += extends the file name itself, where /= would add a folder level: "run.rec" becomes
        // "run.rec.store.json".
        copy += ".store.json";
        fs::copy_file(store, copy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "orvik: the starting store could not be copied to %s: %s\n",
                         copy.c_str(), ec.message().c_str());
            ok = false;
            return nullptr;
        }
        // Only the file name is kept. The replay looks for it in the recording's own folder, so
        // the two files can be moved together.
        header.store = copy.filename().string();
    }
    auto rec = std::make_unique<engine::InputRecorder>(cmd.record, std::move(header));
    if (!rec->ok()) {
        std::fprintf(stderr, "orvik: %s\n", rec->error().c_str());
        ok = false;
        return nullptr;
    }
    return rec;
}

// A null recorder means that no recording was asked for and counts as success, so callers can pass
// what they have without a test. The caller keeps ownership.
bool finishRecording(engine::InputRecorder* rec, const fs::path& file) {
    if (!rec) return true;
    if (!rec->Finish()) {
        std::fprintf(stderr, "orvik: %s\n", rec->error().c_str());
        return false;
    }
    std::printf("recorded %lld frames in %s\n", static_cast<long long>(rec->frames()),
                file.c_str());
    return true;
}

std::unique_ptr<engine::Engine> makeEngine(const CommandLine& cmd) {
    engine::Engine::Options o;
    o.contentRoot = cmd.contentRoot;
    o.prefsFile = prefsFileOf(cmd);
    o.randomSeed = cmd.seed;
    // Set ahead of the engine, so that code running while the scene loads already finds the wanted
    // size.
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
    bool recording = true;
    auto rec = startRecording(cmd, recording);
    if (!recording) return 1;
    auto e = makeEngine(cmd);
    if (!e) return 1;
    // The run is counted in whole frames of this length, and at least one: 2.5 s gives 150 frames,
    // while 0.001 s would round to 0 and is raised to 1. Without that minimum a very short run
    // would get the limit 0, which means endless.
    const float dt = 1.0f / 60.0f;
    // 0: no limit; Ctrl-C (or a quit from the game) ends the run.
    const long limit = cmd.seconds > 0.0f
                           ? std::max(1L, std::lround(static_cast<double>(cmd.seconds) * 60.0))
                           : 0L;
    // Cleared before the handlers are installed: a stop left from earlier cannot end this run, and
    // a signal that comes once they are in place is not wiped out.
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
            // The due time moves on by a fixed step and not from the current time, so a slow frame
            // is made up by shorter sleeps after it. More than ten frames behind, about 167 ms,
            // the lost time is dropped; otherwise the game would rush through all the frames it
            // missed.
            next += frame;
            const auto now = std::chrono::steady_clock::now();
            if (now > next + 10 * frame) next = now;  // far behind (a stall): start afresh
            std::this_thread::sleep_until(next);
        }
    }
    // The earlier handlers come back before the shutdown, so a Ctrl-C during it acts as it did
    // before the run.
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    e->Shutdown();
    std::printf("ran %ld frames headless (%.2f s of game time)\n", run,
                static_cast<double>(run) * dt);
    // A recording that could not be finished makes the run fail, even though the game itself ran
    // to its end.
    return finishRecording(rec.get(), cmd.record) ? 0 : 1;
}

int RunScreenshot(const CommandLine& cmd) {
#ifdef ORVIK_HAVE_SDL
    // Has to precede makeEngine, so that the setting already holds when the scene is loaded.
    if (!cmd.room.empty()) engine::Application::setSkipIntro(true);
    auto e = makeEngine(cmd);
    if (!e) return 1;
    std::string error;
    // The room is set up before the screenshot's own time starts: the seconds that ShowRoom runs
    // come on top of `cmd.seconds`.
    if (!cmd.room.empty() && !ShowRoom(*e, cmd.room, error)) {
        std::fprintf(stderr, "orvik: no screenshot of %s: %s\n", cmd.room.c_str(), error.c_str());
        return 1;
    }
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
#ifdef ORVIK_WEB
    // The page drives the frames; links stay closed, as the game uses no network there.
    engine::sdl::WindowOptions browser;
    browser.width = cmd.width;
    browser.height = cmd.height;
    if (cmd.seconds > 0.0f) browser.maxFrames = static_cast<int>(std::lround(cmd.seconds * 60.0));
    // The lambda holds its own copy of `cmd`, so it does not depend on the caller's object still
    // existing when the engine is made.
    engine::web::BrowserGame::Start(
        prefsFileOf(cmd).parent_path(), [cmd] { return makeEngine(cmd); }, browser);
    return 0;
#endif
    // This reason stands when no window backend is built in; otherwise DisplayAvailable is given
    // the string for its own reason.
    std::string why = "this build has no window";
#ifdef ORVIK_HAVE_SDL
    if (engine::sdl::Window::DisplayAvailable(&why)) {
        bool recording = true;
        auto rec = startRecording(cmd, recording);
        if (!recording) return 1;
        auto e = makeEngine(cmd);
        if (!e) return 1;
        // Only a windowed game turns this on; headless runs, screenshots and replays leave the
        // setting alone.
        engine::Application::setOpenLinks(true);
        engine::sdl::WindowOptions w;
        w.width = cmd.width;
        w.height = cmd.height;
        w.fullscreen = cmd.fullscreen;
        if (cmd.seconds > 0.0f) w.maxFrames = static_cast<int>(std::lround(cmd.seconds * 60.0));
        const int code = engine::sdl::RunWindowed(*e, w);
        // The window's own exit code counts only if the recording was finished as well.
        return finishRecording(rec.get(), cmd.record) ? code : 1;
    }
#endif
    if (cmd.seconds > 0.0f)
        std::printf("orvik: no display (%s); running the game headless for %g s\n", why.c_str(),
                    static_cast<double>(cmd.seconds));
    else
        std::printf("orvik: no display (%s); running the game headless until Ctrl-C\n",
                    why.c_str());
    // The headless run may last for hours, and a redirected stdout is buffered, so without the
    // flush the note could appear only at the end.
    std::fflush(stdout);
    // No recorder has been made on this path, so RunHeadless starts its own. It keeps real time
    // even when --seconds was given, unlike --headless with --seconds.
    return RunHeadless(cmd, true);
}

namespace {

// The folder the replay writes its store in: the one asked for, else a private one removed at
// the end. A folder that already holds a store is refused, so no saved game is written over.
struct ReplayFolder {
    fs::path dir;
    bool temporary = false;
    // Runs on every return from RunReplay once the folder object exists, failures included. The
    // error code overload keeps remove_all from throwing file system errors out of a destructor.
    ~ReplayFolder() {
        std::error_code ec;
        if (temporary) fs::remove_all(dir, ec);
    }
};

bool prepareReplayFolder(const CommandLine& cmd, const engine::ReplayScript& script,
                         ReplayFolder& folder) {
    std::error_code ec;
    if (cmd.prefsDir.empty()) {
        // The process id keeps replays that run at the same time apart. Ids are used again, so a
        // folder left under the same name is removed first.
        folder.dir = fs::temp_directory_path(ec) /
                     ("orvik-replay-" + std::to_string(static_cast<long long>(getpid())));
        folder.temporary = true;
        fs::remove_all(folder.dir, ec);
    } else {
        folder.dir = cmd.prefsDir;
        if (fs::exists(folder.dir / engine::PrefStore::kFileName, ec)) {
            std::fprintf(stderr,
                         "orvik: %s already holds a store; a replay writes its store only into a "
                         "folder without one\n",
                         folder.dir.c_str());
            return false;
        }
    }
    // A folder that exists already is not an error here, so one named with --prefs may be there or
    // not.
    fs::create_directories(folder.dir, ec);
    if (ec) {
        std::fprintf(stderr, "orvik: %s: cannot be made: %s\n", folder.dir.c_str(),
                     ec.message().c_str());
        return false;
    }
    if (script.store.empty()) return true;
    const fs::path from = cmd.replay.parent_path() / script.store;
    // Copied without an overwrite option, so a store that has appeared since the check above makes
    // the copy fail and is not replaced.
    fs::copy_file(from, folder.dir / engine::PrefStore::kFileName, ec);
    if (ec) {
        std::fprintf(stderr, "orvik: %s: the starting store %s cannot be read: %s\n",
                     cmd.replay.c_str(), from.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int RunReplay(const CommandLine& cmd) {
    std::string error;
    auto script = engine::ReplayScript::Load(cmd.replay, error);
    if (!script) {
        std::fprintf(stderr, "orvik: %s\n", error.c_str());
        return 1;
    }
    // Declared before the engine and so destroyed after it: a temporary folder is removed only
    // when the engine that uses it is gone.
    ReplayFolder folder;
    if (!prepareReplayFolder(cmd, *script, folder)) return 1;
    // Called before the engine is made. Seed and scene then come from the script, so --seed and
    // --scene have no effect on a replay; the content folder still comes from the command line.
    engine::ReplayPlayer::PrepareStart(*script);
    engine::Engine::Options o;
    o.contentRoot = cmd.contentRoot;
    o.prefsFile = folder.dir / engine::PrefStore::kFileName;
    o.randomSeed = script->seed;
    auto e = std::make_unique<engine::Engine>(o);
    engine::LoadReport report;
    if (!e->LoadScene(script->scene, report)) {
        std::fprintf(stderr, "orvik: %s: the scene %s could not be loaded:\n%s", cmd.replay.c_str(),
                     script->scene.c_str(), report.text().c_str());
        return 1;
    }
    engine::ReplayPlayer player(*script);
    // The clock starts after loading, so the speed covers the playing and the shutdown only. 120 s
    // of game in 0.5 s prints as 240x.
    const auto start = std::chrono::steady_clock::now();
    const double game = player.Run(*e);
    e->Shutdown();
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("replayed %lld frames (%.2f s of game time) in %.3f s: %.0fx real time\n",
                static_cast<long long>(player.frame()), game, wall, wall > 0.0 ? game / wall : 0.0);
    if (!cmd.prefsDir.empty())
        std::printf("final store: %s\n", (folder.dir / engine::PrefStore::kFileName).c_str());
    return 0;
}
