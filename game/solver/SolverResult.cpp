/*
 * Writes the search result as plain text: the counts, the way to the ending, then errors, notes
 * and a verdict. The verdict follows Failed(), so notes on unused parts do not turn it into a
 * failure.
 */
#include "game/solver/SolverResult.h"

#include <cstdio>

namespace game {

namespace {

void AddReportPath(std::string& out, const std::vector<std::string>& path) {
    // A path without steps means that the starting state itself has the finding.
    if (path.empty()) {
        out += "    (from a new game)\n";
        return;
    }
    for (size_t i = 0; i < path.size(); ++i)
        out += "    " + std::to_string(i + 1) + ". " + path[i] + "\n";
}

}  // namespace

std::string SolverResult::Text() const {
    std::string out;
    // The fixed buffer takes just the line of numbers; names and paths can be of any length and
    // are appended to the string directly.
    char line[160];
    std::snprintf(line, sizeof line, "%zu states, %zu transitions, %.2f s%s\n", states, transitions,
                  seconds, complete ? "" : " (stopped at the state limit)");
    out += line;
    if (endingReached) {
        out += "the ending is reached in " + std::to_string(solution.size()) + " steps:\n";
        AddReportPath(out, solution);
    } else {
        out += "error: no sequence of actions reaches the ending\n";
    }
    for (const auto& f : unreachable) out += "error: no sequence reaches the " + f.what + "\n";
    for (const auto& f : deadEnds) {
        out += "error: dead end: " + f.what + "; the shortest way there:\n";
        AddReportPath(out, f.path);
    }
    for (const auto& name : unusedItems) out += "note: no solution uses the item " + name + "\n";
    for (const auto& name : unusedPadlocks)
        out += "note: no solution uses the padlock " + name + "\n";
    out += Failed() ? "the content cannot be proven finishable\n"
                    : "the content is finishable from every reachable state\n";
    return out;
}

}  // namespace game
