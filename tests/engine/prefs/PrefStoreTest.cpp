#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/prefs/PrefStore.h"

namespace fs = std::filesystem;
using engine::PrefStore;

namespace {
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("orvik-prefs-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(PrefStore, ValuesKeepTheirTypeAcrossARestart) {
    TempDir dir;
    fs::path file = dir.path / "prefs.json";
    {
        PrefStore s(file);
        s.SetInt("_worldNow_", 3);
        s.SetFloat("volume", 1.0f);  // a whole float stays a float
        s.SetFloat("time", 12.25f);
        s.SetString("name", "Orvik \"the\" brave");
        EXPECT_TRUE(s.Save());
        EXPECT_FALSE(fs::exists(dir.path / "prefs.json.tmp"));
    }
    PrefStore s(file);
    EXPECT_EQ(s.GetInt("_worldNow_"), 3);
    EXPECT_EQ(s.GetFloat("volume", -1.0f), 1.0f);
    EXPECT_EQ(s.GetInt("volume", -1), -1);  // one type per key
    EXPECT_EQ(s.GetFloat("time"), 12.25f);
    EXPECT_EQ(s.GetString("name"), "Orvik \"the\" brave");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    s.DeleteAll();
    s.SetInt("after", 1);
    s.Save();
    EXPECT_EQ(PrefStore(file).values().size(), 1u);
}

TEST(PrefStore, ADamagedFileIsMovedAsideReportedAndTheStoreStartsEmpty) {
    const char* damaged[] = {"{ \"values\": { \"a\": 1 ", "[1, 2]",
                             "{ \"values\": { \"a\": [1] } }", ""};
    for (const char* text : damaged) {
        TempDir dir;
        fs::path file = dir.path / "prefs.json";
        std::ofstream(file) << text;
        engine::LogCapture log;
        PrefStore s(file);
        EXPECT_TRUE(s.values().empty()) << text;
        ASSERT_TRUE(s.quarantined().has_value()) << text;
        EXPECT_EQ(readAll(*s.quarantined()), text);  // the damaged bytes are kept for inspection
        EXPECT_TRUE(log.contains("prefs.json")) << text;
        EXPECT_EQ(log.count(engine::LogLevel::Error), 1u);
        s.SetInt("fresh", 1);
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(PrefStore(file).GetInt("fresh"), 1);
    }
}

TEST(PrefStore, AFailedWriteKeepsThePreviousFile) {
    TempDir dir;
    fs::path file = dir.path / "prefs.json";
    PrefStore s(file);
    s.SetInt("level", 2);
    ASSERT_TRUE(s.Save());
    std::string before = readAll(file);
    // The temporary file cannot be created where a folder of that name stands.
    fs::create_directories(dir.path / "prefs.json.tmp");
    engine::LogCapture log;
    s.SetInt("level", 3);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(readAll(file), before);
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(log.contains("preferences"));
}
