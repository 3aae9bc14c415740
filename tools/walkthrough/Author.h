#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace walkthrough {

// Records the walkthrough: the step scripts of a folder, played on the real game, give
//   walkthrough.replay (+ .milestones, .end.json)  all segments in one session from a new game;
//   NN-name.replay (+ .store.json, .milestones, .end.json)  each segment alone, started afresh
//     on the store the continuous session had when the segment began.
struct Author {
    std::filesystem::path folder;             // content/walkthrough
    std::filesystem::path contentRoot;        // the game's content folder
    std::vector<std::filesystem::path> only;  // just these segments (no continuous session)
    std::filesystem::path store;              // their start store, instead of the saved one
    bool verbose = false;                     // prints every step as it runs

    // Prints what it does; false with "FILE:LINE: what" in `error` at the first failure.
    bool Run(std::string& error) const;

  private:
    bool continuous(const std::vector<std::filesystem::path>& segments, std::string& error) const;
    bool segment(const std::filesystem::path& steps, const std::filesystem::path& store,
                 std::string& error) const;
};

}  // namespace walkthrough
