#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/serialize/LoadContext.h"

namespace engine {

// Checks a content folder without running the game: every scene under scenes/ (top level; the
// files they include are checked through them), every prefab, and whatever other kinds of file
// the modules register checkers for (animator controllers, the dictionary ...).
class ContentValidator {
  public:
    using Checker = std::function<void(const std::filesystem::path& file,
                                       const std::filesystem::path& root, LoadReport& report)>;

    // `matches` gets the path relative to the content root ("anim/orvik.json").
    static int AddChecker(std::string name,
                          std::function<bool(const std::string& relative)> matches, Checker check);

    // Validates `target` (the whole content root, a folder inside it or one file).
    static LoadReport Validate(const std::filesystem::path& root,
                               const std::filesystem::path& target);
};

}  // namespace engine
