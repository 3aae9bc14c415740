#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// Where the default analytics sinks put what they are given: one JSON object per line, appended
// to a file that nothing reads back or sends (an uploader could, later). Without a file (tests
// without a preference folder) the lines are only kept in memory.
class AnalyticsOutbox {
  public:
    static constexpr const char* kFileName = "analytics-outbox.jsonl";

    // The folder of outboxes without a file of their own: the running game's data folder (the
    // engine sets it to its preference file's folder; empty: lines stay in memory).
    static void setDataFolder(std::filesystem::path folder);
    static const std::filesystem::path& dataFolder();

    // The file to append to; empty: in the data folder, if there is one.
    void setFile(std::filesystem::path file) { file_ = std::move(file); }
    // The file lines go to now (empty when they stay in memory).
    std::filesystem::path file() const;

    // Adds the time ("t", seconds since start-up) and writes the line.
    void Append(nlohmann::json line);
    // Every line appended in this run, in order.
    const std::vector<std::string>& lines() const { return lines_; }

    // Whether `file` can be appended to (an empty path needs no file); `why` says what failed.
    // Touches nothing but the file system, so the readiness check can run it on its thread.
    static bool Writable(const std::filesystem::path& file, std::string& why);

  private:
    std::filesystem::path file_;
    std::vector<std::string> lines_;
    bool warned_ = false;
};

}  // namespace engine
