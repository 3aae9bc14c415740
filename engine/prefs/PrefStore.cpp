/*
 * Holds typed preference values in memory, read from one file on construction and written back on
 * request. load works out what the path names, adopt parses the bytes, and setAside moves an
 * unusable file away or leaves a note in pendingAside_ so that write tries again first. Changes go
 * through set or the delete methods, which raise dirty_ only when something really changed. Save
 * acts on that flag, and SaveWhenDue adds a countdown after failures.
 */
#include "engine/prefs/PrefStore.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/prefs/PrefsFiles.h"
#include "engine/prefs/PrefsText.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// A file with thousands of bad keys names the first ones and counts the rest.
constexpr size_t kMaxNamedKeys = 20;

std::string Shown(const fs::path& p) { return PrintableText(p.string()); }

}  // namespace

PrefStore::PrefStore(fs::path file) : file_(std::move(file)) { load(); }

// The store has no file path, so a later Save writes nothing and reports success.
PrefStore PrefStore::FromText(std::string_view bytes) {
    PrefStore store;
    store.adopt(bytes, {});
    return store;
}

// A variable that is set but empty counts as unset. With none of the three usable, a folder under
// the current directory is the last resort.
fs::path PrefStore::DefaultFolder() {
    if (const char* d = std::getenv("ORVIK_PREFS_DIR"); d && *d) return d;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "orvik";
    if (const char* h = std::getenv("HOME"); h && *h)
        return fs::path(h) / ".local" / "share" / "orvik";
    return fs::current_path() / ".orvik";
}

std::string PrefStore::shown() const { return file_.empty() ? "(bytes)" : Shown(file_); }

void PrefStore::load() {
    namespace pf = prefsfiles;
    fs::path target;
    std::string error;
    if (!pf::FollowLinks(file_, target, error)) {
        Log::Error("preferences: " + shown() + ": " + PrintableText(error) +
                   "; the game starts with empty preferences");
        return;
    }
    std::string where = shown();
    if (target != file_) where += " (a link to " + Shown(target) + ")";

    pf::Entry entry = pf::Inspect(target);
    switch (entry.kind) {
        // No file is the normal first start, so nothing is logged.
        case pf::Entry::Kind::Missing:
            return;
        case pf::Entry::Kind::Unknown:
            Log::Error("preferences: " + where + ": " + pf::Reason(entry.err) +
                       "; the game starts with empty preferences");
            return;
        case pf::Entry::Kind::Folder:
            Log::Error("preferences: " + where +
                       " is a folder, not a file; it is left as it is, the game starts with "
                       "empty preferences and saves nothing until it is removed");
            return;
        case pf::Entry::Kind::Other:
            // Something that is neither a file nor a folder, such as a pipe, is moved away without
            // being opened for reading.
            setAside(target, "damaged", where, "not a regular file");
            return;
        case pf::Entry::Kind::Regular:
            break;
    }
    // The limit is 16 << 20 bytes, so the shift back gives 16 and the message says "larger than 16
    // MB". A file of exactly that size is still accepted here.
    const std::string tooLarge = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB";
    if (entry.size > kMaxFileBytes) {
        setAside(target, "damaged", where, tooLarge);
        return;
    }
    std::string text;
    // Size and kind are checked again while reading, because the file can change after the
    // inspection above.
    switch (pf::ReadRegularFile(target, kMaxFileBytes, text, error)) {
        case pf::ReadResult::Ok:
            break;
        case pf::ReadResult::TooLarge:
            setAside(target, "damaged", where, tooLarge);
            return;
        case pf::ReadResult::NotRegular:
            setAside(target, "damaged", where, "not a regular file");
            return;
        case pf::ReadResult::Failed:
            setAside(target, "damaged", where, "cannot be read: " + error);
            return;
    }
    adopt(text, target);
}

