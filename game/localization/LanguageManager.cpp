/*
 * Loads a key-by-language table from a text resource and answers look-ups by language code or
 * index. Nearly every public call goes through Init, which loads on first need; LoadDictionaryText
 * checks the whole table before replacing the shared state, then picks a language and tells the
 * listeners. The look-up by code handles composite keys and trimming and ends in the look-up by
 * index. All of them share one State, in which position i of an entry's texts belongs to
 * loadedLanguages[i].
 */
#include "game/localization/LanguageManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/ClassStatics.h"
#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/resources/ContentFile.h"
#include "game/localization/SpreadsheetReader.h"

namespace game {

namespace {

// currentLanguage and currentLanguageIndex are set together and must keep naming the same column.
struct State {
    std::map<std::string, std::vector<std::string>> dictionary;
    std::vector<std::string> loadedLanguages;
    bool ready = false;
    std::string currentLanguage;
    int currentLanguageIndex = 0;
    CallbackList onLanguageChange;
};

State& S() {
    static State state;
    return state;
}

// The constant exists only so that the reset is registered during static initialisation. The reset
// replaces the whole State, so registered listeners go with it.
[[maybe_unused]] const int kResetLanguageManager =
    engine::ClassStatics::Register([] { S() = State{}; });

constexpr const char* kPrefix = "LanguageManager: ";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view s) {
    size_t b = 0;
    size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

// Changes ASCII letters only; bytes of multi-byte UTF-8 characters pass through untouched.
std::string Upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

// The match is exact and case-sensitive, and the first column wins when two share a code.
std::optional<int> IndexOf(const std::string& code) {
    const auto& langs = S().loadedLanguages;
    const auto it = std::find(langs.begin(), langs.end(), code);
    if (it == langs.end()) return std::nullopt;
    return static_cast<int>(it - langs.begin());
}

void WarnMissingLanguage(const std::string& code) {
    engine::Log::Warning(std::string(kPrefix) + "tried to access " + code +
                         " language but it is missing.");
}

void WarnMissingIndex(int index) {
    engine::Log::Warning(std::string(kPrefix) + "tried to access index " + std::to_string(index) +
                         " language but it is missing.");
}

// The texts between the composite separators, blanks trimmed, empty parts kept.
std::vector<std::string> SplitComposite(std::string_view key) {
    std::vector<std::string> parts;
    const std::string_view sep = LanguageManager::kCompositeSeparator;
    size_t start = 0;
    while (true) {
        const size_t at = key.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(Trim(key.substr(start)));
            return parts;
        }
        parts.push_back(Trim(key.substr(start, at - start)));
        // For "a <&> b" the separator is found at 2, so the next part starts at 5 and is trimmed
        // to "b".
        start = at + sep.size();
    }
}

}  // namespace

void LanguageManager::Init() {
    // After a failed load ready stays false, so each later call tries, and logs, again.
    if (!S().ready) LoadDictionary();
}

void LanguageManager::LoadDictionary() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    std::optional<std::string> text;
    std::string error;
    if (engine)
        text = engine->resources().LoadText(resourcesPath, error, engine::kMaxDictionaryFileBytes);
    // A filled error means the load itself reported a problem; no text and no error is treated as
    // a missing file below.
    if (!text && !error.empty()) {
        engine::Log::Error(std::string(kPrefix) + error);
        return;
    }
    if (!text) {
        // There is no debugger to pause here; the error line is the report.
        engine::Log::Error(std::string(kPrefix) + "Couldn't find dictionary file at \"Resources/" +
                           resourcesPath + "\".");
        return;
    }
    LoadDictionaryText(*text, resourcesPath);
}

bool LanguageManager::LoadDictionaryText(std::string_view text, const std::string& label) {
    std::string error;
    // The table is indexed by column first, then row: columns[0] holds the keys and each further
    // column one language.
    const SpreadsheetReader::Table columns = SpreadsheetReader::Read(text, ',', true, &error);
    if (!error.empty()) {
        engine::Log::Error(std::string(kPrefix) + label + ": " + error);
        return false;
    }
    std::optional<size_t> headerRow;
    if (!columns.empty()) {
        const auto& keys = columns.front();
        const auto it = std::find(keys.begin(), keys.end(), "keys");
        if (it != keys.end()) headerRow = static_cast<size_t>(it - keys.begin());
    }
    if (!headerRow) {
        engine::Log::Error(std::string(kPrefix) +
                           "invalid CSV format. Couldn't find \"keys\" column.");
        return false;
    }
    // Every key gets a text per language, so a long key column beside one very wide row would
    // hold far more texts than the file has characters.
    const size_t texts = columns.front().size() * (columns.size() - 1);
    if (texts > SpreadsheetReader::CellBudget(text.size())) {
        engine::Log::Error(std::string(kPrefix) + label + ": " +
                           std::to_string(columns.front().size()) + " keys in " +
                           std::to_string(columns.size() - 1) +
                           " languages would hold more texts than a file of " +
                           std::to_string(text.size()) + " characters can");
        return false;
    }

    // From here on nothing fails, so a rejected file leaves the previous dictionary in place.
    State& s = S();
    s.dictionary.clear();
    s.loadedLanguages.clear();
    // Codes are the first two characters: "pt-BR" becomes "pt". A later "pt-PT" would share that
    // code and be reachable by index only.
    for (size_t c = 1; c < columns.size(); ++c) {
        // A header shorter than two characters is taken as it is.
        s.loadedLanguages.push_back(
            SpreadsheetReader::CellOrEmpty(columns, c, *headerRow).substr(0, 2));
    }

    const auto& keys = columns.front();
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        // Blank keys and rows starting with "//" are skipped, and the first of several equal keys
        // wins. The header row is not skipped, so "keys" becomes an entry too.
        if (key.empty() || key.starts_with("//") || s.dictionary.contains(key)) continue;
        std::vector<std::string> texts;
        texts.reserve(columns.size() - 1);
        for (size_t c = 1; c < columns.size(); ++c) {
            // A short row leaves its missing cells empty.
            texts.push_back(SpreadsheetReader::CellOrEmpty(columns, c, i));
        }
        s.dictionary.emplace(key, std::move(texts));
    }

    // A reload also comes back to the default language, whatever was selected before; without it
    // the first column is used.
    if (const auto pt = IndexOf(kDefaultLanguage)) {
        s.currentLanguage = kDefaultLanguage;
        s.currentLanguageIndex = *pt;
    } else if (!s.loadedLanguages.empty()) {
        s.currentLanguage = s.loadedLanguages.front();
        s.currentLanguageIndex = 0;
    }
    // Set before the listeners run, because their look-ups call Init and would otherwise start the
    // load again.
    s.ready = true;
    s.onLanguageChange.Invoke();
    return true;
}

