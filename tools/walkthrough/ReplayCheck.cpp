/*
 * Plays a recorded replay from its start store and collects every mismatch as a line of text. The
 * script, the milestones and the session must load, or the run ends early with that one failure;
 * after that, failures pile up while the replay goes on to its end. Milestones are judged between
 * frames, and the final store is compared once the engine has shut down.
 */
#include "tools/walkthrough/ReplayCheck.h"

#include <chrono>

#include "engine/replay/ReplayPlayer.h"
#include "engine/replay/ReplayScript.h"
#include "engine/testing/TestHarness.h"
#include "tools/walkthrough/MilestoneLog.h"
#include "tools/walkthrough/SessionStart.h"

namespace walkthrough {

namespace fs = std::filesystem;

ReplayCheck ReplayCheck::Run(const fs::path& replay, const fs::path& content, bool milestonesToo) {
    ReplayCheck out;
    const auto fail = [&](std::string what) { out.failures.push_back(std::move(what)); };
    std::string error;
    const auto script = engine::ReplayScript::Load(replay, error);
    if (!script) {
        fail(error);
        return out;
    }
    // Files beside the replay share its stem: "a.ext" goes with "a.milestones" and "a.end.json".
    const fs::path base = replay.parent_path() / replay.stem();
    MilestoneLog log;
    if (milestonesToo) {
        auto loaded = MilestoneLog::Load(base.string() + ".milestones", error);
        if (!loaded) {
            fail(error);
            return out;
        }
        log = std::move(*loaded);
    }
    auto options = engine::testing::TestHarness::Options::WithSavedPrefs();
    if (!content.empty()) options.contentRoot = content;
    engine::testing::TestHarness h(options);
    // The store named in the script is taken relative to the replay's folder; an empty name means
    // a new game.
    const fs::path store =
        script->store.empty() ? fs::path{} : replay.parent_path() / script->store;
    if (!SessionStart::Begin(h, *script, store, error)) {
        fail(error);
        return out;
    }
    const std::string milestoneFile = base.string() + ".milestones";
    size_t next = 0;
    // Judges all milestones of this frame and moves `next` past them, so milestones at 0, 120 and
    // 120 are taken one at frame 0 and two at frame 120. This relies on the rising order that Load
    // enforces.
    const auto check = [&](int64_t frame) {
        for (; next < log.milestones.size() && log.milestones[next].frame == frame; ++next) {
            const Milestone& m = log.milestones[next];
            std::string why;
            if (!m.condition.Holds(h, &why))
                fail(milestoneFile + ":" + std::to_string(m.line) + ": '" + m.condition.Text() +
                     "' (from " + m.origin + ") does not hold at frame " + std::to_string(frame) +
                     ": " + why);
        }
    };
    const auto start = std::chrono::steady_clock::now();
    engine::ReplayPlayer player(*script);
    // A condition can be recorded before the first frame has run, so frame 0 is judged before any
    // step.
    check(0);
    while (player.StepFrame(h.engine())) check(player.frame());
    // Shutdown comes before the store is read, so whatever is written while closing is part of the
    // comparison.
    h.engine().Shutdown();
    out.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out.frames = player.frame();
    out.gameSeconds = player.gameSeconds();
    out.milestones = log.milestones.size();
    // What `next` has not reached belongs to frames the replay did not get to.
    for (; next < log.milestones.size(); ++next)
        fail(milestoneFile + ":" + std::to_string(log.milestones[next].line) + ": '" +
             log.milestones[next].condition.Text() + "' comes after the replay's end");
    // Filled in for timing runs too, although they compare nothing.
    out.finalStore = SessionStart::ReadFile(SessionStart::StoreFile(h));
    if (milestonesToo) {
        const fs::path end = base.string() + ".end.json";
        // ReadFile returns empty text for a missing file, so absence is tested separately.
        if (!fs::exists(end))
            fail(end.string() + ": missing");
        else if (SessionStart::ReadFile(end) != out.finalStore)
            fail(end.string() + ": the replay ends with another store:\n" + out.finalStore);
    }
    return out;
}

}  // namespace walkthrough
