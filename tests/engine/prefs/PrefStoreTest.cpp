/*
 * Checks what PrefStore keeps, changes or refuses when values pass through its file. The
 * round-trip tests set values, save, and open a second store on the same path, so that the answer
 * comes from disk and not from memory. The damage tests write raw text first and let the
 * constructor load it: text unusable as a whole is moved aside, while a single bad value costs
 * only its key.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

TEST(PrefStore, ValuesKeepTheirTypeAcrossARestart) {
    TempDir dir;
    fs::path file = dir.file();
    {
        PrefStore s(file);
        s.SetInt("_worldNow_", 3);
        s.SetFloat("volume", 1.0f);  // a whole float stays a float
        s.SetFloat("time", 12.25f);
        s.SetString("name", "Orvik \"the\" brave");
        EXPECT_TRUE(s.Save());
        // A finished save leaves no temporary file behind.
        EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp"));
    }
    PrefStore s(file);
    EXPECT_EQ(s.GetInt("_worldNow_"), 3);
    EXPECT_EQ(s.GetFloat("volume", -1.0f), 1.0f);
    EXPECT_EQ(s.GetInt("volume", -1), -1);  // one type per key
    EXPECT_EQ(s.GetFloat("time"), 12.25f);
    EXPECT_EQ(s.GetString("name"), "Orvik \"the\" brave");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    // The earlier keys must vanish from the file too: a save replaces its content rather than
    // merging into it, so only "after" is left.
    s.DeleteAll();
    s.SetInt("after", 1);
    s.Save();
    EXPECT_EQ(PrefStore(file).values().size(), 1u);
}

TEST(PrefStore, WhatIsSavedReadsBackAtTheNextStart) {
    struct Case {
        const char* what;
        std::function<void(PrefStore&)> set;
        std::optional<PrefStore::Value> expected;  // nothing: the key is gone
    };
    // C3 opens a two-byte sequence but a space follows, and FF never occurs in UTF-8. Each bad
    // byte becomes one U+FFFD (EF BF BD), while the space and the "!" stay.
    const std::string invalidUtf8 = "caf\xC3 \xFF!";
    // The text with a NUL is built with its length, 8, because a bare literal would end at the
    // NUL. Floats are compared without tolerance, so the saved digits must read back as the very
    // same float.
    const Case cases[] = {
        {"infinity is kept as the largest float", [](PrefStore& s) { s.SetFloat("k", INFINITY); },
         FLT_MAX},
        {"minus infinity", [](PrefStore& s) { s.SetFloat("k", -INFINITY); }, -FLT_MAX},
        {"NaN removes the key",
         [](PrefStore& s) {
             // A good value goes in first, so that NaN has something to remove.
             s.SetFloat("k", 1.0f);
             s.SetFloat("k", NAN);
         },
         std::nullopt},
        {"largest float", [](PrefStore& s) { s.SetFloat("k", FLT_MAX); }, FLT_MAX},
        {"smallest subnormal",
         [](PrefStore& s) { s.SetFloat("k", std::numeric_limits<float>::denorm_min()); },
         std::numeric_limits<float>::denorm_min()},
        {"a tenth", [](PrefStore& s) { s.SetFloat("k", 0.1f); }, 0.1f},
        {"a large whole float", [](PrefStore& s) { s.SetFloat("k", 1e20f); }, 1e20f},
        {"int extremes", [](PrefStore& s) { s.SetInt("k", INT_MIN); }, INT_MIN},
        {"int max", [](PrefStore& s) { s.SetInt("k", INT_MAX); }, INT_MAX},
        {"control bytes and quotes in a text",
         [](PrefStore& s) { s.SetString("k", std::string("a\0b\x1b\"\\\n\x7f", 8)); },
         std::string("a\0b\x1b\"\\\n\x7f", 8)},
        {"letters beyond ASCII", [](PrefStore& s) { s.SetString("k", "Olá, 😀"); },
         std::string("Olá, 😀")},
        {"bytes that are not UTF-8 become U+FFFD",
         [&](PrefStore& s) { s.SetString("k", invalidUtf8); },
         std::string("caf\xEF\xBF\xBD \xEF\xBF\xBD!")},
    };
    for (const Case& c : cases) {
        TempDir dir;
        LogCapture log;
        {
            PrefStore s(dir.file());
            // A neighbour key shows that an odd value does not spoil the rest of the file.
            s.SetInt("other", 5);
            c.set(s);
            EXPECT_TRUE(s.Save()) << c.what;
        }
        PrefStore back(dir.file());
        EXPECT_FALSE(back.quarantined()) << c.what;
        EXPECT_EQ(back.GetInt("other"), 5) << c.what;
        auto it = back.values().find("k");
        if (c.expected) {
            ASSERT_NE(it, back.values().end()) << c.what;
            EXPECT_EQ(it->second, *c.expected) << c.what;
        } else {
            EXPECT_EQ(it, back.values().end()) << c.what;
        }
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << c.what;
        EXPECT_FALSE(HasRawControlBytes(log)) << c.what;
    }
}

// The key holds a real escape byte, which the log must show as the four characters \x1b. The
// warning comes from SetFloat, so no file is needed.
TEST(PrefStore, ABadValueIsNamedOnceWithItsKeyEscaped) {
    LogCapture log;
    PrefStore s;
    for (int i = 0; i < 100; ++i) s.SetFloat("pos\x1b[2J", NAN);  // every frame, say
    EXPECT_EQ(log.count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.contains("pos\\x1b[2J"));
    EXPECT_FALSE(HasRawControlBytes(log));
}

TEST(PrefStore, AFileUnreadableAsAWholeIsMovedAsideAndTheStoreStartsEmpty) {
    // The brackets are balanced, so only the depth is wrong. A short list as a value would cost
    // just its key; this one must cost the whole file, without the parser running out of stack.
    std::string deep = "{ \"format\": 1, \"values\": { \"a\": " + std::string(200000, '[') +
                       std::string(200000, ']') + " } }";
    const std::pair<const char*, std::string> damaged[] = {
        {"cut short", "{ \"values\": { \"a\": 1 "},
        {"a list", "[1, 2]"},
        {"empty", ""},
        {"values not an object", "{ \"format\": 1, \"values\": 5 }"},
        {"format not a number", "{ \"format\": \"one\", \"values\": {} }"},
        {"comment never closed", "{ \"values\": {} /* "},
        {"text after the end", "{ \"values\": {} } {"},
        {"nested too deep for the stack", deep},
        {"terminal escapes and binary", "\x1b]0;owned\x07\x1b[2J\xFF\xFE\x00\x01"},
        {"escapes inside a key", "{ \"values\": { \"\x1b[31m\": } }"},
    };
    // Each text, even the empty one, counts as damage rather than as a first start: the bytes are
    // kept under another name, and the old name is free for the next save.
    for (const auto& [what, text] : damaged) {
        TempDir dir;
        WriteAll(dir.file(), text);
        LogCapture log;
        PrefStore s(dir.file());
        EXPECT_TRUE(s.values().empty()) << what;
        // Has to stop the test, as the next line dereferences the optional.
        ASSERT_TRUE(s.quarantined().has_value()) << what;
        EXPECT_EQ(ReadAll(*s.quarantined()), text) << what;  // kept for inspection
        EXPECT_TRUE(log.contains("prefs.json")) << what;
        EXPECT_TRUE(log.contains("moved to")) << what;
        EXPECT_EQ(log.count(LogLevel::Error), 1u) << what;
        EXPECT_FALSE(HasRawControlBytes(log)) << what;
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Save()) << what;
        EXPECT_EQ(PrefStore(dir.file()).GetInt("fresh"), 1) << what;
    }
}

TEST(PrefStore, OneBadValueDropsOnlyItsKeyAndACopyOfTheFileIsKept) {
    struct Case {
        const char* what;
        std::string entry;
        std::string named;  // how the warning shows the key
    };
    // 4294967296 is 2^32 and would wrap to 0 in 32 bits, -2147483649 is one below INT_MIN, and
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38.
    const Case cases[] = {
        {"a number too large for a double", "\"musicVolume\": 1e999", "/values/musicVolume"},
        {"a negative one", "\"musicVolume\": -1e999", "/values/musicVolume"},
        {"a number too large for a float", "\"musicVolume\": 1e39", "/values/musicVolume"},
        {"an int beyond 32 bits", "\"gameTimer\": 4294967296", "/values/gameTimer"},
        {"an int below 32 bits", "\"gameTimer\": -2147483649", "/values/gameTimer"},
        {"a list", "\"_livro_0\": [1]", "/values/_livro_0"},
        {"true", "\"_livro_0\": true", "/values/_livro_0"},
        {"null", "\"_livro_0\": null", "/values/_livro_0"},
        {"an object", "\"_livro_0\": { \"a\": 1 }", "/values/_livro_0"},
        {"a text that is not UTF-8", "\"name\": \"ab\xFF\"", "/values/name"},
        {"a text with a raw control byte", "\"name\": \"a\x1b[2Jb\"", "/values/name"},
        {"a key with terminal escapes", "\"\x1b]0;x\x07\": 1", "/values/\\x1b]0;x\\x07"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The bad entry stands between good ones, so the keys after it must load as well: one
        // before and two after give the 3 values.
        std::string text = "{ \"format\": 1, \"values\": { \"_chvsTtl_\": 4, " + c.entry +
                           ", \"Item_Elmo_posX_\": 1.5, \"_worldNow_\": 2 } }";
        WriteAll(dir.file(), text);
        LogCapture log;
        PrefStore s(dir.file());
        EXPECT_EQ(s.values().size(), 3u) << c.what;
        EXPECT_EQ(s.GetInt("_chvsTtl_"), 4) << c.what;
        EXPECT_EQ(s.GetFloat("Item_Elmo_posX_"), 1.5f) << c.what;
        EXPECT_EQ(s.GetInt("_worldNow_"), 2) << c.what;
        EXPECT_EQ(ReadAll(dir.file()), text) << c.what;  // not rewritten by reading
        // Here the file is copied, not moved: the original stays in place, and the copy keeps what
        // a later save would drop.
        EXPECT_EQ(ReadAll(dir.path / "prefs.json.damaged"), text) << c.what;
        EXPECT_EQ(log.count(LogLevel::Error), 0u) << c.what;
        EXPECT_TRUE(log.contains(c.named + ": ")) << c.what;
        EXPECT_FALSE(HasRawControlBytes(log)) << c.what;
    }
}

TEST(PrefStore, AChildsProgressSurvivesAnOverflowingValue) {
    TempDir dir;
    WriteAll(dir.file(), Fixture("progress-with-overflow.json"));
    {
        LogCapture log;
        PrefStore s(dir.file());
        EXPECT_FALSE(s.quarantined());
        EXPECT_EQ(s.GetInt("_chvsTtl_"), 4);
        EXPECT_EQ(s.GetInt("_tutorialCompleto_"), 1);
        EXPECT_EQ(s.GetFloat("Item_Elmo_posX_"), 3.25f);
        EXPECT_FALSE(s.HasKey("musicVolume"));
        EXPECT_FALSE(s.HasKey("gameTimer"));  // not wrapped to 0
        EXPECT_TRUE(log.contains("/values/musicVolume"));
        EXPECT_TRUE(log.contains("/values/gameTimer"));
        // This save writes the file without the two dropped keys, so from here on only the
        // .damaged copy still has them.
        s.SetInt("_chvsTtl_", 5);
        EXPECT_TRUE(s.Save());
    }
    PrefStore again(dir.file());
    EXPECT_EQ(again.GetInt("_chvsTtl_"), 5);
    EXPECT_EQ(again.GetInt("_worldNow_"), 2);
    EXPECT_EQ(again.values().size(), 9u);
    EXPECT_EQ(ReadAll(dir.path / "prefs.json.damaged"), Fixture("progress-with-overflow.json"));
}

TEST(PrefStore, AFileOfANewerFormatIsSetAsideNotRewritten) {
    TempDir dir;
    const std::string text = Fixture("newer-format.json");
    WriteAll(dir.file(), text);
    LogCapture log;
    PrefStore s(dir.file());
    EXPECT_TRUE(s.values().empty());
    ASSERT_TRUE(s.quarantined());
    // A suffix of its own keeps a file from a later format apart from a damaged one.
    EXPECT_EQ(s.quarantined()->filename(), "prefs.json.newer");
    EXPECT_TRUE(log.contains("newer"));
    s.SetInt("_chvsTtl_", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_EQ(ReadAll(dir.path / "prefs.json.newer"), text);
    EXPECT_EQ(PrefStore(dir.file()).GetInt("_chvsTtl_"), 1);
}

// The new content goes to prefs.json.tmp first, so a failure there leaves the old file whole. The
// store stays dirty, which keeps level 3 waiting for a later save.
TEST(PrefStore, AFailedWriteKeepsThePreviousFile) {
    TempDir dir;
    fs::path file = dir.file();
    PrefStore s(file);
    s.SetInt("level", 2);
    ASSERT_TRUE(s.Save());
    std::string before = ReadAll(file);
    // The temporary file cannot be created where a folder of that name stands.
    fs::create_directories(dir.path / "prefs.json.tmp");
    // Started after the good save, so what it catches belongs to the failed one.
    LogCapture log;
    s.SetInt("level", 3);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(log.contains("preferences"));
}

TEST(PrefStore, BytesLoadInMemoryWithoutTouchingTheDisk) {
    LogCapture log;
    PrefStore s = PrefStore::FromText("{ \"format\": 1, \"values\": { \"a\": 1, \"b\": 1e999 } }");
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(s.HasKey("b"));
    // With no file behind it, Save() has nothing to write and still reports success.
    EXPECT_TRUE(s.file().empty());
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(log.contains("/values/b"));
    // Unusable text gives an empty store, with no failure for the caller to handle.
    EXPECT_TRUE(PrefStore::FromText("\xFF").values().empty());
}
