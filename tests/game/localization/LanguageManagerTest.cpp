/*
 * Checks how the game's texts are read from a CSV dictionary, looked up by key and language, and
 * kept current in the scene when the language changes. Each test writes its own strings.csv to a
 * temporary folder and starts a harness with that folder as its content root. Fixtures derived
 * from the main one differ only in the dictionary they pass: none at all, one without a header,
 * one without Portuguese, and two that are too big. LanguageManager is reached through static
 * calls, so the language set in a test holds for the rest of it. Failures are checked through
 * placeholder texts and log lines.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/resources/ContentFile.h"
#include "engine/serialize/Instantiate.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/LanguageManager.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/LocalizedTextDebug.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::TestHarness;

// A content folder holding only a dictionary, for one test.
class DictionaryFolder {
  public:
    // A null csv leaves the folder empty, which is how a missing dictionary is set up. The process
    // id and the serial number give each folder a name of its own, so test programs running side
    // by side do not share one.
    explicit DictionaryFolder(const std::string* csv) {
        static int serial = 0;
        dir_ = fs::temp_directory_path() /
               ("orvik-lang-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        fs::create_directories(dir_);
        // Binary mode writes the bytes as they stand, including the \r\n line ends. The stream is
        // a temporary, so the file is flushed and closed by the end of this statement.
        if (csv) std::ofstream(dir_ / "strings.csv", std::ios::binary) << *csv;
    }
    ~DictionaryFolder() {
        // With an error code remove_all reports trouble instead of throwing, which must not happen
        // in a destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }

  private:
    fs::path dir_;
};

// Each row is a case for the parser: a comment before the header, \r\n line ends, a blank row, a
// key that is commented out, a key given twice and quoted cells with commas inside. Four entries
// remain: keys, txt_yes, txt_no and txt_quoted.
const std::string kDictionary =
    "// The dictionary of the tests,,,\"\"\r\n"
    "keys,pt-BR,en-US,es\r\n"
    "txt_yes,Sim,Yes,Sí\r\n"
    "txt_no,Não,No,No\r\n"
    "\r\n"
    "// txt_yes,Comentário,Comment,Comentario\r\n"
    "txt_yes,Repetido,Repeated,Repetido\r\n"
    "txt_quoted,\"Olá, mundo\",\"Hello, world\",\"Hola, mundo\"\r\n";

class LanguageManagerTest : public ::testing::Test {
  protected:
    // Derived fixtures pass another text, or null for no file. The pointer is read only while the
    // folder is being built.
    explicit LanguageManagerTest(const std::string* csv = &kDictionary)
        : folder_(csv), h(TestHarness::Options{.contentRoot = folder_.path()}) {}

    // The order of these two members matters: the folder has to be written before the harness
    // starts on its path, and it is removed only after the harness has shut down.
    DictionaryFolder folder_;
    TestHarness h;
};

TEST_F(LanguageManagerTest, LoadsLanguagesInColumnOrderAndStartsInPortuguese) {
    EXPECT_TRUE(LanguageManager::ready());
    // The header cells pt-BR and en-US are known by their language part alone; the index of a
    // language is its column counted from the one after the keys.
    EXPECT_EQ(LanguageManager::loadedLanguages(), (std::vector<std::string>{"pt", "en", "es"}));
    EXPECT_EQ(LanguageManager::currentLanguage(), "pt");
    EXPECT_EQ(LanguageManager::GetWord("txt_yes"), "Sim");  // the first row of a key wins
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_quoted"), "Hello, world");
    EXPECT_EQ(LanguageManager::GetWord(2, "txt_no"), "No");
    EXPECT_EQ(LanguageManager::GetWord("  txt_no \t"), "Não");  // keys are trimmed
    EXPECT_EQ(LanguageManager::GetWord(""), "");
    // Comments and empty rows add nothing; the header row is an entry of its own.
    EXPECT_EQ(LanguageManager::dictionary().size(), 4u);
    EXPECT_EQ(LanguageManager::GetWord("en", "keys"), "en-US");
}

// A failed lookup gives a visible text in place of the word. It names the language by its code in
// capitals, or by its index if it was asked for by index, and shows the key already trimmed.
TEST_F(LanguageManagerTest, MissingLanguagesKeysAndIndicesShowPlaceholders) {
    struct Case {
        std::string got;
        std::string expected;
    };
    // The lookups run while this table is being filled, so their warnings are in the log before
    // the checks below.
    const Case cases[] = {
        {LanguageManager::GetWord("fr", "txt_yes"), "[FR missing]"},
        {LanguageManager::GetWord("en", "txt_maybe"), "[EN key \"txt_maybe\" missing]"},
        {LanguageManager::GetWord(" txt_maybe "), "[PT key \"txt_maybe\" missing]"},
        {LanguageManager::GetWord(7, "txt_yes"), "[lang. index 7 missing]"},
        {LanguageManager::GetWord(-1, "txt_yes"), "[lang. index -1 missing]"},
        {LanguageManager::GetWord(1, "txt_maybe"), "[lang. index 1 key \"txt_maybe\" missing]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    EXPECT_TRUE(
        h.log().containsExact("LanguageManager: tried to access fr language but it is missing."));
    EXPECT_TRUE(h.log().containsExact(
        "LanguageManager: tried to access index 7 language but it is missing."));
    EXPECT_TRUE(h.log().containsExact(
        "LanguageManager: tried to access index -1 language but it is missing."));
    // One warning each for fr, 7 and -1; the three lookups of txt_maybe in languages that exist
    // add none.
    EXPECT_EQ(h.log().count(engine::LogLevel::Warning), 3u);  // a missing key is not logged
}

// The parts between <&> are looked up one by one in the same language and joined without a
// separator.
TEST_F(LanguageManagerTest, CompositeKeysJoinTheirPartsAndQuotedLiterals) {
    // Spaces around a part are trimmed, but those inside the quotes stay, so the literal keeps its
    // blanks on both sides of the dash.
    EXPECT_EQ(LanguageManager::GetWord("txt_yes <&> \" - \" <&> txt_no"), "Sim - Não");
    // A pair of quotes with nothing between them is an empty literal and adds nothing.
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_yes<&>\"\"<&>txt_no"), "YesNo");
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_yes<&>\"<&>txt_no"), "Yes\"No");  // a lone quote
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_yes<&><&>txt_no"), "YesNo");      // an empty part
    // A missing part puts its placeholder in its own place; the parts that were found are kept.
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_yes<&>txt_maybe"),
              "Yes[EN key \"txt_maybe\" missing]");
}

class Listener {
  public:
    int calls = 0;
    void Changed() { ++calls; }
};

TEST_F(LanguageManagerTest, LanguageChangesRunTheListeners) {
    Listener listener;
    LanguageManager::RegisterLangChangeEvent(listener, &Listener::Changed);
    EXPECT_EQ(listener.calls, 1);  // registered after the load: run at once

    LanguageManager::SetLanguage("en");
    EXPECT_EQ(LanguageManager::currentLanguageIndex(), 1);
    LanguageManager::SetLanguage(2);
    EXPECT_EQ(LanguageManager::currentLanguage(), "es");
    // One call at registration and one for each of the two changes, by code and by index.
    EXPECT_EQ(listener.calls, 3);

    // Neither de nor index 3 exists, as the three languages have the indices 0 to 2. A refused
    // change must leave the language alone and must not run the listeners.
    LanguageManager::SetLanguage("de");
    LanguageManager::SetLanguage(3);
    EXPECT_EQ(LanguageManager::currentLanguage(), "es");  // unchanged
    EXPECT_EQ(listener.calls, 3);
    EXPECT_TRUE(
        h.log().containsExact("LanguageManager: tried to access de language but it is missing."));
    EXPECT_TRUE(h.log().containsExact(
        "LanguageManager: tried to access index 3 language but it is missing."));

    // The change to index 0 that follows is a valid one, so a count that stays at 3 shows that the
    // listener is really gone.
    LanguageManager::UnregisterLangChangeEvent(listener, &Listener::Changed);
    LanguageManager::SetLanguage(0);
    EXPECT_EQ(listener.calls, 3);
}

// A localized text takes the words first written in its Text component as its key, then replaces
// them with the translation.
TEST_F(LanguageManagerTest, LocalizedTextsShowTheirKeyInTheCurrentLanguage) {
    // Upper covers capitals beyond ASCII, ã to Ã, and Fixed names its language in capitals to show
    // that the case of the code does not matter.
    ASSERT_TRUE(h.LoadSceneText(R"({"objects": [
      { "name": "Plain", "components": [ { "type": "Text", "text": "txt_yes" }, { "type": "LocalizedText" } ] },
      { "name": "Upper", "components": [ { "type": "Text", "text": "txt_no" },
                                         { "type": "LocalizedText", "forceUpper": true } ] },
      { "name": "Fixed", "components": [ { "type": "Text", "text": "txt_yes" },
                                         { "type": "LocalizedText", "forceLanguage": "EN" } ] } ]})"));
    auto text = [&](const char* name) {
        return h.scene().Find(name)->GetComponent<engine::Text>()->text;
    };
    EXPECT_EQ(text("Plain"), "Sim");
    EXPECT_EQ(text("Upper"), "NÃO");
    EXPECT_EQ(text("Fixed"), "Yes");
    EXPECT_EQ(h.scene().Find("Plain")->GetComponent<LocalizedText>()->key, "txt_yes");

    // The new words are there without a step: the change itself runs the listeners. Fixed keeps to
    // its own language.
    LanguageManager::SetLanguage("es");
    EXPECT_EQ(text("Plain"), "Sí");
    EXPECT_EQ(text("Fixed"), "Yes");

    // A new key is shown at once, in the language now set.
    h.scene().Find("Plain")->GetComponent<LocalizedText>()->SetKey("txt_quoted");
    EXPECT_EQ(text("Plain"), "Hola, mundo");

    // Destruction is complete only after the next step, so the count is read then. It must drop by
    // exactly one, or a language change would still call a text that no longer exists.
    const size_t listeners = LanguageManager::onLanguageChange().Count();
    engine::Destroy(h.scene().Find("Upper"));
    h.Step();
    EXPECT_EQ(LanguageManager::onLanguageChange().Count(), listeners - 1);
}

// The development keys: P and O step through the languages (only the latest debug text reacts),
// the arrows move every debug text, U and I move it sideways at spacingMult times that speed.
TEST_F(LanguageManagerTest, DebugTextsFollowTheDevelopmentKeys) {
    ASSERT_TRUE(h.LoadSceneText(R"({"objects": [
      { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
        { "name": "Label", "components": [ { "type": "RectTransform" }, { "type": "Text", "text": "txt_yes" },
          { "type": "LocalizedTextDebug", "moveSpeed": 60, "spacingMult": 2 } ] } ] } ]})"));
    // Lets the debug text start before the first key is pressed.
    h.Step();
    auto* rect = h.scene().Find("/Canvas/Label")->GetComponent<engine::RectTransform>();
    const int first = LanguageManager::currentLanguageIndex();
    h.PressKey(engine::KeyCode::P);
    EXPECT_EQ(LanguageManager::currentLanguageIndex(), first + 1);
    h.PressKey(engine::KeyCode::O);
    EXPECT_EQ(LanguageManager::currentLanguageIndex(), first);

    struct Case {
        engine::KeyCode key;
        engine::Vector2 perSecond;
    };
    for (Case c :
         {Case{engine::KeyCode::RightArrow, {60, 0}}, Case{engine::KeyCode::UpArrow, {0, 60}},
          Case{engine::KeyCode::I, {120, 0}}, Case{engine::KeyCode::U, {-120, 0}}}) {
        // The label is not put back between cases, so each movement is measured from where the
        // last one ended.
        const engine::Vector2 before = rect->anchoredPosition();
        engine::InputFeed::Key(c.key, true);
        h.Step(60);
        engine::InputFeed::Key(c.key, false);
        h.Step();
        const engine::Vector2 moved = rect->anchoredPosition() - before;
        // A frame moves the label by 1 unit, or 2 with U and I, so the tolerance of 2.5 allows for
        // one frame more or less.
        EXPECT_NEAR(moved.x, c.perSecond.x, 2.5f) << static_cast<int>(c.key);
        EXPECT_NEAR(moved.y, c.perSecond.y, 2.5f) << static_cast<int>(c.key);
    }
}

// Dictionaries that do not load, or load with gaps.
const std::string kNoHeader = "txt_yes,Sim,Yes\n";
// One language code is a single letter, and the last row ends before its second cell.
const std::string kNoPortuguese = "keys,en-US,f\ntxt_yes,Yes,Oui\ntxt_short,Short\n";

// Starts with an empty content folder.
class MissingDictionary : public LanguageManagerTest {
  protected:
    MissingDictionary() : LanguageManagerTest(nullptr) {}
};

// With nothing loaded there is no current language either, so the placeholder has a blank where
// its code would be.
TEST_F(MissingDictionary, IsReportedAndTriedAgainOnEveryCall) {
    EXPECT_EQ(LanguageManager::GetWord("txt_yes"), "[ missing]");
    EXPECT_FALSE(LanguageManager::ready());
    const std::string error =
        "LanguageManager: Couldn't find dictionary file at \"Resources/strings\".";
    EXPECT_TRUE(h.log().containsExact(error));
    // Each failed try logs the same line, so counting it shows that the manager does not give up
    // after the first.
    size_t tries = 0;
    for (const auto& e : h.log().entries()) tries += e.text == error ? 1 : 0;
    EXPECT_GE(tries, 2u);

    // The file appears while the game is running, and the next lookup finds it without a restart.
    std::ofstream(folder_.path() / "strings.csv", std::ios::binary) << kDictionary;
    EXPECT_EQ(LanguageManager::GetWord("txt_yes"), "Sim");
}

class HeaderlessDictionary : public LanguageManagerTest {
  protected:
    HeaderlessDictionary() : LanguageManagerTest(&kNoHeader) {}
};

// The first row is an ordinary entry and no row begins with keys, so the columns cannot be matched
// to languages.
TEST_F(HeaderlessDictionary, IsReportedAndStaysNotReady) {
    EXPECT_FALSE(LanguageManager::ready());
    EXPECT_TRUE(h.log().containsExact(
        "LanguageManager: invalid CSV format. Couldn't find \"keys\" column."));
}

class DictionaryWithoutPortuguese : public LanguageManagerTest {
  protected:
    DictionaryWithoutPortuguese() : LanguageManagerTest(&kNoPortuguese) {}
};

// A cell that is missing from a row whose key exists reads as an empty text, not as a placeholder;
// the placeholder is kept for keys that are not there at all.
TEST_F(DictionaryWithoutPortuguese, StartsInTheFirstLanguageAndReadsMissingCellsAsEmpty) {
    EXPECT_EQ(LanguageManager::currentLanguage(), "en");
    EXPECT_EQ(LanguageManager::loadedLanguages(),
              (std::vector<std::string>{"en", "f"}));  // short header kept
    EXPECT_EQ(LanguageManager::GetWord("f", "txt_yes"), "Oui");
    EXPECT_EQ(LanguageManager::GetWord("en", "txt_short"), "Short");
    EXPECT_EQ(LanguageManager::GetWord("f", "txt_short"), "");
}

// Dictionaries that would take far more memory than their size.
std::string WideHeaderLongKeys() {
    // Builds 20000 language columns, then 20000 rows that hold a key and no cells. With the header
    // row that makes 20001 keys. The text is far below the file size limit, so it gets past that
    // check and is stopped by the one on the size of the table.
    std::string csv = "keys";
    for (int i = 0; i < 20000; ++i) csv += ",l";
    csv += "\n";
    for (int i = 0; i < 20000; ++i) csv += "k" + std::to_string(i) + "\n";
    return csv;
}
const std::string kWideHeaderLongKeys = WideHeaderLongKeys();
// The header line takes 8 bytes and the filler alone is as long as the limit, so the file is 8
// bytes too large.
const std::string kOversized = "keys,pt\n" + std::string(engine::kMaxDictionaryFileBytes, 'k');

class OversizedDictionary : public LanguageManagerTest {
  protected:
    OversizedDictionary() : LanguageManagerTest(&kOversized) {}
};

TEST_F(OversizedDictionary, IsRefusedBeforeItIsRead) {
    EXPECT_FALSE(LanguageManager::ready());
    EXPECT_TRUE(h.log().contains("strings.csv: larger than the limit of 2 MiB"));
}

class WideDictionary : public LanguageManagerTest {
  protected:
    WideDictionary() : LanguageManagerTest(&kWideHeaderLongKeys) {}
};

TEST_F(WideDictionary, IsRefusedInsteadOfHoldingATextPerKeyAndLanguage) {
    // 20001 keys in 20000 languages would be 400 million texts from 180 KB.
    EXPECT_FALSE(LanguageManager::ready());
    EXPECT_TRUE(
        h.log().contains("LanguageManager: strings: 20001 keys in 20000 languages would "
                         "hold more texts than a file of"));
    // A refused dictionary must not block a later one: a good text loaded straight from memory is
    // accepted and used.
    EXPECT_TRUE(LanguageManager::LoadDictionaryText(kDictionary, "inline"));
    EXPECT_EQ(LanguageManager::GetWord("txt_yes"), "Sim");
}

}  // namespace
}  // namespace game
