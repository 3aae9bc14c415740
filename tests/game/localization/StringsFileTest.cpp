/*
 * Validates the shipped strings.csv itself rather than any code: its header, the shape of its
 * rows, its keys and a sample of its translations. The fixture reads the file afresh as rows
 * before each test, and the last test reads it once more as columns. The expected header fixes the
 * language order, and the other checks measure rows and columns against it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/localization/SpreadsheetReader.h"

namespace game {
namespace {

const std::string kStringsPath = std::string(ORVIK_CONTENT_DIR) + "/strings.csv";

// Every key the game looks up. Add the keys of new texts here when the code starts using them.
const std::vector<std::string> kKeysInUse = {
    // Tutorial and story texts shown by the event director.
    "txt_game_tutorial_1", "txt_game_tutorial_2", "txt_game_tutorial_3", "txt_game_tutorial_4",
    "txt_game_tutorial_hub_1", "txt_game_tutorial_hub_2", "txt_lunessa1", "txt_novolivro2",
    // Digit words of the parental gate question.
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    // Interface texts of the panels, the book list, the credits and the parental gate.
    "txt_gate_title", "txt_gate_instructions", "txt_ui_pause_title", "txt_ui_continue",
    "txt_ui_new_game", "txt_ui_new_game_question", "txt_ui_exit_question", "txt_ui_reset_question",
    "txt_ui_yes", "txt_ui_no", "txt_ui_close", "txt_ui_credits", "txt_ui_more_games",
    "txt_ui_language", "txt_ui_music", "txt_ui_sound_effects", "txt_ui_play", "txt_ui_skip",
    "txt_ui_loading", "txt_language_name", "txt_world_medieval", "txt_world_dinossauro",
    "txt_world_fantasia", "txt_world_detetive", "txt_world_piratas", "txt_world_van",
    "txt_credits_design", "txt_credits_programming", "txt_credits_art", "txt_credits_music",
    "txt_credits_special_thanks", "txt_credits_thanks", "txt_endgame_new_game"};

// Column 0 holds the keys, so language n sits in column n + 1: language 0 is pt-BR and language 10
// is th-TH. The lists of names and digit words further down follow the same order.
const std::vector<std::string> kHeader = {"keys",  "pt-BR", "en-US", "es-ES", "it-IT", "fr-FR",
                                          "de-DE", "ko-KR", "ja-JP", "zh-CN", "ru-RU", "th-TH"};

std::string ReadStringsFile() {
    // Binary mode keeps the bytes as stored, so carriage returns reach the reader on every
    // platform.
    std::ifstream file(kStringsPath, std::ios::binary);
    // A function that returns a value cannot use ASSERT_TRUE, so a file that fails to open is
    // reported here and gives an empty text. The check for rows in SetUp then ends the test.
    EXPECT_TRUE(file.is_open()) << "cannot open " << kStringsPath;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool IsComment(const std::string& key) { return key.starts_with("//"); }

class StringsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        rows_ = SpreadsheetReader::Read(ReadStringsFile(), ',', false);
        // A fatal failure in SetUp keeps the test body from running, so the tests can call
        // rows_.front() without checking for an empty table.
        ASSERT_FALSE(rows_.empty()) << kStringsPath << " holds no rows";
    }
    SpreadsheetReader::Table rows_;
};

TEST_F(StringsFile, StartsWithTheHeaderOfTheElevenLanguagesInSelectorOrder) {
    EXPECT_EQ(rows_.front(), kHeader) << kStringsPath << ": first row";
}

TEST_F(StringsFile, EveryRowHasTheHeadersFieldCountAndEveryTextIsFilledIn) {
    for (size_t r = 0; r < rows_.size(); ++r) {
        const auto& row = rows_[r];
        // The number counts table rows, not lines of the file: empty lines add no row, and a
        // quoted text may span several lines.
        const std::string where = kStringsPath + ", row " + std::to_string(r + 1) + " (" +
                                  (row.empty() ? std::string() : row.front()) + ")";
        // Comment rows need all twelve fields too, because a short row would move later cells up
        // when the file is read as columns. The check is fatal since the loop below indexes
        // kHeader by the row's own columns. A blank last cell also fails here, as a trailing
        // separator adds no field.
        ASSERT_EQ(row.size(), kHeader.size()) << where;
        if (IsComment(row.front())) {
            continue;
        }
        for (size_t c = 0; c < row.size(); ++c) {
            EXPECT_FALSE(row[c].empty()) << where << ", column " << kHeader[c] << " is empty";
            // The reader keeps doubled quotes doubled, so a quote would show on screen twice.
            EXPECT_EQ(row[c].find('"'), std::string::npos) << where << ", column " << kHeader[c];
        }
    }
}

TEST_F(StringsFile, KeysAreUniqueAndEveryKeyInUseIsPresent) {
    std::set<std::string> keys;
    for (const auto& row : rows_) {
        if (row.empty() || IsComment(row.front())) {
            continue;
        }
        // insert gives false in second when the key is already in the set, which marks the
        // repeated row.
        EXPECT_TRUE(keys.insert(row.front()).second)
            << kStringsPath << ": key \"" << row.front() << "\" appears twice";
    }
    // The check runs one way: a key in the file that is missing from kKeysInUse passes.
    for (const std::string& key : kKeysInUse) {
        EXPECT_TRUE(keys.contains(key)) << kStringsPath << ": key \"" << key << "\" missing";
    }
}

TEST_F(StringsFile, ColumnsHoldTheLanguagesTheirHeadersName) {
    // Read as the dictionary loads it: column by column, keys in column 0.
    const auto columns = SpreadsheetReader::Read(ReadStringsFile(), ',', true);
    ASSERT_EQ(columns.size(), kHeader.size());
    // Gives the text of the first row with this key. An unknown key gives a marker text instead of
    // an empty one, so the failed comparison names the key.
    auto word = [&](const std::string& key, size_t language) {
        for (size_t i = 0; i < columns[0].size(); ++i) {
            if (columns[0][i] == key) {
                return SpreadsheetReader::CellOrEmpty(columns, language + 1, i);
            }
        }
        return std::string("[no key ") + key + "]";
    };
    // These texts are compared byte for byte, so this source and strings.csv must use the same
    // encoding.
    const std::vector<std::string> names = {"Português", "English", "Español", "Italiano",
                                            "Français",  "Deutsch", "한국어",  "日本語",
                                            "中文",      "Русский", "ไทย"};
    const std::vector<std::string> ones = {"Um", "One",  "Uno", "Uno",  "Un", "Eins",
                                           "일", "いち", "一",  "Один", "หนึ่ง"};
    for (size_t language = 0; language < names.size(); ++language) {
        EXPECT_EQ(word("txt_language_name", language), names[language]) << kHeader[language + 1];
        EXPECT_EQ(word("1", language), ones[language]) << kHeader[language + 1];
    }
    EXPECT_EQ(word("txt_ui_yes", 1), "Yes");
}

}  // namespace
}  // namespace game
