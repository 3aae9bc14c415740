/*
 * Holds the table that ties each entry's name to its function.
 */
#include "fuzz/entries/FuzzEntries.h"

namespace fuzz {

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"prefs", FuzzPrefs},   {"dictionary", FuzzDictionary}, {"scene", FuzzScene},
        {"prefab", FuzzPrefab}, {"animator", FuzzAnimator},     {"map", FuzzMap},
    };
    return entries;
}

// The match is exact; the pointer stays valid because the table is static and const.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& e : Entries())
        if (name == e.name) return &e;
    return nullptr;
}

}  // namespace fuzz
