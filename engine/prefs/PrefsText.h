#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefValue.h"

namespace engine {

// What a preferences file holds, read without exceptions and without deep recursion, so any
// bytes at all give an answer.
struct PrefsDocument {
    enum class Verdict {
        Ok,          // values holds what was readable
        Unreadable,  // the text as a whole is not a preferences file; error says where
        Newer,       // written by a newer version ("format" above ours); error says which
    };
    Verdict verdict = Verdict::Ok;
    std::string error;  // "line:column: what", printable ASCII only
    PrefValues values;
    // Entries left out of an otherwise good file, each "/values/<key>: why" (printable ASCII).
    std::vector<std::string> dropped;
};

inline constexpr int kPrefsFormat = 1;
inline constexpr int kPrefsMaxDepth = 32;

PrefsDocument ParsePrefsText(std::string_view text);

// The file text for these values; ParsePrefsText reads it back to the same values as long as
// the floats are finite and the texts are valid UTF-8 (PrefStore keeps both true).
std::string EncodePrefs(const PrefValues& values);

// Text safe for a terminal: printable characters as they are (quote and backslash escaped),
// control bytes and broken UTF-8 as \xNN.
std::string PrintableText(std::string_view bytes);

// Whether the bytes are well-formed UTF-8; ToValidUtf8 replaces each bad byte by U+FFFD.
bool IsValidUtf8(std::string_view bytes);
std::string ToValidUtf8(std::string_view bytes);

}  // namespace engine
