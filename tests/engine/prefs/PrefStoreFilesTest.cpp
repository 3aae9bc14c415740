/*
 * Checks how PrefStore behaves when something other than a plain, writable file stands at its path
 * or at that of its temporary file. The tests set up the obstacle, then construct the store, since
 * loading happens in the constructor. They judge the outcome by the disk, by quarantined() and by
 * the log; to catch load messages, the capture has to exist before the store.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/testing/TestHarness.h"
#include "tests/engine/prefs/PrefsTestFiles.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;
using namespace prefs_test;

namespace {
const char* kSaved = "{ \"format\": 1, \"values\": { \"_chvsTtl_\": 4 } }";
}

// Nobody writes to the pipe, so a plain blocking open for reading would hang here: that the
// constructor returns at all is part of the check. Moving the pipe away frees the name, and Save()
// then makes a regular file.
TEST(PrefStoreFiles, APipeIsNeverWaitedOnAndIsMovedAside) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file().c_str(), 0644), 0);
    LogCapture log;
    PrefStore s(dir.file());
    EXPECT_TRUE(s.values().empty());
    ASSERT_TRUE(s.quarantined());
    EXPECT_TRUE(log.contains("not a regular file"));
    s.SetInt("a", 1);
    EXPECT_TRUE(s.Save());
    EXPECT_TRUE(fs::is_regular_file(dir.file()));
}

TEST(PrefStoreFiles, AFileBeyondTheBoundIsSetAsideUnread) {
    TempDir dir;
    WriteAll(dir.file(), kSaved);
    // Grows the good file to one byte past the limit; the same size under the new name shows it
    // was moved whole.
    fs::resize_file(dir.file(), PrefStore::kMaxFileBytes + 1);
    LogCapture log;
    PrefStore s(dir.file());
    EXPECT_TRUE(s.values().empty());
    ASSERT_TRUE(s.quarantined());
    EXPECT_EQ(fs::file_size(*s.quarantined()), PrefStore::kMaxFileBytes + 1);
    EXPECT_TRUE(log.contains("larger than 16 MB"));
}

TEST(PrefStoreFiles, AFolderInThePlaceOfTheFileIsLeftAloneAndReportedOnce) {
    TempDir dir;
    fs::create_directories(dir.file());
    WriteAll(dir.file() / "photo.png", "keep me");
    LogCapture log;
    PrefStore s(dir.file());
    EXPECT_TRUE(log.contains("is a folder"));
    EXPECT_FALSE(s.quarantined());
    s.SetInt("a", 1);
    for (int i = 0; i < 2000; ++i) s.SaveWhenDue();
    EXPECT_EQ(ReadAll(dir.file() / "photo.png"), "keep me");
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.damaged"));
    EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp"));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);  // at the load, and at the first failed save
    EXPECT_NE(s.saveProblem().find("is a folder"), std::string::npos);
}

TEST(PrefStoreFiles, ALinkIsFollowedAndStaysALink) {
    struct Case {
        const char* what;
        bool targetExists;
    };
    // With the target absent, the load falls back to 0 and the save must create the file through
    // the dangling link.
    for (Case c : {Case{"to a save elsewhere", true}, Case{"to a file not there yet", false}}) {
        TempDir dir;
        fs::create_directories(dir.path / "synced");
        fs::path target = dir.path / "synced" / "save.json";
        if (c.targetExists) WriteAll(target, kSaved);
        // A relative target is resolved from the link's own folder, so this names synced/save.json
        // inside dir. Renaming a finished file over the link would replace it and fail the
        // is_symlink check.
        fs::create_symlink("synced/save.json", dir.file());
        {
            PrefStore s(dir.file());
            EXPECT_EQ(s.GetInt("_chvsTtl_"), c.targetExists ? 4 : 0) << c.what;
            s.SetInt("_worldNow_", 2);
            EXPECT_TRUE(s.Save()) << c.what;
        }
        EXPECT_TRUE(fs::is_symlink(dir.file())) << c.what;
        EXPECT_EQ(fs::read_symlink(dir.file()), "synced/save.json") << c.what;
        EXPECT_EQ(PrefStore(target).GetInt("_worldNow_"), 2) << c.what;
        EXPECT_EQ(PrefStore(dir.file()).GetInt("_worldNow_"), 2) << c.what;
    }
}

TEST(PrefStoreFiles, ALinkLoopStartsEmptyAndSavingFailsQuietly) {
    TempDir dir;
    // The link names itself, so it can never be resolved.
    fs::create_symlink("prefs.json", dir.file());
    LogCapture log;
    PrefStore s(dir.file());
    s.SetInt("a", 1);
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(s.SaveWhenDue());
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(fs::is_symlink(dir.file()));
}

// The name is 246 + 5 = 251 bytes; ".tmp" makes 255, but ".damaged" makes 259. As the damaged file
// cannot be set aside, Save() has to refuse, or it would destroy the only copy.
TEST(PrefStoreFiles, AFileThatCannotBeMovedAsideIsNeitherClaimedMovedNorWrittenOver) {
    TempDir dir;
    // The name leaves room for ".tmp" but not for ".damaged" (255 bytes at most).
    fs::path file = dir.path / (std::string(246, 'p') + ".json");
    const std::string damaged = "{ \"values\": ";
    WriteAll(file, damaged);
    LogCapture log;
    PrefStore s(file);
    EXPECT_FALSE(log.contains("moved to"));
    EXPECT_TRUE(log.contains("could not be moved aside (File name too long)"));
    EXPECT_FALSE(s.quarantined());
    s.SetInt("a", 1);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(ReadAll(file), damaged);
}

TEST(PrefStoreFiles, ASaveFailureIsReportedOnceWithItsReasonAndRetriedWithBackOff) {
    TempDir dir;
    LogCapture log;
    PrefStore s(dir.file());
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save());
    fs::create_directories(dir.path / "prefs.json.tmp");  // what a read-only folder looks like
    // The comma runs both calls each round, so the value waiting to be saved ends at 2999.
    for (int i = 0; i < 3000; ++i) s.SetInt("a", i), s.SaveWhenDue();
    EXPECT_EQ(log.count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.contains("Is a directory"));

    // Another reason is news.
    fs::remove(dir.path / "prefs.json.tmp");
    // This link does not loop: the system gives the same error when a link is opened with link
    // following turned off.
    fs::create_symlink("elsewhere", dir.path / "prefs.json.tmp");
    for (int i = 0; i < 3000; ++i) s.SaveWhenDue();
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.contains("Too many levels of symbolic links"));

    // Once the folder can be written again, a save happens within the longest wait.
    fs::remove(dir.path / "prefs.json.tmp");
    // At most kMaxRetryWait + 1 calls are made, so a store that never retries fails the test
    // instead of hanging it.
    int calls = 0;
    while (s.dirty() && calls <= PrefStore::kMaxRetryWait) s.SaveWhenDue(), ++calls;
    EXPECT_FALSE(s.dirty());
    EXPECT_GT(calls, 1);  // it was waiting, not trying every call
    EXPECT_TRUE(log.contains("works again"));
    EXPECT_EQ(PrefStore(dir.file()).GetInt("a"), 2999);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
}

TEST(PrefStoreFiles, TheGameKeepsPlayingWithoutAnErrorEveryFrameWhenSavingFails) {
    engine::testing::TestHarness h{engine::testing::TestHarness::Options{.persistPrefs = true}};
    h.prefs().SetInt("a", 1);
    h.Step();
    fs::create_directories(h.tempDir() / "prefs.json.tmp");
    for (int frame = 0; frame < 600; ++frame) {
        h.prefs().SetInt("frame", frame);
        h.Step();
    }
    EXPECT_EQ(h.log().count(LogLevel::Error), 1u);
    fs::remove(h.tempDir() / "prefs.json.tmp");
    // No value is set any more: the pending 599 must reach the disk by the retry alone.
    h.Step(PrefStore::kMaxRetryWait + 1);
    EXPECT_EQ(PrefStore(h.tempDir() / "prefs.json").GetInt("frame"), 599);
}
