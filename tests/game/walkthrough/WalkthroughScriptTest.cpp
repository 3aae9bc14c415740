/*
 * Checks the walkthrough tools from their failing side. The first test feeds broken scripts to the
 * step parser and compares its messages, then parses a good script to check the line numbers and
 * arguments. The second copies a shipped segment to a temporary folder, falsifies its milestone
 * and its final store, and expects the replay check to name both.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/walkthrough/ReplayCheck.h"
#include "tools/walkthrough/StepScript.h"

namespace walkthroughscripttest {
namespace {

namespace fs = std::filesystem;

// Malformed step lines are refused with the file, the line and what is wrong.
TEST(WalkthroughSteps, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait 1\nfly-to Lunessa\n", "s.steps:2: unknown step 'fly-to'"},
        {"take\n", "s.steps:1: expected take ITEM"},
        {"# a comment\nwait soon\n", "s.steps:2: 'soon' is not a number"},
        {"wait 99999\n", "s.steps:1: seconds must be 0 to 3600"},
        {"wait-for world Atlantis\n", "s.steps:1: no world named Atlantis"},
        {"wait-for stored\n", "s.steps:1: wrong number of words for 'stored'"},
        {"wait-for raining within 5\n", "s.steps:1: unknown condition 'raining'"},
        {"wait-for playable within later\n", "s.steps:1: 'later' is not a number"},
        {"auto-close-texts maybe\n", "s.steps:1: expected auto-close-texts on|off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(walkthrough::StepScript::Parse(c.text, "s.steps", error));
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the expected text but may go on after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    const auto ok = walkthrough::StepScript::Parse(
        "enter Jurassic   # by its English name\n\ntap 1.5 -2\nwait-for in-world Item_Balde "
        "Dinossauro within 9\nmilestone stored _livro_3 1\n",
        "s.steps", error);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(ok->steps.size(), 4u);
    EXPECT_EQ(ok->steps[1].line, 3);
    EXPECT_EQ(ok->steps[2].args.back(), "9");
}

std::string ReadAll(const fs::path& file) {
    // Binary mode keeps the bytes as they are in the file, line endings included.
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A recorded segment whose milestone or final store no longer matches is reported with the
// milestone's line and why it does not hold.
TEST(WalkthroughCheck, AMilestoneThatDoesNotHoldIsNamed) {
    const fs::path shipped = fs::path(ORVIK_CONTENT_DIR) / "walkthrough";
    const fs::path dir = fs::temp_directory_path() / "orvik-walkthrough-check";
    // A run that stopped at a failed assertion leaves its folder behind, so leftovers are cleared
    // before copying.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(shipped / "00-tutorial.replay", dir / "00-tutorial.replay");
    std::string milestones = ReadAll(shipped / "00-tutorial.milestones");
    const std::string real = " stored _tutorialCompleto_ 1";
    const size_t at = milestones.find(real);
    // If the shipped milestones no longer hold this text, the test stops here rather than
    // replacing at an invalid position.
    ASSERT_NE(at, std::string::npos);
    // The replay still stores 1, so expecting 2 must fail.
    milestones.replace(at, real.size(), " stored _tutorialCompleto_ 2");
    std::ofstream(dir / "00-tutorial.milestones") << milestones;
    // An empty store cannot match one that holds at least the tutorial entry, which gives the
    // second failure.
    std::ofstream(dir / "00-tutorial.end.json") << "{}";

    const auto check = walkthrough::ReplayCheck::Run(dir / "00-tutorial.replay");
    // This is an assertion because the lines below index both failures.
    ASSERT_EQ(check.failures.size(), 2u);
    const std::string line =
        std::to_string(std::count(milestones.begin(), milestones.begin() + at, '\n') + 1);
    EXPECT_NE(check.failures[0].find("00-tutorial.milestones:" + line +
                                     ": 'stored _tutorialCompleto_ 2'"),
              std::string::npos)
        << check.failures[0];
    EXPECT_NE(check.failures[0].find("the store holds _tutorialCompleto_ = 1"), std::string::npos)
        << check.failures[0];
    EXPECT_NE(check.failures[1].find("00-tutorial.end.json: the replay ends with another store"),
              std::string::npos)
        << check.failures[1];
    fs::remove_all(dir);
}

}  // namespace
}  // namespace walkthroughscripttest
