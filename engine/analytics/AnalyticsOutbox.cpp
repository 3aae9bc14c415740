/*
 * Stamps each event with the time, keeps it in memory and then appends it to a file looked up anew
 * for every line. An outbox's own file wins over the shared data folder, and a failed write costs
 * a warning, not the event.
 */
#include "engine/analytics/AnalyticsOutbox.h"

#include <fstream>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}
}  // namespace

void AnalyticsOutbox::setDataFolder(std::filesystem::path f) { folder() = std::move(f); }
const std::filesystem::path& AnalyticsOutbox::dataFolder() { return folder(); }

std::filesystem::path AnalyticsOutbox::file() const {
    if (!file_.empty()) return file_;
    if (!folder().empty()) return folder() / kFileName;
    return {};
}

bool AnalyticsOutbox::Writable(const std::filesystem::path& f, std::string& why) {
    if (f.empty()) return true;
    std::error_code ec;
    // The error code is not checked, since a missing folder makes the open below fail.
    if (!f.parent_path().empty()) std::filesystem::create_directories(f.parent_path(), ec);
    // Append mode leaves existing lines alone, but creates an empty file if there was none.
    std::ofstream out(f, std::ios::app);
    if (!out) {
        why = f.string() + ": cannot be opened for appending";
        return false;
    }
    return true;
}

void AnalyticsOutbox::Append(nlohmann::json line) {
    line["t"] = Time::realtimeSinceStartup();
    std::string text = line.dump();
    lines_.push_back(text);
    const std::filesystem::path f = file();
    if (f.empty()) return;
    std::ofstream out(f, std::ios::app);
    out << text << '\n';
    // Flushed before the test, as a buffered write may only fail here. A failed open is caught
    // too, and the warning comes once per outbox.
    out.flush();
    if (!out && !warned_) {
        warned_ = true;
        Log::Warning("analytics: cannot write " + f.string() + "; events stay in memory");
    }
}

}  // namespace engine
