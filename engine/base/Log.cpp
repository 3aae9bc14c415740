/*
 * Sends messages to stderr and to the captures alive at that moment. The level functions all meet
 * in Write, which reads the shared LogState. A LogCapture adds its own address there when built
 * and removes it when destroyed, so the list owns nothing.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    bool echo = true;
    bool verbose = false;
    std::vector<LogCapture*> captures;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = state();
    // The two switches affect stderr only; captures receive muted messages and debug lines as
    // well.
    if (s.echo && (level != LogLevel::Debug || s.verbose)) {
        const char* prefix = level == LogLevel::Error     ? "error: "
                             : level == LogLevel::Warning ? "warning: "
                             : level == LogLevel::Debug   ? "debug: "
                                                          : "";
        // A string_view need not end in a zero, so the length is passed along with the pointer.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    // Stores a copy of the text, since the caller's view may not outlive the call.
    for (LogCapture* c : s.captures) c->entries_.push_back({level, std::string(text)});
}

void Log::SetEcho(bool echo) { state().echo = echo; }
void Log::SetVerbose(bool verbose) { state().verbose = verbose; }
bool Log::verbose() { return state().verbose; }

LogCapture::LogCapture() { state().captures.push_back(this); }
LogCapture::~LogCapture() {
    auto& c = state().captures;
    // Removes by address rather than taking the last entry, so captures may end in any order.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::contains(std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(fragment) != std::string::npos;
    });
}
bool LogCapture::containsExact(std::string_view line) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text == line; });
}
size_t LogCapture::count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
