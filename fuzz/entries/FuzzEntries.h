#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// One entry per kind of file the game reads. Each takes the bytes as that file, inside a fresh
// temporary content folder that is removed afterwards, and returns an empty string, or what went
// wrong beyond a reported error (a saved store that does not read back, say). Crashes, sanitizer
// reports and uncaught exceptions are faults too; the caller sees those by themselves.
struct Entry {
    const char* name;  // the corpus folder and the fuzz target's suffix
    std::string (*run)(std::string_view data);
};

const std::vector<Entry>& Entries();
const Entry* FindEntry(std::string_view name);

std::string FuzzPrefs(std::string_view data);       // prefs.json, through the store and AppPrefs
std::string FuzzDictionary(std::string_view data);  // strings.csv, through LanguageManager
std::string FuzzScene(std::string_view data);       // a scene file: validated, loaded, stepped
std::string FuzzPrefab(std::string_view data);      // a prefab: validated and placed in a scene
std::string FuzzAnimator(std::string_view data);    // an animator controller file
std::string FuzzMap(std::string_view data);         // a grid map in the Moving AI format

}  // namespace fuzz
