#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace walkthrough {

// Replays a recorded walkthrough file headless, from its start store, and checks it against
// what was recorded beside it: each milestone met at its frame, in order, and the final store.
struct ReplayCheck {
    std::vector<std::string> failures;  // "FILE:LINE: what"; empty when all held
    int64_t frames = 0;
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    size_t milestones = 0;
    std::string finalStore;

    // `content` empty: the shipped content. `milestonesToo` false replays only (for timing).
    static ReplayCheck Run(const std::filesystem::path& replay,
                           const std::filesystem::path& content = {}, bool milestonesToo = true);
};

}  // namespace walkthrough
