#pragma once

#include <filesystem>
#include <string>

#include "engine/replay/ReplayScript.h"
#include "engine/testing/TestHarness.h"

namespace walkthrough {

// The game started as a player starts it (logos first, no skipped intro), headless, from a
// store file or as a new game. The author and the replays start it the same way, so a replay
// sees exactly what the recording saw.
struct SessionStart {
    // `store` empty: a new game. False with the reason in `error`.
    static bool Begin(engine::testing::TestHarness& h, const engine::ReplayScript& header,
                      const std::filesystem::path& store, std::string& error);
    static std::filesystem::path StoreFile(const engine::testing::TestHarness& h);
    static std::string ReadFile(const std::filesystem::path& file);
};

}  // namespace walkthrough
