/*
 * Checks which files the content reader accepts: regular files within a size limit, and nothing
 * else. The first test calls ReadContentFile on a table of ordinary, special, oversized and
 * missing paths and looks at the message of each refusal. The second goes through
 * Resources::LoadText to show that the limit holds there too.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/ContentFile.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

struct TempFolder {
    // The process id keeps test processes that run at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("orvik-cf-" + std::to_string(::getpid()));
    TempFolder() { fs::create_directories(dir); }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(ContentFile, OnlyRegularFilesWithinTheLimitAreRead) {
    TempFolder t;
    std::ofstream(t.dir / "small.json") << "{}";
    // Sparse: one byte past the limit costs no disk.
    std::ofstream(t.dir / "huge.json").close();
    fs::resize_file(t.dir / "huge.json", engine::kMaxContentFileBytes + 1);
    // Opening a pipe for reading normally blocks until a writer appears. A reader that did not
    // guard against this would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((t.dir / "pipe.json").c_str(), 0600), 0);

    struct Case {
        fs::path file;
        const char* expected;  // empty: read
    };
    const Case cases[] = {
        {t.dir / "small.json", ""},
        {"/dev/zero", "/dev/zero: not a regular file"},
        {t.dir / "pipe.json", "pipe.json: not a regular file"},  // and no wait for a writer
        {t.dir, ": not a regular file"},
        {t.dir / "huge.json", "huge.json: larger than the limit of 16 MiB"},
        {t.dir / "missing.json", "missing.json: cannot be read"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto text = engine::ReadContentFile(c.file, error);
        if (*c.expected == '\0') {
            EXPECT_EQ(text.value_or("?"), "{}") << c.file;
        } else {
            EXPECT_FALSE(text) << c.file;
            EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": " << error;
        }
    }
    std::string error;
    // The optional last argument replaces the default limit. The file holds two bytes, so a limit
    // of 1 is just too small.
    EXPECT_FALSE(engine::ReadContentFile(t.dir / "small.json", error, 1));
    EXPECT_NE(error.find("larger than the limit of 1 bytes"), std::string::npos) << error;
}

TEST(ContentFile, TextResourcesGoThroughTheSameLimit) {
    TempFolder t;
    std::ofstream(t.dir / "strings.csv") << "keys,pt\nk,texto\n";
    engine::Resources res(t.dir);
    std::string error;
    EXPECT_TRUE(res.LoadText("strings", error).has_value());
    EXPECT_FALSE(res.LoadText("strings", error, 4).has_value());
    EXPECT_NE(error.find("strings.csv: larger than the limit"), std::string::npos) << error;
    // A resource that does not exist gives no value and no error, unlike one that is refused. The
    // variable still holds the previous message, so this also shows that LoadText clears it.
    EXPECT_FALSE(res.LoadText("nothing", error).has_value());
    EXPECT_EQ(error, "");
}