bool LanguageManager::ready() {
    Init();
    return S().ready;
}

const std::string& LanguageManager::currentLanguage() {
    Init();
    return S().currentLanguage;
}

int LanguageManager::currentLanguageIndex() {
    Init();
    return S().currentLanguageIndex;
}

const std::vector<std::string>& LanguageManager::loadedLanguages() {
    Init();
    return S().loadedLanguages;
}

const std::map<std::string, std::vector<std::string>>& LanguageManager::dictionary() {
    Init();
    return S().dictionary;
}

// Unlike the other accessors this does not load, so a listener added here before the load is
// called when it finishes.
CallbackList& LanguageManager::onLanguageChange() { return S().onLanguageChange; }

void LanguageManager::SetLanguage(const std::string& languageCode) {
    Init();
    const auto index = IndexOf(languageCode);
    if (!index) {
        WarnMissingLanguage(languageCode);
        return;
    }
    S().currentLanguage = languageCode;
    S().currentLanguageIndex = *index;
    S().onLanguageChange.Invoke();
}

void LanguageManager::SetLanguage(int languageIndex) {
    Init();
    State& s = S();
    // The range does not wrap: with three languages, 3 and -1 are both refused and the current
    // language stays.
    if (languageIndex < 0 || languageIndex >= static_cast<int>(s.loadedLanguages.size())) {
        WarnMissingIndex(languageIndex);
        return;
    }
    s.currentLanguage = s.loadedLanguages[static_cast<size_t>(languageIndex)];
    s.currentLanguageIndex = languageIndex;
    s.onLanguageChange.Invoke();
}

std::string LanguageManager::GetWord(const std::string& key) {
    Init();
    return GetWord(S().currentLanguage, key);
}

std::string LanguageManager::GetWord(const std::string& languageCode, const std::string& key) {
    Init();
    if (key.empty()) return {};
    const std::string trimmed = Trim(key);
    if (trimmed.find(kCompositeSeparator) != std::string::npos) {
        std::string joined;
        // With the key: title <&> ": " <&> name, the two names are looked up and the quoted part
        // is copied without its quotes, keeping its inner blank. Parts hold no separator, so the
        // recursion goes one level deep; an empty part adds nothing.
        for (const std::string& part : SplitComposite(trimmed)) {
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one.
            if (part.size() >= 2 && part.front() == '"' && part.back() == '"') {
                joined += part.substr(1, part.size() - 2);
            } else if (part == "\"") {
                joined += part;  // a lone quote is a literal quote
            } else {
                joined += GetWord(languageCode, part);
            }
        }
        return joined;
    }
    const auto index = IndexOf(languageCode);
    if (!index) {
        WarnMissingLanguage(languageCode);
        return "[" + Upper(languageCode) + " missing]";
    }
    // Checked here as well as in the index look-up so that the placeholder names the language code
    // instead of a number.
    if (!S().dictionary.contains(trimmed)) {
        return "[" + Upper(languageCode) + " key \"" + trimmed + "\" missing]";
    }
    return GetWord(*index, trimmed);
}

std::string LanguageManager::GetWord(int languageIndex, const std::string& key) {
    Init();
    const State& s = S();
    if (languageIndex < 0 || languageIndex >= static_cast<int>(s.loadedLanguages.size())) {
        WarnMissingIndex(languageIndex);
        return "[lang. index " + std::to_string(languageIndex) + " missing]";
    }
    // The key is used as given here, with no trimming and no composite handling.
    const auto it = s.dictionary.find(key);
    if (it == s.dictionary.end()) {
        return "[lang. index " + std::to_string(languageIndex) + " key \"" + key + "\" missing]";
    }
    // Each entry was filled with one text per loaded language, so the range check above covers
    // this access too.
    return it->second[static_cast<size_t>(languageIndex)];
}

}  // namespace game
