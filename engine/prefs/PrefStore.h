#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The persistent preference store: ints, floats and strings by text key, one type per key.
// It lives in one JSON file, written atomically (temporary file, flush, rename) whenever it
// changed, so a crash loses at most the last frame. A damaged file is moved aside and reported;
// the game then starts with an empty store.
class PrefStore {
  public:
    using Value = std::variant<int, float, std::string>;

    PrefStore() = default;  // in memory only
    explicit PrefStore(std::filesystem::path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, const std::string& fallback = "") const;
    void SetInt(std::string_view key, int v);
    void SetFloat(std::string_view key, float v);
    void SetString(std::string_view key, const std::string& v);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file if anything changed since the last write. Returns false on an I/O error.
    bool Save();
    bool dirty() const { return dirty_; }
    const std::filesystem::path& file() const { return file_; }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

    // Where the damaged file was moved, if the last load found one.
    const std::optional<std::filesystem::path>& quarantined() const { return quarantined_; }

    // The default folder: $ORVIK_PREFS_DIR, else $XDG_DATA_HOME/orvik, else ~/.local/share/orvik.
    static std::filesystem::path DefaultFolder();
    static constexpr const char* kFileName = "prefs.json";

  private:
    void load();
    void set(std::string_view key, Value v);

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::optional<std::filesystem::path> quarantined_;
};

}  // namespace engine
