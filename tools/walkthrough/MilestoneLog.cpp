/*
 * Keeps the list of milestones and moves it to and from a text file with one milestone per line.
 * While recording, entries are added in frame order and written out with Text and Write; for a
 * replay, Load reads them back and refuses a file whose frames go backwards, since the check walks
 * the list just once.
 */
#include "tools/walkthrough/MilestoneLog.h"

#include <fstream>
#include <sstream>

namespace walkthrough {

void MilestoneLog::Add(int64_t frame, Condition c, std::string origin) {
    milestones.push_back({frame, std::move(c), std::move(origin), 0});
}

std::string MilestoneLog::Text() const {
    std::string out =
        "# Written by orvik_walkthrough: FRAME CONDITION, met at that frame of the replay.\n";
    for (const auto& m : milestones)
        out += std::to_string(m.frame) + " " + m.condition.Text() + "  # " + m.origin + "\n";
    return out;
}

bool MilestoneLog::Write(const std::filesystem::path& file, std::string& error) const {
    // Binary mode keeps the line ends the same on every platform.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << Text();
    // Closing flushes the buffer, so a write that fails late, as on a full disk, still shows in
    // the stream's state below.
    out.close();
    if (!out) error = file.string() + ": cannot be written";
    return static_cast<bool>(out);
}

std::optional<MilestoneLog> MilestoneLog::Load(const std::filesystem::path& file,
                                               std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    MilestoneLog log;
    std::string line;
    int number = 0;
    int64_t last = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string origin;
        // Everything after the first '#' is the origin, and the rest is parsed. The heading that
        // Text writes is thereby left without words and skipped.
        if (auto hash = line.find('#'); hash != std::string::npos) {
            origin = line.substr(hash + 1);
            line.resize(hash);
            while (!origin.empty() && origin.front() == ' ') origin.erase(0, 1);
        }
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        const auto fail = [&](const std::string& what) {
            error = file.string() + ":" + std::to_string(number) + ": " + what;
            return std::nullopt;
        };
        Milestone m;
        std::istringstream frame(first);
        // The eof test refuses "12x", which would otherwise read as 12. Equal frames are allowed,
        // because several conditions can be met at once.
        if (!(frame >> m.frame) || !frame.eof() || m.frame < 0 || m.frame < last)
            return fail("'" + first + "' is not a frame count in order");
        last = m.frame;
        std::vector<std::string> rest;
        for (std::string w; words >> w;) rest.push_back(w);
        std::string why;
        auto c = Condition::Parse(rest, why);
        if (!c) return fail(why);
        m.condition = *c;
        m.origin = origin;
        // Comment and blank lines count too, so the number matches what an editor shows.
        m.line = number;
        log.milestones.push_back(std::move(m));
    }
    return log;
}

}  // namespace walkthrough
