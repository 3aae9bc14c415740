/*
 * Feeds argument lists to CommandLine::Parse and checks what comes back, without starting the
 * game. The parse helper puts a program name in front, so the tables hold just what a user would
 * type after it. One test walks through refused lines, which must give no result and an error
 * text; the others check the fields set by accepted lines, including the solve and validate
 * subcommands and the options that choose a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"

namespace {

// The list is taken by value because argv points into its strings. The program name has to go in
// before the pointers are gathered: inserting it afterwards would move the strings and leave the
// pointers dangling. {"--seed", "42"} reaches Parse as three arguments.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string* error = nullptr) {
    args.insert(args.begin(), "orvik");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& a : args) argv.push_back(a.data());
    std::string e;
    auto c = CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), e);
    if (error) *error = e;
    return c;
}

}  // namespace

TEST(CommandLine, RejectsValuesThatAreNotExactlyWhatTheOptionTakes) {
    // Several rows sit just past a limit: 86401 seconds is refused while 86400 is accepted further
    // down, and 18446744073709551616 is 2^64, one more than 64 bits can hold. An option with an
    // empty value and an option with no value at all are separate cases. The later rows combine
    // options that are accepted elsewhere but not together, or leave out a needed partner, such as
    // --room without --screenshot.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "0"},
        {"--seconds", "-0"},
        {"--seconds", "-1"},
        {"--seconds", "inf"},
        {"--seconds", "nan"},
        {"--seconds", "1e30"},
        {"--seconds", "86401"},
        {"--seconds", "5s"},
        {"--seconds", " 5"},
        {"--seconds", "+5"},
        {"--seconds", ""},
        {"--seconds"},
        {"--size", "1280x720junk"},
        {"--size", "1280x"},
        {"--size", "x720"},
        {"--size", "1280X720"},
        {"--size", "15x720"},
        {"--size", "1280x8193"},
        {"--size", "-1280x720"},
        {"--size", "1280x+720"},
        {"--seed", "abc"},
        {"--seed", "12abc"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", ""},
        {"validate", "a", "b"},
        {"validate", "--headless"},
        {"--screenshot", "x.png", "validate"},
        {"--replay"},
        {"--replay", "a.replay", "--headless"},
        {"--replay", "a.replay", "--record", "b.replay"},
        {"--record", "a.replay", "--screenshot", "x.png"},
        {"--record", "a.replay", "validate"},
        {"--room", "Det_Sala"},
        {"--room", "Det_Sala", "--headless"},
        {"--screenshot", "x.png", "--room"},
        {"solve", "validate"},
        {"solve", "--headless"},
        {"solve", "--max-states", "0"},
        {"solve", "--max-states", "many"},
        {"--bogus"},
        {"stray"},
    };
    for (const auto& args : bad) {
        std::string joined;
        // The brackets make an empty argument or a leading space visible in a failure message, as
        // in [--seconds][ 5].
        for (auto& a : args) joined += "[" + a + "]";
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << joined;
        EXPECT_FALSE(error.empty()) << joined;
    }
}

TEST(CommandLine, ReadsWellFormedValues) {
    auto c = parse({"--headless", "--seconds", "2.5", "--size", "1920x1080", "--seed", "42",
                    "--verbose", "--overlay"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mode, CommandLine::Mode::Headless);
    EXPECT_FLOAT_EQ(c->seconds, 2.5f);
    EXPECT_EQ(c->width, 1920);
    EXPECT_EQ(c->height, 1080);
    EXPECT_EQ(c->seed, 42u);
    EXPECT_TRUE(c->verbose);
    EXPECT_TRUE(c->overlay);

    // The largest 64-bit seed has to survive exactly; reading it through a double or a signed type
    // would change it or fail.
    auto big = parse({"--seed", "18446744073709551615", "--seconds", "86400"});
    ASSERT_TRUE(big);
    EXPECT_EQ(big->seed, 18446744073709551615u);
    EXPECT_EQ(big->mode, CommandLine::Mode::Play);
    EXPECT_FALSE(big->overlay) << "never on unless asked for";

    auto headless = parse({"--headless"});
    ASSERT_TRUE(headless);
    EXPECT_EQ(headless->seconds, 0.0f);  // until Ctrl-C

    auto replay = parse({"--replay", "a.replay", "--prefs", "out"});
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->mode, CommandLine::Mode::Replay);
    EXPECT_EQ(replay->replay, "a.replay");
    auto record = parse({"--headless", "--record", "b.replay"});
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mode, CommandLine::Mode::Headless);
    EXPECT_EQ(record->record, "b.replay");

    // --screenshot decides the mode even with --headless beside it. No --seconds is given, so the
    // 1.0 checked below is the default for a screenshot, whereas plain --headless gets 0.
    auto shot = parse({"--screenshot", "a.png", "--headless"});
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->mode, CommandLine::Mode::Screenshot);
    auto room = parse({"--room", "Det_Sala", "--screenshot", "b.png"});
    ASSERT_TRUE(room);
    EXPECT_EQ(room->mode, CommandLine::Mode::Screenshot);
    EXPECT_EQ(room->room, "Det_Sala");
    EXPECT_EQ(shot->seconds, 1.0f);
}

TEST(CommandLine, SolveTakesTheSceneAndAStateLimit) {
    auto c = parse({"--content", "/c", "solve", "--scene", "a.json", "--max-states", "500"});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->mode, CommandLine::Mode::Solve);
    EXPECT_EQ(c->contentRoot, "/c");
    EXPECT_EQ(c->scene, "a.json");
    EXPECT_EQ(c->maxStates, 500u);
}

TEST(CommandLine, ValidateTakesTheContentFolderBeforeOrAfterIt) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--content", "/c", "validate", "scenes/game.json"},
             {"validate", "scenes/game.json", "--content", "/c"},
             {"validate", "--content", "/c", "scenes/game.json"}}) {
        auto c = parse(args);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->mode, CommandLine::Mode::Validate);
        EXPECT_EQ(c->contentRoot, "/c");
        EXPECT_EQ(c->validateTarget, "scenes/game.json");
    }
    // Without a target the field stays empty rather than naming a default scene, which keeps
    // "check the whole folder" distinct from "check this file".
    auto bare = parse({"--content", "/c", "validate"});
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->mode, CommandLine::Mode::Validate);
    EXPECT_TRUE(bare->validateTarget.empty());
}

TEST(CommandLine, TheKioskAndTheTileMapAreScenesOfTheirOwn) {
    // The scene options and the mode are independent: --kiosk alone still plays, and adding
    // --headless changes the mode but not the scene. The empty row pins the defaults.
    const struct {
        std::vector<std::string> args;
        const char* scene;
        bool kiosk;
        CommandLine::Mode mode;
    } cases[] = {
        {{"--kiosk"}, "scenes/kiosk.json", true, CommandLine::Mode::Play},
        {{"--kiosk", "--headless", "--seconds", "5"},
         "scenes/kiosk.json",
         true,
         CommandLine::Mode::Headless},
        {{"--tiles", "--screenshot", "t.png"},
         "scenes/tiles.json",
         false,
         CommandLine::Mode::Screenshot},
        {{}, "scenes/game.json", false, CommandLine::Mode::Play},
    };
    for (const auto& c : cases) {
        auto cmd = parse(c.args);
        ASSERT_TRUE(cmd);
        EXPECT_EQ(cmd->scene, c.scene);
        EXPECT_EQ(cmd->kiosk, c.kiosk);
        EXPECT_EQ(cmd->mode, c.mode);
    }
}
