#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/prefs/PrefValue.h"

namespace engine {

// The persistent preference store: ints, floats and strings by text key, one type per key.
// It lives in one JSON file, written atomically (temporary file, flush, rename, folder flush)
// whenever it changed, so a crash loses at most the last frame. Nothing in the file can stop
// the game: a file unreadable as a whole is moved aside and the store starts empty; a value of
// the wrong type or out of range drops only its key, and a copy of the file is kept beside it.
// A symbolic link is followed: the file it names is read and replaced. A folder where the file
// should be is left alone and nothing is saved until it is gone.
class PrefStore {
  public:
    using Value = PrefValue;

    static constexpr const char* kFileName = "prefs.json";
    static constexpr uint64_t kMaxFileBytes = 16u << 20;
    // The per-frame save waits this many calls after a failure, doubling up to the maximum.
    static constexpr int kFirstRetryWait = 15;
    static constexpr int kMaxRetryWait = 960;

    PrefStore() = default;  // in memory only
    explicit PrefStore(std::filesystem::path file);

    // A store holding what the bytes of a preferences file give, in memory only: the disk is
    // never touched. Problems are logged as they would be for a file.
    static PrefStore FromText(std::string_view bytes);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    void SetInt(std::string_view key, int v);
    // Infinity is kept as the largest float and NaN removes the key (the file holds neither).
    void SetFloat(std::string_view key, float v);
    // Bytes that are not UTF-8 are kept as U+FFFD.
    void SetString(std::string_view key, const std::string& v);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now if anything changed. Returns false on an I/O error; a failure is
    // reported once, with the system's reason, and again only when the reason changes.
    bool Save();
    // The save at the end of a frame: like Save, but after a failure it lets a growing number
    // of calls pass before it tries again.
    bool SaveWhenDue();
    bool dirty() const { return dirty_; }
    // How many times the file was written; a caller that mirrors the file elsewhere (the
    // browser's storage) copies it when this changes.
    uint64_t writes() const { return writes_; }
    // Why the last save failed; empty while saving works.
    const std::string& saveProblem() const { return saveProblem_; }

    const std::filesystem::path& file() const { return file_; }
    const PrefValues& values() const { return values_; }

    // Where the file unreadable as a whole was moved, if the load found one.
    const std::optional<std::filesystem::path>& quarantined() const { return quarantined_; }
    // The copy of the original file kept when the load left some keys out.
    const std::optional<std::filesystem::path>& keptCopy() const { return keptCopy_; }

    // Writes the values held now to a new file beside the store's file, named after it with
    // "." + suffix (numbered when taken). Nothing for an in-memory store or on an error.
    std::optional<std::filesystem::path> KeepCopy(std::string_view suffix);

    // The default folder: $ORVIK_PREFS_DIR, else $XDG_DATA_HOME/orvik, else ~/.local/share/orvik.
    static std::filesystem::path DefaultFolder();

  private:
    void load();
    void adopt(std::string_view text, const std::filesystem::path& target);
    void setAside(const std::filesystem::path& target, const char* suffix, const std::string& where,
                  const std::string& reason);
    std::string write();
    void set(std::string_view key, Value v);
    void warnOnce(std::string_view key, const std::string& what);
    std::string shown() const;

    std::filesystem::path file_;
    PrefValues values_;
    bool dirty_ = false;
    uint64_t writes_ = 0;
    std::optional<std::filesystem::path> quarantined_;
    std::optional<std::filesystem::path> keptCopy_;
    // A file that should have been moved aside but could not be: never written over.
    std::optional<std::string> pendingAside_;
    std::string saveProblem_;
    int failures_ = 0;
    int wait_ = 0;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
