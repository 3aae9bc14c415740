/*
 * Plays step scripts on a game harness and records the input as replays. Without `only`, the
 * folder's scripts first run in one session, which saves beside each script the store it began
 * with; then each script is recorded alone from that saved store, so the continuous pass has to
 * come first. Both kinds of session load their scripts, start the harness, open a recorder on the
 * filled header, run the steps and end through Close and Report.
 */
#include "tools/walkthrough/Author.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "engine/prefs/PrefStore.h"
#include "engine/replay/InputRecorder.h"
#include "engine/testing/TestHarness.h"
#include "tools/walkthrough/MilestoneLog.h"
#include "tools/walkthrough/SessionStart.h"
#include "tools/walkthrough/StepRunner.h"
#include "tools/walkthrough/StepScript.h"

namespace walkthrough {

namespace fs = std::filesystem;

namespace {

// An empty content path keeps the content root the harness options already have.
engine::testing::TestHarness::Options HarnessOptions(const fs::path& content) {
    auto o = engine::testing::TestHarness::Options::WithSavedPrefs();
    if (!content.empty()) o.contentRoot = content;
    return o;
}

// Only the last extension is replaced: `a/01-x.steps` with `.store.json` gives
// `a/01-x.store.json`.
fs::path Beside(const fs::path& steps, const char* suffix) {
    return steps.parent_path() / (steps.stem().string() + suffix);
}

bool WriteText(const fs::path& file, const std::string& text, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at the end is still
    // reported.
    out.close();
    if (!out) error = file.string() + ": cannot be written";
    return static_cast<bool>(out);
}

// The store as the game has it now (saved first, so the file is up to date).
std::string StoreNow(engine::testing::TestHarness& h) {
    h.prefs().Save();
    return SessionStart::ReadFile(SessionStart::StoreFile(h));
}

// Ends a recorded session: the end line, the engine's shutdown (its last save), the final store
// and the milestones beside the replay.
bool Close(engine::testing::TestHarness& h, engine::InputRecorder& rec, const MilestoneLog& log,
           const fs::path& replay, std::string& error) {
    // The recording is ended before the shutdown; if that fails, neither the final store nor the
    // milestones are written.
    if (!rec.Finish()) {
        error = rec.error();
        return false;
    }
    // The store file is read after this call, so the end store includes what the shutdown saves.
    h.engine().Shutdown();
    const std::string base = (replay.parent_path() / replay.stem()).string();
    return WriteText(base + ".end.json", SessionStart::ReadFile(SessionStart::StoreFile(h)),
                     error) &&
           log.Write(base + ".milestones", error);
}

void Report(const fs::path& replay, const engine::InputRecorder& rec,
            std::chrono::steady_clock::time_point start) {
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Game time counts 60 frames a second: 5400 frames print as 90.0 s, however long they took to
    // play.
    std::printf("%s: %lld frames (%.1f s of game time) in %.1f s\n", replay.string().c_str(),
                static_cast<long long>(rec.frames()), static_cast<double>(rec.frames()) / 60.0,
                wall);
    std::fflush(stdout);
}

}  // namespace

bool Author::Run(std::string& error) const {
    if (!only.empty()) {
        for (const auto& s : only) {
            // An explicit `store` serves every listed segment; otherwise the one saved beside the
            // script is used, and with neither the path stays empty and the segment starts a new
            // game.
            fs::path start = store;
            if (start.empty() && fs::exists(Beside(s, ".store.json")))
                start = Beside(s, ".store.json");
            if (!segment(s, start, error)) return false;
        }
        return true;
    }
    std::vector<fs::path> segments;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".steps") segments.push_back(e.path());
    // A folder that cannot be opened gives an empty loop and sets `ec`, so this test comes before
    // the one for no scripts.
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified, so the sorted paths decide the play order. The comparison is
    // by text: `10-b` comes before `2-a`, while `02-a` comes before `10-b`.
    std::sort(segments.begin(), segments.end());
    if (segments.empty()) {
        error = folder.string() + ": no .steps files";
        return false;
    }
    if (!continuous(segments, error)) return false;
    for (const auto& s : segments) {
        const fs::path start = Beside(s, ".store.json");
        if (!segment(s, fs::exists(start) ? start : fs::path{}, error)) return false;
    }
    return true;
}

bool Author::continuous(const std::vector<fs::path>& segments, std::string& error) const {
    // All scripts are loaded before the game starts, so a mistake in the last one shows before any
    // is played.
    std::vector<StepScript> scripts;
    for (const auto& s : segments) {
        auto script = StepScript::Load(s, error);
        if (!script) return false;
        scripts.push_back(std::move(*script));
    }
    const auto start = std::chrono::steady_clock::now();
    engine::testing::TestHarness h(HarnessOptions(contentRoot));
    engine::ReplayScript header;
    if (!SessionStart::Begin(h, header, {}, error)) return false;
    const fs::path replay = folder / "walkthrough.replay";
    engine::InputRecorder rec(replay, header);
    if (!rec.ok()) {
        error = rec.error();
        return false;
    }
    MilestoneLog log;
    // One runner, recorder and log serve all the scripts, so frame counts and milestones carry on
    // from one segment to the next.
    StepRunner runner(h, rec, log);
    runner.verbose = verbose;
    for (size_t i = 0; i < scripts.size(); ++i) {
        // The store a player has when this segment begins; a new game has none.
        const fs::path storeFile = Beside(segments[i], ".store.json");
        std::error_code ec;
        // The old copy goes even when no new one is written, as at frame 0; otherwise Run would
        // find the leftover and start the first segment on it.
        fs::remove(storeFile, ec);
        if (rec.frames() > 0) {
            if (!WriteText(storeFile, StoreNow(h), error)) return false;
        }
        std::printf("%s from frame %lld\n", segments[i].filename().string().c_str(),
                    static_cast<long long>(rec.frames()));
        if (!runner.Run(scripts[i], error)) return false;
    }
    if (!Close(h, rec, log, replay, error)) return false;
    Report(replay, rec, start);
    return true;
}

bool Author::segment(const fs::path& steps, const fs::path& store, std::string& error) const {
    auto script = StepScript::Load(steps, error);
    if (!script) return false;
    const auto start = std::chrono::steady_clock::now();
    engine::testing::TestHarness h(HarnessOptions(contentRoot));
    engine::ReplayScript header;
    // The start store is copied beside the script because the header names it by bare file name,
    // without a folder.
    const fs::path storeCopy = Beside(steps, ".store.json");
    if (!store.empty()) {
        std::error_code ec;
        // When the given store already is that copy, copying is skipped, since copy_file reports
        // an error for a file copied onto itself. The exists test comes first because there is
        // nothing to compare with before the first copy.
        if (!fs::exists(storeCopy) || !fs::equivalent(store, storeCopy, ec))
            fs::copy_file(store, storeCopy, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = store.string() + ": cannot be copied: " + ec.message();
            return false;
        }
        header.store = storeCopy.filename().string();
    }
    // The session starts from the copy, the same file the header names, so recording and replay
    // begin with the same store.
    if (!SessionStart::Begin(h, header, store.empty() ? fs::path{} : storeCopy, error))
        return false;
    const fs::path replay = Beside(steps, ".replay");
    engine::InputRecorder rec(replay, header);
    if (!rec.ok()) {
        error = rec.error();
        return false;
    }
    MilestoneLog log;
    StepRunner runner(h, rec, log);
    runner.verbose = verbose;
    if (!runner.Run(*script, error)) return false;
    if (!Close(h, rec, log, replay, error)) return false;
    Report(replay, rec, start);
    return true;
}

}  // namespace walkthrough
