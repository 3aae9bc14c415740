#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are the chatter of single actions: captured always, echoed only when verbose.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The game's log. Lines go to stderr (unless muted) and to every installed capture,
// so tests can read exactly what a step reported.
class Log {
  public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Echo to stderr on or off (headless tests keep it quiet).
    static void SetEcho(bool echo);
    // Echo debug lines too (off by default; `orvik --verbose` turns it on).
    static void SetVerbose(bool verbose);
    static bool verbose();
};

// Collects every line written while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    bool containsExact(std::string_view line) const;
    size_t count(LogLevel level) const;
    void clear() { entries_.clear(); }

  private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
