/*
 * Turns the replay files in the walkthrough folder into one parameterised test each, which runs
 * the file through ReplayCheck and reports its failures one by one. A separate test looks at the
 * folder itself and requires a replay beside each step script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/walkthrough/ReplayCheck.h"

namespace walkthroughreplaytest {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(ORVIK_CONTENT_DIR) / "walkthrough";

// The recorded walkthrough and every segment replay that exists beside it.
std::vector<std::string> Recordings() {
    std::vector<std::string> names;
    // With an error code, a missing folder gives an empty list instead of an exception while the
    // tests are being registered.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(kFolder, ec))
        if (e.path().extension() == ".replay") names.push_back(e.path().stem().string());
    // The order of directory entries is unspecified, so sorting keeps the order of the tests
    // stable.
    std::sort(names.begin(), names.end());
    return names;
}

class WalkthroughReplay : public ::testing::TestWithParam<std::string> {};

// Each replay meets its milestones at the recorded frames and ends with the recorded store.
TEST_P(WalkthroughReplay, MeetsEveryMilestoneAndEndsWithTheRecordedStore) {
    const auto check = walkthrough::ReplayCheck::Run(kFolder / (GetParam() + ".replay"));
    for (const auto& f : check.failures) ADD_FAILURE() << f;
    EXPECT_GT(check.milestones, 0u) << "a walkthrough without milestones checks nothing";
}

INSTANTIATE_TEST_SUITE_P(Shipped, WalkthroughReplay, ::testing::ValuesIn(Recordings()),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Test names may hold letters, digits and underscores but no dashes,
                             // so "00-tutorial" becomes "00_tutorial".
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(WalkthroughFiles, EverySegmentIsRecorded) {
    std::error_code ec;
    // This also stops the test when the folder is missing, where the loop below would find no
    // entries and pass.
    ASSERT_TRUE(fs::exists(kFolder / "walkthrough.replay"));
    for (const auto& e : fs::directory_iterator(kFolder, ec)) {
        if (e.path().extension() != ".steps") continue;
        const fs::path base = kFolder / e.path().stem();
        EXPECT_TRUE(fs::exists(base.string() + ".replay")) << e.path() << " is not recorded";
    }
}

}  // namespace
}  // namespace walkthroughreplaytest
