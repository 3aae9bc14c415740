#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CallbackList.h"

namespace game {

// The dictionary of every visible text: one row per key, one column per language, loaded from
// the "strings" text resource on first use. Look-ups never fail: a missing language, key or
// index gives a bracketed placeholder (and, for a language, a log line).
class LanguageManager {
  public:
    static inline const std::string resourcesPath = "strings";
    static constexpr std::string_view kCompositeSeparator = "<&>";
    static constexpr const char* kDefaultLanguage = "pt";

    static void Init();
    static void LoadDictionary();
    // Installs the dictionary held in `text` (the strings.csv format); false, with an error
    // logged naming `label`, when it cannot be used.
    static bool LoadDictionaryText(std::string_view text, const std::string& label);

    static bool ready();
    static const std::string& currentLanguage();
    static int currentLanguageIndex();
    static const std::vector<std::string>& loadedLanguages();
    static const std::map<std::string, std::vector<std::string>>& dictionary();

    static void SetLanguage(const std::string& languageCode);
    static void SetLanguage(int languageIndex);

    static std::string GetWord(const std::string& key);
    static std::string GetWord(const std::string& languageCode, const std::string& key);
    static std::string GetWord(int languageIndex, const std::string& key);

    // Listeners run on every language change; registering after the load runs it at once.
    template <class T>
    static void RegisterLangChangeEvent(T& target, void (T::*method)()) {
        Init();
        onLanguageChange().Add(target, method);
        if (ready()) (target.*method)();
    }
    template <class T>
    static void UnregisterLangChangeEvent(T& target, void (T::*method)()) {
        Init();
        onLanguageChange().Remove(target, method);
    }

    static CallbackList& onLanguageChange();
};

}  // namespace game
