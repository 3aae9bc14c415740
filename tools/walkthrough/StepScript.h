#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace walkthrough {

// One line of a step script: the verb and its words, with the place it came from.
struct Step {
    std::string verb;
    std::vector<std::string> args;
    std::string file;
    int line = 0;

    // "FILE:LINE" for messages.
    std::string where() const;
    // The words after the verb joined by spaces.
    std::string rest() const;
    // Puts "FILE:LINE: verb words: what" in `error` and returns false, for a step that failed.
    bool Failed(std::string& error, const std::string& what) const;
};

// A segment of the walkthrough: content/walkthrough/NN-name.steps.
struct StepScript {
    std::string name;  // "01-medieval"
    std::vector<Step> steps;

    // Checks every verb and its number of words; "FILE:LINE: what" in `error`.
    static std::optional<StepScript> Parse(std::string_view text, const std::string& file,
                                           std::string& error);
    static std::optional<StepScript> Load(const std::filesystem::path& file, std::string& error);
};

}  // namespace walkthrough
