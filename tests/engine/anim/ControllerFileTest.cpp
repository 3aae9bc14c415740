/*
 * Feeds broken animator controllers to the file validator and checks that each error names the
 * file, the place in the JSON and the reason. A table holds one mistake per row, and the
 * Controller helper puts the broken piece into an otherwise good controller. Each text is written
 * to a temporary content folder, since the validator reads files and looks up frame pictures under
 * that root. The second test goes through the whole-folder validator and through scene loading, to
 * see that both pass on the path inside the controller.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/AnimatorFileCheck.h"
#include "engine/serialize/ContentValidator.h"
#include "engine/testing/TestHarness.h"

namespace fs = std::filesystem;

namespace {

// A content folder that exists as long as the object does. It has to be created inside a running
// test, because its name is built from current_test_info(), which is null otherwise.
struct Folder {
    fs::path root;
    Folder() {
        root = fs::temp_directory_path() /
               ("orvik-animfile-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "anim");
        fs::create_directories(root / "sprites");
        // The one picture that exists, so "sprites/a" resolves while "sprites/missing" is
        // reported.
        std::ofstream(root / "sprites" / "a.svg") << R"(<svg width="4" height="4"></svg>)";
    }
    ~Folder() { fs::remove_all(root); }
    // Replaces the file if it is there and returns its full path, ready for the validator. Only
    // the anim and sprites folders exist to write into.
    fs::path write(const std::string& rel, const std::string& text) const {
        std::ofstream(root / rel) << text;
        return root / rel;
    }
};

// A good controller with one thing broken per case.
std::string Controller(
    const std::string& state, const std::string& transition,
    const std::string& params = R"({ "name": "on", "type": "bool" }, { "name": "n", "type": "int" },
                                                      { "name": "go", "type": "trigger" }, { "name": "f", "type": "float" })") {
    // The positions are fixed, and the expected paths depend on them: state A is always index 0,
    // the state under test index 1 and the transition under test index 0. The params argument
    // replaces the whole default list, so a case that passes its own must still declare whatever
    // its transition uses.
    return R"({ "parameters": [ )" + params + R"( ],
      "layers": [ { "name": "Base", "states": [ { "name": "A", "length": 1 }, )" +
           state + R"( ],
                    "transitions": [ )" +
           transition + R"( ] } ] })";
}

// One row of the table of mistakes. The text is a std::string because most rows build it through
// Controller, while the expected parts are plain literals.
struct BadCase {
    const char* name;
    std::string text;
    const char* where;    // JSON path expected in the message
    const char* message;  // part of the message
};

}  // namespace

TEST(AnimatorControllerFile, EveryMistakeIsReportedWithFileAndJsonPath) {
    Folder f;
    const std::string okState = R"({ "name": "B", "length": 0.5, "frames": ["sprites/a"] })";
    const std::string okTransition =
        R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "on" } ] })";
    // A syntax error has no JSON path, so its row expects the line number after the file name, and
    // a missing top-level field is reported at "/". The rows that replace the parameters still
    // call theirs "on", so that okTransition stays valid and the parameter is the only mistake.
    // The numeric rows fail at different limits: 1e999 does not fit a double, 1e300 does but lies
    // outside the accepted range of plus or minus 1000000000, and 99999999999 is above the largest
    // int, 2147483647.
    const std::vector<BadCase> cases = {
        {"syntax", "{ \"layers\": [ }", "bad.json:1:", "syntax error"},
        {"no layers", R"({ "parameters": [] })", ": /: ", "missing \"layers\""},
        {"unknown state field", Controller(R"({ "name": "B", "lenght": 2 })", okTransition),
         "/layers/0/states/1/lenght", "unknown field"},
        {"zero length", Controller(R"({ "name": "B", "length": 0 })", okTransition),
         "/layers/0/states/1/length", "above 0"},
        {"missing frame",
         Controller(R"({ "name": "B", "frames": ["sprites/missing"] })", okTransition),
         "/layers/0/states/1/frames/0", "no resource at \"sprites/missing\""},
        {"frame outside content",
         Controller(R"({ "name": "B", "frames": ["../secret"] })", okTransition),
         "/layers/0/states/1/frames/0", "not a content path"},
        {"event after the end",
         Controller(
             R"({ "name": "B", "length": 0.5, "events": [ { "time": 0.75, "function": "F" } ] })",
             okTransition),
         "/layers/0/states/1/events/0/time", "within the state's length"},
        {"duplicate state", Controller(R"({ "name": "A" })", okTransition),
         "/layers/0/states/1/name", "a second state named \"A\""},
        {"unknown destination", Controller(okState, R"({ "from": "A", "to": "Z", "exitTime": 1 })"),
         "/layers/0/transitions/0/to", "no state named \"Z\""},
        {"unknown parameter",
         Controller(okState,
                    R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "off" } ] })"),
         "/layers/0/transitions/0/conditions/0/parameter", "no parameter named \"off\""},
        {"mode of another type",
         Controller(
             okState,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "f", "mode": "true" } ] })"),
         "/layers/0/transitions/0/conditions/0/mode", "does not test the float \"f\""},
        {"fractional int threshold",
         Controller(
             okState,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "n", "mode": "equals", "threshold": 1.5 } ] })"),
         "/layers/0/transitions/0/conditions/0/threshold", "expected an integer"},
        {"float without threshold",
         Controller(
             okState,
             R"({ "from": "A", "to": "B", "conditions": [ { "parameter": "f", "mode": "less" } ] })"),
         "/layers/0/transitions/0/conditions/0", "missing \"threshold\""},
        {"fires every frame", Controller(okState, R"({ "from": "A", "to": "B" })"),
         "/layers/0/transitions/0", "needs conditions or an exit time"},
        {"any state with exit time",
         Controller(okState, R"({ "from": "*", "to": "B", "exitTime": 0.5 })"),
         "/layers/0/transitions/0/exitTime", "no exit time"},
        {"trigger default",
         Controller(okState, okTransition,
                    R"({ "name": "on", "type": "trigger", "default": true })"),
         "/parameters/0/default", "a trigger has no default"},
        {"unknown type",
         Controller(okState, okTransition, R"({ "name": "on", "type": "boolean" })"),
         "/parameters/0/type", "expected \"bool\", \"float\", \"int\" or \"trigger\""},
        {"number beyond a double", Controller(R"({ "name": "B", "length": 1e999 })", okTransition),
         "/layers/0/states/1/length", "number out of range"},
        {"number beyond a float", Controller(R"({ "name": "B", "speed": 1e300 })", okTransition),
         "/layers/0/states/1/speed", "expected a number from -1000000000 to 1000000000"},
        {"int default beyond an int",
         Controller(okState, okTransition,
                    R"({ "name": "on", "type": "int", "default": 99999999999 })"),
         "/parameters/0/default", "expected an integer from -2147483648 to 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file; the fresh report below keeps errors of earlier
        // cases out.
        fs::path file = f.write("anim/bad.json", c.text);
        engine::LoadReport report;
        EXPECT_FALSE(engine::ValidateAnimatorFile(file, report, f.root));
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE(report.errors.empty());
        // Only the first error is looked at, so a new case must not contain another mistake that
        // is reported earlier.
        const std::string& e = report.errors.front();
        EXPECT_NE(e.find(file.string()), std::string::npos) << e;
        // File, path and reason are searched for separately, which leaves the wording between them
        // free to change.
        EXPECT_NE(e.find(c.where), std::string::npos) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
    }

    // The counter-check: the same good state and transition pass unbroken, so the failures above
    // come from the piece that each row changed.
    engine::LoadReport good;
    EXPECT_TRUE(engine::ValidateAnimatorFile(
        f.write("anim/good.json", Controller(okState, okTransition)), good, f.root))
        << good.text();
}

TEST(AnimatorControllerFile, TheContentValidatorChecksAnimFolderAndScenesNameTheBrokenField) {
    Folder f;
    f.write("anim/broken.json", R"({ "layers": [ { "states": [] } ] })");
    // Gets folders and no file name, so the validator has to find the broken controller under anim
    // by itself.
    engine::LoadReport report = engine::ContentValidator::Validate(f.root, f.root);
    ASSERT_FALSE(report.ok());
    EXPECT_NE(
        report.text().find("broken.json: /layers/0/states: expected a non-empty list of states"),
        std::string::npos)
        << report.text();

    engine::testing::TestHarness::Options o;
    o.contentRoot = f.root;
    engine::testing::TestHarness h(o);
    engine::LoadReport load;
    // The controller is now reached through a scene. The load must fail, and its report must hold
    // both the scene field that names the controller and the path of the mistake inside the
    // controller file.
    EXPECT_FALSE(h.LoadSceneText(
        R"({ "objects": [ { "name": "P", "components": [ { "type": "Animator", "controller": "anim/broken" } ] } ] })",
        &load));
    EXPECT_NE(load.text().find("/objects/0/components/0/controller"), std::string::npos)
        << load.text();
    EXPECT_NE(load.text().find("/layers/0/states"), std::string::npos) << load.text();
}
