/*
 * Checks that resource names cannot reach files outside the content root. It puts one file outside
 * the root and two inside, then asks for names that should load, names that escape, and one that
 * does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

TEST(Resources, PathsThatLeaveTheContentRootAreRefusedAndLogged) {
    fs::path base = fs::temp_directory_path() / ("orvik-res-" + std::to_string(::getpid()));
    fs::create_directories(base / "content" / "sub");
    std::ofstream(base / "secret.txt") << "outside";
    std::ofstream(base / "content" / "strings.csv") << "keys,pt\n";
    std::ofstream(base / "content" / "build_number") << "42";
    // The link's own path lies inside the root while its target does not, so comparing path text
    // is not enough to refuse it; the link has to be resolved.
    fs::create_symlink(base / "secret.txt", base / "content" / "sub" / "link.txt");

    engine::Resources res(base / "content");
    engine::LogCapture log;
    EXPECT_EQ(res.LoadText("strings").value_or(""), "keys,pt\n");
    EXPECT_EQ(res.LoadText("build_number").value_or(""), "42");
    for (const char* bad : {"../secret", "/etc/passwd", "sub/../../secret", "sub/link"}) {
        EXPECT_FALSE(res.LoadText(bad).has_value()) << bad;
    }
    EXPECT_GE(log.count(engine::LogLevel::Error), 4u);
    EXPECT_TRUE(log.contains("outside the content root"));
    EXPECT_FALSE(res.LoadText("missing").has_value());
    fs::remove_all(base);
}
