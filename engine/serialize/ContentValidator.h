#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/serialize/LoadContext.h"

namespace engine {

// Checks a content folder without running the game: every scene under scenes/ (top level; the
// files they include are checked through them), every prefab, and whatever other kinds of file
// the modules register checkers for (animator controllers, the dictionary ...).
class ContentValidator {
  public:
    struct Result {
        LoadReport report;
        std::filesystem::path root;                // the content root the files were read from
        std::vector<std::filesystem::path> files;  // every file checked, included scene files too
        std::string what;                          // what the target was taken for
        bool ok() const { return report.ok(); }
    };

    using Checker = std::function<void(const std::filesystem::path& file,
                                       const std::filesystem::path& root, LoadReport& report)>;

    // `matches` gets the path relative to the content root ("anim/orvik.json").
    static int AddChecker(std::string name,
                          std::function<bool(const std::string& relative)> matches, Checker check);

    // Checks `target`: a content folder, or a folder, scene, included scene file, prefab or any
    // registered kind of file inside one. A target inside `root` is read with `root`; any other
    // with the content folder that holds it (the nearest folder above it where it has a known
    // kind, or that has a scenes/ folder). A target that is none of these is an error, and so is
    // a folder with nothing to check.
    static Result Check(const std::filesystem::path& root, const std::filesystem::path& target);
    static LoadReport Validate(const std::filesystem::path& root,
                               const std::filesystem::path& target) {
        return Check(root, target).report;
    }
};

}  // namespace engine
