/*
 * Feeds one input to the spreadsheet reader straight from memory, then again from disk as
 * strings.csv through LanguageManager. The engine takes its content root from the session, so the
 * session is declared first and outlives it. Each return is empty, so a fault shows itself only as
 * a crash, a sanitizer report or an exception.
 */
#include "engine/app/Engine.h"
#include "fuzz/entries/FuzzEntries.h"
#include "fuzz/entries/FuzzSession.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/SpreadsheetReader.h"

namespace fuzz {

std::string FuzzDictionary(std::string_view data) {
    using game::LanguageManager;
    using game::SpreadsheetReader;
    FuzzSession session;
    session.Write("strings.csv", data);
    SpreadsheetReader::Read(data, ',', false);
    // substr clamps to the length, so input shorter than 4096 bytes goes in whole.
    SpreadsheetReader::BreakString(data.substr(0, 4096), ',');

    engine::Engine::Options options;
    options.contentRoot = session.root();
    engine::Engine engine(options);
    LanguageManager::LoadDictionary();
    if (!LanguageManager::ready()) return {};
    // Every language, a few keys and the look-ups the texts use, including missing ones.
    const std::vector<std::string> languages = LanguageManager::loadedLanguages();
    std::vector<std::string> keys;
    for (const auto& entry : LanguageManager::dictionary()) {
        if (keys.size() == 8) break;
        keys.push_back(entry.first);
    }
    keys.push_back("no such key");
    if (keys.size() > 1)
        keys.push_back(keys[0] + std::string(LanguageManager::kCompositeSeparator) + keys[1]);
    const int count = static_cast<int>(languages.size());
    // Both ends lie one step outside the list: with 3 languages the indices are -1, 0, 1, 2 and 3.
    for (int i = -1; i <= count && i < 16; ++i) {
        LanguageManager::SetLanguage(i);
        for (const auto& key : keys) LanguageManager::GetWord(key);
    }
    for (size_t i = 0; i < languages.size() && i < 16; ++i) {
        LanguageManager::SetLanguage(languages[i]);
        for (const auto& key : keys) LanguageManager::GetWord(languages[i], key);
    }
    LanguageManager::SetLanguage("zz");
    return {};
}

}  // namespace fuzz
