/*
 * Checks that preferences survive the trip through the writer and the reader. One test damages a
 * good encoding at random and demands either a refusal with no values and a message, or values
 * that encode and parse back equal. The other reads fixed text with doubles, a comment and
 * escapes, and checks the values it turns into.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/prefs/PrefsText.h"

using engine::EncodePrefs;
using engine::ParsePrefsText;
using engine::PrefsDocument;
using engine::PrefValues;

namespace {
// The quote and the newline need escaping, and the int beside the floats must come back as an int.
const PrefValues kSample = {
    {"AppPrefsVersion", std::string("0.1.0")},
    {"Item_Elmo_posX_", 3.25f},
    {"_chvsTtl_", 4},
    {"name", std::string("Olá \"x\"\n")},
    {"vol", 0.1f},
};
}

// Whatever the bytes, the reader answers, and what it accepts is written back and read again
// unchanged: the store can always save what it loaded.
TEST(PrefsText, AnyBytesGiveAnAnswerAndAcceptedValuesRoundTrip) {
    const std::string good = EncodePrefs(kSample);
    ASSERT_EQ(ParsePrefsText(good).values, kSample);
    const char alphabet[] = "{}[]\":,.-+eE0123456789 \\u/*tfn\x1b\xFF\xC3";
    std::mt19937 rng(7);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string text = good;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            // The - 1 leaves out the literal's closing zero byte.
            char c = alphabet[rng() % (sizeof alphabet - 1)];
            switch (rng() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                default:
                    // A count past the end is cut to what remains, so erasing can empty the text;
                    // the loop's empty() test then keeps the modulo from dividing by zero.
                    text.erase(at, 1 + rng() % 8);
                    break;
            }
        }
        PrefsDocument doc = ParsePrefsText(text);
        if (doc.verdict != PrefsDocument::Verdict::Ok) {
            EXPECT_TRUE(doc.values.empty());
            EXPECT_FALSE(doc.error.empty()) << text;
            continue;
        }
        ++accepted;
        PrefsDocument again = ParsePrefsText(EncodePrefs(doc.values));
        ASSERT_EQ(again.verdict, PrefsDocument::Verdict::Ok) << text;
        EXPECT_EQ(again.values, doc.values) << text;
        EXPECT_TRUE(again.dropped.empty()) << text;
    }
    EXPECT_GT(accepted, 100);  // the mutations do reach the value paths
}

TEST(PrefsText, OldSavesStillRead) {
    // As the first versions wrote it: floats as doubles, comments tolerated, no byte-order mark.
    const char* text =
        "\xEF\xBB\xBF{\n \"format\": 1,\n // hand-edited\n \"values\": {\n"
        "  \"vol\": 0.10000000149011612,\n  \"big\": 1e+20,\n"
        "  \"tiny\": 1e-50,\n  \"s\": \"\\u00e9\\ud83d\\ude00\\u0000\"\n }\n}\n";
    PrefsDocument doc = ParsePrefsText(text);
    ASSERT_EQ(doc.verdict, PrefsDocument::Verdict::Ok) << doc.error;
    EXPECT_EQ(doc.values.at("vol"), engine::PrefValue(0.1f));
    EXPECT_EQ(doc.values.at("big"), engine::PrefValue(1e20f));
    // 1e-50 is too small for a float and becomes 0 instead of an error.
    EXPECT_EQ(doc.values.at("tiny"), engine::PrefValue(0.0f));
    // Two bytes for é, four for the emoji and the zero byte make 7; without the length the string
    // would end at the zero.
    EXPECT_EQ(doc.values.at("s"), engine::PrefValue(std::string("é😀\0", 7)));
}