// An empty target means the bytes came from memory: problems are then only logged, and no file is
// moved or copied. The values are replaced only once the whole text has parsed, so a rejected one
// leaves the store empty.
void PrefStore::adopt(std::string_view text, const fs::path& target) {
    std::string where = shown();
    if (!target.empty() && target != file_) where += " (a link to " + Shown(target) + ")";
    PrefsDocument doc = ParsePrefsText(text);
    if (doc.verdict != PrefsDocument::Verdict::Ok) {
        bool newer = doc.verdict == PrefsDocument::Verdict::Newer;
        std::string reason = newer ? "written by a newer version of the game: " + doc.error
                                   : "not a preferences file: " + doc.error;
        if (target.empty()) {
            Log::Error("preferences: " + where + ": " + reason +
                       "; the store starts with empty preferences");
        } else {
            setAside(target, newer ? "newer" : "damaged", where, reason);
        }
        return;
    }
    values_ = std::move(doc.values);
    if (doc.dropped.empty()) return;

    // With 25 dropped keys, 20 are named and one more line reports the other 5.
    for (size_t i = 0; i < doc.dropped.size() && i < kMaxNamedKeys; ++i)
        Log::Warning("preferences: " + where + ": " + doc.dropped[i] + "; the key is left out");
    if (doc.dropped.size() > kMaxNamedKeys)
        Log::Warning("preferences: " + where + ": and " +
                     std::to_string(doc.dropped.size() - kMaxNamedKeys) + " more keys left out");
    if (target.empty()) return;
    std::string error;
    // The copy is made from the bytes that were parsed. The original stays in place and, as
    // loading does not set dirty_, is replaced only by a save after a later change.
    fs::path copy = prefsfiles::WriteCopyBeside(target, "damaged", text, error);
    if (!copy.empty()) {
        keptCopy_ = copy;
        Log::Warning("preferences: " + where + ": the other " + std::to_string(values_.size()) +
                     " values are kept; the original file was copied to " + Shown(copy));
    } else {
        Log::Warning("preferences: " + where + ": the other " + std::to_string(values_.size()) +
                     " values are kept; no copy of the original file could be made: " +
                     PrintableText(error));
    }
}

void PrefStore::setAside(const fs::path& target, const char* suffix, const std::string& where,
                         const std::string& reason) {
    std::string error;
    fs::path aside = prefsfiles::MoveAside(target, suffix, error);
    if (!aside.empty()) {
        quarantined_ = aside;
        Log::Error("preferences: " + where + ": " + reason + "; the file was moved to " +
                   Shown(aside) + " and the game starts with empty preferences");
        return;
    }
    // Remembering the suffix makes write repeat the move before it puts anything at this path.
    pendingAside_ = suffix;
    Log::Error("preferences: " + where + ": " + reason + "; it could not be moved aside (" + error +
               "), so it stays in place and is not written over; the game starts with "
               "empty preferences");
}

// Returns an empty string on success and otherwise the reason, which Save logs and keeps.
std::string PrefStore::write() {
    namespace pf = prefsfiles;
    fs::path target;
    std::string error;
    // Links are followed anew for each write, since they may point elsewhere than they did at load
    // time.
    if (!pf::FollowLinks(file_, target, error)) return error;
    if (pf::Inspect(target).kind == pf::Entry::Kind::Folder)
        return target.string() + " is a folder, not a file";
    // If the bad file has gone in the meantime there is nothing to move, and saving goes ahead.
    if (pendingAside_ && pf::Inspect(target).kind != pf::Entry::Kind::Missing) {
        fs::path aside = pf::MoveAside(target, *pendingAside_, error);
        if (aside.empty())
            return "the unreadable " + target.string() + " cannot be moved aside: " + error;
        quarantined_ = aside;
        Log::Info("preferences: the unreadable " + Shown(target) + " was moved to " + Shown(aside));
    }
    // From here on the path is free for the store's own file. If the note stayed, the next save
    // would move that good file aside.
    pendingAside_.reset();

    std::string text = EncodePrefs(values_);
    // The text is parsed back and compared before the disk is touched, so values that do not
    // survive the round trip never replace a readable file.
    PrefsDocument back = ParsePrefsText(text);
    if (back.verdict != PrefsDocument::Verdict::Ok || back.values != values_)
        return "the values would not read back as written, so the previous file is kept";
    if (!pf::WriteAtomically(target, text, error)) return error;
    return {};
}

