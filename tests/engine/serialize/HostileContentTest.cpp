/*
 * Feeds scene, prefab, animation, picture and video files with extreme content to the loaders and
 * the validator, and expects a reported error instead of a crash, an endless run or a wrapped
 * number. Small cases go as text through ExpectOneError, which loads them in a fresh TestHarness.
 * Cases that need several files are written into a TempContent folder first and then loaded from
 * there, so the folder object has to outlive whatever reads from it. Errors are matched by
 * fragments that hold the JSON path, so a change of wording or path format in the engine shows up
 * here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/serialize/JsonFile.h"
#include "engine/serialize/Prefab.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/testing/TestHarness.h"
#include "tests/support/Recorder.h"

namespace fs = std::filesystem;
using engine::LoadReport;
using engine::testing::TestHarness;

namespace {

struct Case {
    const char* name;
    // An owning string, because some cases are put together at run time from repeated pieces.
    std::string json;
    const char* expected;  // a fragment of the one error reported
};

// Gives an empty string for n = 0. A negative n is not allowed: the cast to size_t would turn it
// into a huge size for reserve.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * size_t(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Wraps one component's JSON in the smallest scene that can hold it. The component is the first of
// the first object, which is why the expected paths of such cases begin with
// /objects/0/components/0.
std::string OneComponent(const std::string& component) {
    return R"({ "objects": [ { "components": [ )" + component + " ] } ] }";
}

// Demands exactly one error, so a loader that reports follow-up errors for the same mistake fails
// too. The ASSERT guards the errors[0] below it; when it fails it returns from this helper only,
// and the caller's loop goes on with the next case.
void ExpectOneError(const Case& c) {
    TestHarness h;
    LoadReport report;
    EXPECT_FALSE(h.LoadSceneText(c.json, &report)) << c.name;
    ASSERT_EQ(report.errors.size(), 1u) << c.name << "\n" << report.text();
    // The printed error is cut to 400 characters because the path in a deeply nested case can be
    // thousands of steps long.
    EXPECT_NE(report.errors[0].find(c.expected), std::string::npos)
        << c.name << "\n got: " << report.errors[0].substr(0, 400);
}

// A content folder on disk that lives as long as the object. The process id in its name keeps test
// programs running side by side apart, but two objects alive at once in one process would share
// the same folder.
struct TempContent {
    fs::path root = fs::temp_directory_path() / ("orvik-hostile-" + std::to_string(::getpid()));
    TempContent() {
        fs::create_directories(root / "Prefebs");
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "anim");
    }
    ~TempContent() {
        // With an error_code, remove_all reports a failed removal there instead of throwing, and
        // an exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The folder part of rel must exist already, since an ofstream creates files but no folders.
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read right after.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};

}  // namespace

// Two kinds of limit are covered. 1e999 does not fit a double, whose largest value is about
// 1.8e308, so the number itself is refused; 1e308 does fit and is refused by the range of its
// field. The layer 4294967301 is 2^32 + 5, which would pass as layer 5 if it were cut to 32 bits
// before the check.
TEST(HostileContent, NumbersOutOfRangeAreErrorsWithTheirPath) {
    const Case cases[] = {
        {"beyond a double", R"({ "objects": [ { "position": [1e999, 0] } ] })",
         "inline.json: /objects/0/position/0: number out of range"},
        {"beyond a double, as a field",
         OneComponent(R"({ "type": "Recorder", "label": "x", "speed": -1e999 })"),
         "inline.json: /objects/0/components/0/speed: number out of range"},
        {"position beyond the world", R"({ "objects": [ { "position": [0, 1e308] } ] })",
         "/objects/0/position/1: expected a number from -100000 to 100000, got 1e+308"},
        {"rotation beyond the world", R"({ "objects": [ { "rotation": 1e30 } ] })",
         "/objects/0/rotation: expected a number from -100000 to 100000"},
        {"scale too large", R"({ "objects": [ { "scale": [1, 1e9] } ] })",
         "/objects/0/scale/1: expected a number from -1000 to 1000"},
        {"layer wrapping into range", R"({ "objects": [ { "layer": 4294967301 } ] })",
         "/objects/0/layer: expected a layer number from 0 to 31"},
        {"collider larger than the world",
         OneComponent(R"({ "type": "BoxCollider2D", "size": [1e30, 1] })"),
         "/objects/0/components/0/size/0: expected a number from -100000 to 100000, got 1e+30"},
        {"radius larger than the world",
         OneComponent(R"({ "type": "CircleCollider2D", "radius": 200000 })"),
         "/objects/0/components/0/radius: expected a size above 0 up to 100000, got 200000"},
        {"collider of no size", OneComponent(R"({ "type": "BoxCollider2D", "size": [1, 0] })"),
         "/objects/0/components/0/size/1: expected a size above 0 up to 100000, got 0"},
        {"negative radius", OneComponent(R"({ "type": "CircleCollider2D", "radius": -2 })"),
         "/objects/0/components/0/radius: expected a size above 0 up to 100000, got -2"},
        {"order beyond an int",
         OneComponent(R"({ "type": "SpriteRenderer", "sortingOrder": 99999999999999 })"),
         "/objects/0/components/0/sortingOrder: expected an integer from -2147483648 to "
         "2147483647, got 99999999999999"},
        {"order beyond 16 bits",
         OneComponent(R"({ "type": "SpriteRenderer", "sortingOrder": 40000 })"),
         "/objects/0/components/0/sortingOrder: expected a sorting order from -32768 to 32767, got "
         "40000"},
        {"int field beyond an int", OneComponent(R"({ "type": "Recorder", "number": 3000000000 })"),
         "/objects/0/components/0/number: expected an integer from -2147483648 to 2147483647"},
        {"float field beyond a float", OneComponent(R"({ "type": "Recorder", "speed": 1e300 })"),
         "/objects/0/components/0/speed: expected a number from -1000000000 to 1000000000"},
        {"negative damping", OneComponent(R"({ "type": "Rigidbody2D", "drag": -1 })"),
         "/objects/0/components/0/drag: expected a number from 0 to 1000000000, got -1"},
        {"particles without end",
         OneComponent(R"({ "type": "ParticleSystem", "maxParticles": 2000000000 })"),
         "/objects/0/components/0/maxParticles: expected a particle count from 0 to 100000"},
        {"particles of no end of size",
         OneComponent(R"({ "type": "ParticleSystem", "startSize": 1e300 })"),
         "/objects/0/components/0/startSize: expected a number from -100000 to 100000"},
        {"giant letters", OneComponent(R"({ "type": "Text", "fontSize": 2000000000 })"),
         "/objects/0/components/0/fontSize: expected a font size from 0 to 1000"},
        {"vector in a list",
         OneComponent(R"({ "type": "Recorder", "points": [[0, 0], [0, -1e6]] })"),
         "/objects/0/components/0/points/1/1: expected a number from -100000 to 100000"},
    };
    for (const auto& c : cases) ExpectOneError(c);
}

// Recursion over input this deep could use up the stack, so the depth has to be refused while the
// text is parsed. The scene load must report a single error for it, and parsing the same text
// directly must fail with the depth message, which shows that the limit does not depend on the
// scene loader.
TEST(HostileContent, NestingIsLimitedBeforeAnythingRecursesOnIt) {
    const Case cases[] = {
        {"6000 nested children",
         R"({ "objects": [ )" + Repeat(R"({ "children": [ )", 6000) + Repeat("] }", 6000) + " ] }",
         "inline.json: /objects/0/children/0/children/0/"},
        {"130000 nested lists",
         OneComponent(R"({ "type": "Recorder", "points": )" + Repeat("[", 130000) +
                      Repeat("]", 130000) + " }"),
         "inline.json: /objects/0/components/0/points/0/0/0/"},
    };
    for (const auto& c : cases) {
        ExpectOneError(c);
        std::string error;
        EXPECT_FALSE(engine::ParseJsonText(c.json, "deep.json", error));
        EXPECT_NE(error.find("lists and objects nest deeper than 64 levels"), std::string::npos)
            << error.substr(0, 300);
    }
    std::string error;
    // The limit itself is still allowed: 64 lists inside each other parse, so only the 65th level
    // is an error.
    EXPECT_TRUE(engine::ParseJsonText(Repeat("[", 64) + Repeat("]", 64), "ok.json", error))
        << error;
}

TEST(HostileContent, PrefabsPlacingThemselvesAndDeepFileChainsAreRefused) {
    TempContent content;
    // The last entry is written apart because JSON allows no comma after the final item. With four
    // copies per level, unchecked expansion would grow as 4, 16, 64 and so on.
    const std::string fourSelves = R"({ "name": "Loop", "children": [ )" +
                                   Repeat(R"({ "prefab": "Prefebs/Loop" }, )", 3) +
                                   R"({ "prefab": "Prefebs/Loop" } ] })";
    content.write("Prefebs/Loop.json", fourSelves);
    content.write("Prefebs/A.json",
                  R"({ "name": "A", "children": [ { "prefab": "Prefebs/B" } ] })");
    content.write("Prefebs/B.json",
                  R"({ "name": "B", "children": [ { "prefab": "Prefebs/A" } ] })");
    // Each file nests 30 objects and places the next: 90 levels in all, each file alone fine.
    for (int i = 0; i < 3; ++i) {
        const std::string next =
            i < 2 ? R"({ "prefab": "Prefebs/Deep)" + std::to_string(i + 1) + R"(" })" : "";
        // 29 wrappers and the inner object make 30 objects, each adding an object level and a list
        // level to the JSON. That is 60 levels, or 61 with the placed prefab, so the file stays
        // under the parser's 64 and only the chain of files goes too deep.
        content.write("Prefebs/Deep" + std::to_string(i) + ".json",
                      Repeat(R"({ "children": [ )", 29) + "{ \"children\": [" + next + "] }" +
                          Repeat("] }", 29));
    }
    // No cycle, but each level places the next six times: 6^7 objects.
    for (int i = 0; i < 8; ++i) {
        const std::string next = R"({ "prefab": "Prefebs/Wide)" + std::to_string(i + 1) + R"(" })";
        // Wide7 ends the chain with an empty list. Wide0 to Wide6 multiply by six, giving 279936
        // copies of Wide7, well over the limit of 100000 objects, at a depth of only eight files.
        content.write(
            "Prefebs/Wide" + std::to_string(i) + ".json",
            R"({ "children": [ )" + (i < 7 ? Repeat(next + ", ", 5) + next : "") + " ] }");
    }
    // One scene places the four bad prefabs, so the checks below also show that the first error
    // does not hide the later ones.
    content.write("scenes/game.json", R"({ "objects": [ { "prefab": "Prefebs/Loop" },
        { "prefab": "Prefebs/A" }, { "prefab": "Prefebs/Deep0" }, { "prefab": "Prefebs/Wide0" } ] })");

    // Declared before the scene that is given its address, so it is destroyed after it.
    engine::Resources res(content.root);
    engine::Scene scene("test");
    scene.setResources(&res);
    LoadReport report;
    EXPECT_FALSE(engine::SceneLoader::LoadFile(scene, res, content.root / "scenes/game.json",
                                               report, false));
    const std::string text = report.text();
    EXPECT_NE(text.find("Loop.json: /children/0/prefab: the prefab \"Prefebs/Loop\" places "
                        "itself (Prefebs/Loop -> Prefebs/Loop)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("places itself (Prefebs/A -> Prefebs/B -> Prefebs/A)"), std::string::npos)
        << text;
    EXPECT_NE(text.find("objects nest deeper than 64 levels"), std::string::npos) << text;
    EXPECT_NE(text.find("Wide7.json: /: more than 100000 objects in one load (placing "
                        "Prefebs/Wide0 -> Prefebs/Wide1"),
              std::string::npos)
        << text;

    // A prefab placed at run time is checked the same way, and nothing of it stays.
    TestHarness::Options o;
    o.contentRoot = content.root;
    TestHarness h(o);
    // Loading the prefab as a resource succeeds although it places itself; the cycle counts only
    // once it is instantiated.
    auto loop = h.engine().resources().Load<engine::Prefab>("Prefebs/Loop");
    ASSERT_TRUE(loop);
    EXPECT_EQ(
        engine::SceneLoader::Instantiate(h.scene(), h.engine().resources(), *loop, nullptr, report),
        nullptr);
    // A refused prefab must leave no half-built root behind in the running scene.
    EXPECT_TRUE(h.scene().roots().empty());

    // The validator reports them instead of never finishing.
    EXPECT_NE(engine::ContentValidator::Validate(content.root, content.root)
                  .text()
                  .find("Prefebs/Loop\" places itself"),
              std::string::npos);
}

// One validator run over a folder with many bad files has to name them all, so an unreadable file
// may not stop the walk. Each fragment below belongs to a different file.
TEST(HostileContent, TheValidatorReportsEveryKindOfFileItCannotRead) {
    TempContent content;
    content.write("Prefebs/Far.json", R"({ "name": "Far", "position": [1e999, 0] })");
    content.write("scenes/huge.json", R"({ "objects": [ { "position": [1e308, 0] } ] })");
    content.write("anim/fast.json", R"({ "states": [ { "name": "A", "speed": 1e999 } ] })");
    // About 400 KB of brackets, far below the size limit, so it is the nesting that gets this file
    // refused.
    content.write("scenes/deep.json",
                  R"({ "objects": )" + Repeat("[", 200000) + Repeat("]", 200000) + " }");
    fs::create_directories(content.root / "sprites");
    content.write("sprites/dot.svg", R"(<svg width="." height="4"></svg>)");
    // A width of 40 digits must count as no usable width, with the same message as the lone dot
    // above.
    content.write("sprites/digits.svg",
                  "<svg width=\"" + std::string(40, '9') + "\" height=\"4\">");
    content.write("sprites/wide.svg", R"(<svg viewBox="0 0 20000 10"></svg>)");
    content.write("scenes/pictures.json", R"({ "objects": [ { "components": [
        { "type": "SpriteRenderer", "sprite": "sprites/dot" },
        { "type": "SpriteRenderer", "sprite": "sprites/digits" },
        { "type": "SpriteRenderer", "sprite": "sprites/wide" } ] } ] })");
    fs::create_directories(content.root / "video");
    content.write("video/endless.json", R"({ "width": 8, "height": 8, "fps": 12,
        "frames": { "pattern": "video/f%03d", "count": 2000000000 } })");
    // The file has to exist before resize_file can stretch it. The new size is 16777217 bytes, one
    // more than 16 MiB, so this tests the exact edge without building the content in memory.
    std::ofstream(content.root / "scenes/big.json").close();
    fs::resize_file(content.root / "scenes/big.json", (std::uintmax_t{16} << 20) + 1);

    const std::string text = engine::ContentValidator::Validate(content.root, content.root).text();
    for (const char* expected : {
             "Prefebs/Far.json: /position/0: number out of range",
             "scenes/huge.json: /objects/0/position/0: expected a number from -100000 to 100000",
             "anim/fast.json: /states/0/speed: number out of range",
             "scenes/deep.json: /objects/0/0/0/",
             "scenes/big.json: larger than the limit of 16 MiB",
             "video/endless.json: /frames/count: expected the number of frames (1 to 100000)",
             "sprites/dot.svg: the <svg> element has neither width and height nor a viewBox",
             "sprites/digits.svg: the <svg> element has neither width and height nor a viewBox",
             "sprites/wide.svg: the picture is larger than 16384 pixels on a side",
         }) {
        // The loop uses EXPECT, so one missing message does not hide the others.
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n"
                                                          << text.substr(0, 2000);
    }

    // The game's own scene loading takes the same road.
    TestHarness::Options o;
    o.contentRoot = content.root;
    TestHarness h(o);
    LoadReport report;
    // Reading /dev/zero has no end, so the loader must refuse it by the kind of file before it
    // reads; a check of how much was read would come too late.
    EXPECT_FALSE(h.engine().LoadScene("/dev/zero", report));
    EXPECT_NE(report.text().find("/dev/zero: not a regular file"), std::string::npos)
        << report.text();
}
