/*
 * Checks the text form of a replay script in both directions. One test fills a script in by hand,
 * writes it out with Text() and expects Parse() to bring back equal values. Another feeds loosely
 * formatted text that must still be accepted. A table of broken texts then has to be refused with
 * a message that starts with the file and line and contains the reason. No engine is started, so a
 * failure here points to the reader or writer of the format and not to playback.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/replay/ReplayScript.h"

namespace replayscripttest {
namespace {

using engine::ReplayScript;

// Sets each listed field of the event, with neutral defaults for what a kind does not use, so a
// call needs to name only the values up to the last one that matters to it.
engine::InputEvent ev(engine::InputEvent::Kind kind, int id = 0, engine::Vector2 at = {},
                      engine::Vector3 tilt = {}, engine::KeyCode key = engine::KeyCode::None,
                      bool on = false, float value = 0.0f, std::string axis = {}) {
    engine::InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = at;
    e.vector = tilt;
    e.key = key;
    e.on = on;
    e.value = value;
    e.axis = std::move(axis);
    return e;
}

const std::string kHead = "orvik-replay 1\nbegin\n";

TEST(ReplayScriptText, EveryKindOfEntryReadsBackAsWritten) {
    ReplayScript s;
    s.scene = "scenes/other.json";
    s.width = 1024;
    s.height = 768;
    // This is 2^64 - 1, the largest unsigned 64-bit value. Reading the seed as a signed integer or
    // passing it through a double would lose it.
    s.seed = 18446744073709551615ull;
    s.language = engine::SystemLanguage::ChineseTraditional;
    s.store = "start.json";
    s.frames = 50;
    using K = engine::InputEvent::Kind;
    auto input = [&](int64_t frame, engine::InputEvent in) {
        ReplayScript::Entry e;
        e.frame = frame;
        e.input = std::move(in);
        s.entries.push_back(e);
    };
    input(0, ev(K::AccelerometerPresent, 0, {}, {}, engine::KeyCode::None, true));
    // One third has no exact decimal form, so the text must carry enough digits (nine significant
    // ones are enough for a float) for the same value to come back. The negative and near-limit
    // coordinates of the next entry probe the accepted range.
    input(1, ev(K::TouchDown, 3, {640.25f, 1.0f / 3.0f}));
    input(1, ev(K::TouchMove, 3, {-12.5f, 99999.0f}));
    input(2, ev(K::TouchUp, 3, {0.1f, 0.2f}));
    input(2, ev(K::TouchCancel, 1));
    input(3, ev(K::Pointer, 0, {5, 6}));
    input(3, ev(K::MouseButton, 2, {}, {}, engine::KeyCode::None, true));
    input(4, ev(K::Key, 0, {}, {}, engine::KeyCode::Back, true));
    input(4, ev(K::Key, 0, {}, {}, engine::KeyCode::F3, false));
    input(5, ev(K::Acceleration, 0, {}, {0.1f, -0.7f, -1.0f}));
    input(6, ev(K::Axis, 0, {}, {}, engine::KeyCode::None, false, -0.5f, "Horizontal"));
    ReplayScript::Entry screen;
    screen.frame = 7;
    screen.type = ReplayScript::Entry::Type::Screen;
    screen.width = 800;
    screen.height = 600;
    s.entries.push_back(screen);
    ReplayScript::Entry slow;
    // 49 is the last frame that fits a script of 50, as frames count from 0. An entry on frame 50
    // would be refused, just as the EndBeforeLastInput case refuses input on frame 9 with "end 9".
    slow.frame = 49;
    slow.type = ReplayScript::Entry::Type::FrameTime;
    slow.dt = 0.05f;
    s.entries.push_back(slow);

    std::string error;
    auto back = ReplayScript::Parse(s.Text(), "a.replay", error);
    ASSERT_TRUE(back) << error << "\n" << s.Text();
    EXPECT_EQ(back->scene, s.scene);
    EXPECT_EQ(back->width, 1024);
    EXPECT_EQ(back->height, 768);
    EXPECT_EQ(back->seed, s.seed);
    EXPECT_EQ(back->language, s.language);
    EXPECT_EQ(back->store, "start.json");
    EXPECT_EQ(back->step, s.step);
    EXPECT_EQ(back->frames, 50);
    // Compares the whole list at once, so a lost, added or reordered entry fails as well as a
    // changed value.
    EXPECT_EQ(back->entries, s.entries) << s.Text();
}

// The text mixes line endings, puts a comment ahead of the version line and another behind a
// value, indents an entry, separates it with a tab and leaves a blank line before the end. None of
// this may change what is read.
TEST(ReplayScriptText, CommentsBlankLinesAndCarriageReturnsAreAllowed) {
    std::string error;
    auto s = ReplayScript::Parse(
        "# made by hand\r\norvik-replay 1\r\n\r\nstore new  # a new game\nbegin\n"
        "  4\tkey Space down\n\nend 5\n",
        "hand.replay", error);
    ASSERT_TRUE(s) << error;
    // The word "new" stands for starting without a store and is read as an empty name, not as a
    // file called "new".
    EXPECT_TRUE(s->store.empty());
    ASSERT_EQ(s->entries.size(), 1u);
    EXPECT_EQ(s->entries[0].frame, 4);
    EXPECT_EQ(s->entries[0].input.key, engine::KeyCode::Space);
}

struct Malformed {
    const char* name;
    std::string text;
    const char* where;  // "file:line:"
    const char* says;
};

class ReplayScriptMalformed : public ::testing::TestWithParam<Malformed> {};

TEST_P(ReplayScriptMalformed, IsRefusedNamingTheFileAndLine) {
    std::string error;
    auto s = ReplayScript::Parse(GetParam().text, "bad.replay", error);
    EXPECT_FALSE(s);
    // With a start position of 0, rfind can match only at the very beginning, so the message must
    // open with the file and line. The reason checked next may stand anywhere in it.
    EXPECT_EQ(error.rfind(GetParam().where, 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayScriptMalformed,
    ::testing::Values(
        Malformed{"Empty", "", "bad.replay:1:", "empty"},
        Malformed{"NotAReplay", "{\"json\": 1}\n", "bad.replay:1:", "not a replay"},
        Malformed{"FutureVersion", "orvik-replay 2\nbegin\nend 1\n", "bad.replay:1:", "version"},
        Malformed{"UnknownHeader", "orvik-replay 1\ncolour red\nbegin\nend 1\n",
                  "bad.replay:2:", "unknown header"},
        Malformed{"NoBegin", "orvik-replay 1\nseed 3\n", "bad.replay:3:", "begin"},
        Malformed{"HugeSize", "orvik-replay 1\nsize 99999x720\nbegin\nend 1\n",
                  "bad.replay:2:", "16 to 8192"},
        Malformed{"NegativeSeed", "orvik-replay 1\nseed -1\nbegin\nend 1\n",
                  "bad.replay:2:", "seed"},
        Malformed{"ZeroStep", "orvik-replay 1\nstep 0\nbegin\nend 1\n", "bad.replay:2:", "step"},
        Malformed{"UnknownLanguage", "orvik-replay 1\nlanguage Klingon\nbegin\nend 1\n",
                  "bad.replay:2:", "language"},
        Malformed{"NoEnd", kHead + "3 key Back down\n", "bad.replay:4:", "cut off"},
        Malformed{"TextAfterEnd", kHead + "end 4\n5 key Back down\n",
                  "bad.replay:4:", "after the \"end\""},
        Malformed{"EndBeforeLastInput", kHead + "9 key Back down\nend 9\n",
                  "bad.replay:4:", "before its last input"},
        Malformed{"AbsurdFrameCount", kHead + "end 99999999999999999999\n",
                  "bad.replay:3:", "frame count"},
        Malformed{"FramesGoBack", kHead + "5 key Back down\n4 key Back up\nend 9\n",
                  "bad.replay:4:", "comes after"},
        Malformed{"NegativeFrame", kHead + "-1 key Back down\nend 9\n",
                  "bad.replay:3:", "frame number"},
        Malformed{"FrameOnly", kHead + "5\nend 9\n", "bad.replay:3:", "without an event"},
        Malformed{"UnknownEvent", kHead + "5 jump 3\nend 9\n", "bad.replay:3:", "unknown event"},
        Malformed{"MissingCoordinate", kHead + "5 touch-down 0 10\nend 9\n",
                  "bad.replay:3:", "FINGER X Y"},
        Malformed{"HugeCoordinate", kHead + "5 touch-down 0 1e30 10\nend 9\n",
                  "bad.replay:3:", "100000"},
        Malformed{"NotANumber", kHead + "5 pointer nan 10\nend 9\n", "bad.replay:3:", "100000"},
        Malformed{"AbsurdFinger", kHead + "5 touch-up 4096 1 1\nend 9\n",
                  "bad.replay:3:", "0 to 63"},
        Malformed{"UnknownKey", kHead + "5 key Delete down\nend 9\n",
                  "bad.replay:3:", "unknown key"},
        Malformed{"KeyNeitherDownNorUp", kHead + "5 key Back sideways\nend 9\n",
                  "bad.replay:3:", "\"down\" or \"up\""},
        Malformed{"InfiniteTilt", kHead + "5 tilt inf 0 -1\nend 9\n", "bad.replay:3:", "tilt"},
        Malformed{"AxisOutOfRange", kHead + "5 axis Horizontal 7\nend 9\n",
                  "bad.replay:3:", "-1 to 1"},
        Malformed{"LongFrameTime", kHead + "5 frame-time 30\nend 9\n",
                  "bad.replay:3:", "frame time"},
        Malformed{"TinyScreen", kHead + "5 screen 2x2\nend 9\n", "bad.replay:3:", "screen"},
        Malformed{"NulByte", kHead + std::string("5 key Back\0 down\nend 9\n", 21),
                  "bad.replay:3:", "NUL"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace replayscripttest