bool PrefStore::Save() {
    // A store without a file just drops the flag; writes_ does not move, as nothing was written.
    if (!dirty_ || file_.empty()) {
        dirty_ = false;
        return true;
    }
    std::string problem = write();
    if (problem.empty()) {
        if (!saveProblem_.empty()) Log::Info("preferences: saving to " + shown() + " works again");
        saveProblem_.clear();
        failures_ = 0;
        wait_ = 0;
        dirty_ = false;
        ++writes_;
        return true;
    }
    problem = PrintableText(problem);
    // The stored reason has been through PrintableText as well, so like is compared with like and
    // a lasting fault is logged once.
    if (problem != saveProblem_)
        Log::Error("preferences: cannot save " + shown() + ": " + problem +
                   "; the game goes on and tries again now and then");
    saveProblem_ = problem;
    ++failures_;
    // The wait runs 15, 30, 60 and so on, reaching the maximum of 960 at the seventh failure (15
    // << 6). Capping the shift at 10 keeps it from overflowing however long the failures last.
    // dirty_ stays set, so the change is not forgotten.
    wait_ = std::min(kMaxRetryWait, kFirstRetryWait << std::min(failures_ - 1, 10));
    return false;
}

bool PrefStore::SaveWhenDue() {
    if (!dirty_) return true;
    // After a first failure 15 calls return false here and the sixteenth tries again. A direct
    // Save ignores the countdown.
    if (wait_ > 0) {
        --wait_;
        return false;
    }
    return Save();
}

// The copy holds the values in memory, including changes not saved yet, and leaves dirty_ as it
// was.
std::optional<fs::path> PrefStore::KeepCopy(std::string_view suffix) {
    if (file_.empty()) return std::nullopt;
    fs::path target;
    std::string error;
    if (prefsfiles::FollowLinks(file_, target, error)) {
        fs::path copy = prefsfiles::WriteCopyBeside(target, suffix, EncodePrefs(values_), error);
        if (!copy.empty()) return copy;
    }
    Log::Warning("preferences: no copy of " + shown() + " could be made: " + PrintableText(error));
    return std::nullopt;
}

void PrefStore::warnOnce(std::string_view key, const std::string& what) {
    // One warning per key for the life of the store, whatever the message: a key warned about for
    // NaN stays silent when it later gets infinity.
    if (!warned_.emplace(key).second) return;
    Log::Warning("preferences: key \"" + PrintableText(key) + "\": " + what);
}

void PrefStore::set(std::string_view key, Value v) {
    // A refused key is not kept in memory either, so reading it back gives the fallback.
    if (!IsValidUtf8(key)) {
        warnOnce(key, "the key is not UTF-8 text and is not saved");
        return;
    }
    auto it = values_.find(key);
    // Setting an equal value does not mark the store dirty, which spares a file write when a game
    // sets the same value every frame. The type is part of the comparison, so replacing int 1 with
    // float 1 is a change.
    if (it != values_.end() && it->second == v) return;
    values_[std::string(key)] = std::move(v);
    dirty_ = true;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key holding the float 2 gives the fallback here.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}
float PrefStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}
std::string PrefStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}
void PrefStore::SetInt(std::string_view key, int v) { set(key, v); }
void PrefStore::SetFloat(std::string_view key, float v) {
    if (std::isnan(v)) {
        warnOnce(key, "not a number; the key is removed");
        // Removing the key keeps an older value from passing for the current one.
        DeleteKey(key);
        return;
    }
    if (std::isinf(v)) {
        warnOnce(key, "infinite; the largest float is saved instead");
        // The sign is kept, so negative infinity becomes -FLT_MAX.
        v = std::copysign(FLT_MAX, v);
    }
    set(key, v);
}
void PrefStore::SetString(std::string_view key, const std::string& v) {
    if (IsValidUtf8(v)) {
        set(key, v);
        return;
    }
    warnOnce(key, "the text is not UTF-8; its bad bytes are saved as U+FFFD");
    set(key, ToValidUtf8(v));
}
bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting a missing key leaves dirty_ alone, so it causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}
void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

}  // namespace engine
