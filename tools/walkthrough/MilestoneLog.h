#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/walkthrough/Condition.h"

namespace walkthrough {

// The checkpoints of one recorded replay: each condition with the frame count at which it
// first held while recording ("FRAME CONDITION  # FILE:LINE"). A replay must meet each one at
// exactly that frame, in order.
struct Milestone {
    int64_t frame = 0;
    Condition condition;
    std::string origin;  // the step that asked for it, or "watch" for what is noted on its own
    int line = 0;        // its line in the milestones file, once loaded
};

struct MilestoneLog {
    std::vector<Milestone> milestones;

    void Add(int64_t frame, Condition c, std::string origin);
    std::string Text() const;
    bool Write(const std::filesystem::path& file, std::string& error) const;
    static std::optional<MilestoneLog> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace walkthrough
