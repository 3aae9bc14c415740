/*
 * Loads scene files, good and broken, through TestHarness and checks the error texts, the
 * references between objects, and how prefabs and includes are put together. The Recorder
 * component serves as the probe: its fields show what was loaded, and its shared journal shows
 * whether hooks ran. Tests that need real files write them into a TempContent folder before the
 * harness that reads them is made.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/serialize/ContentValidator.h"
#include "engine/testing/TestHarness.h"
#include "tests/support/Recorder.h"

using engine::LoadReport;
using engine::testing::TestHarness;
using testsupport::Recorder;

namespace {

struct BrokenCase {
    const char* name;
    const char* json;
    const char* expected;  // a fragment of the one error reported
};

}  // namespace

// Each text holds one mistake and must give one error. The path counts list items from 0, so [1,
// "x"] as the second point fails at points/1/1. In the first case the text is 15 characters long,
// and 1:16 points just past its end, where the parser still wanted more.
TEST(SceneFile, BrokenFilesNameTheFileThePathAndWhatWasExpected) {
    const BrokenCase cases[] = {
        {"not json", R"({ "objects": [ )", "inline.json:1:16: not valid JSON"},
        {"objects not a list", R"({ "objects": 3 })",
         "inline.json: /objects: expected a list of objects, got an integer"},
        {"unknown top key", R"({ "objets": [] })", "inline.json: /objets: unknown key"},
        {"unknown object key", R"({ "objects": [ { "name": "A", "colour": 1 } ] })",
         "/objects/0/colour: unknown key"},
        {"unknown type", R"({ "objects": [ { "components": [ { "type": "Nope" } ] } ] })",
         "/objects/0/components/0/type: unknown component type \"Nope\""},
        {"unknown field",
         R"({ "objects": [ { "components": [ { "type": "Recorder", "nmber": 1 } ] } ] })",
         "/objects/0/components/0/nmber: unknown field of Recorder (known: label, number"},
        {"wrong field kind",
         R"({ "objects": [ { "components": [ { "type": "Recorder", "number": "7" } ] } ] })",
         "/objects/0/components/0/number: expected an integer, got a string"},
        {"short vector", R"({ "objects": [ { "position": [1] } ] })",
         "/objects/0/position: expected a list of 2 to 3 numbers, got a list of 1"},
        {"bad list item",
         R"({ "objects": [ { "components": [ { "type": "Recorder", "points": [[1, 2], [1, "x"]] } ] } ] })",
         "/objects/0/components/0/points/1/1: expected a number, got a string"},
        {"dangling reference",
         R"({ "objects": [ { "components": [ { "type": "Recorder", "target": "/Missing" } ] } ] })",
         "/objects/0/components/0/target: no object at \"/Missing\""},
        {"reference to wrong type",
         R"({ "objects": [ { "name": "A" }, { "components": [ { "type": "Recorder", "partner": "/A" } ] } ] })",
         "/objects/1/components/0/partner: the object \"/A\" has no component of the field's type"},
        {"layer out of range", R"({ "objects": [ { "layer": 40 } ] })",
         "/objects/0/layer: expected a layer number from 0 to 31"},
        {"missing prefab", R"({ "objects": [ { "prefab": "Prefebs/Nothing" } ] })",
         "/objects/0/prefab: no resource at \"Prefebs/Nothing\""},
        {"include outside", R"({ "include": ["../../etc/passwd"] })",
         "/include/0: \"../../etc/passwd\" is outside the content folder"},
    };
    for (const auto& c : cases) {
        TestHarness h;
        LoadReport report;
        EXPECT_FALSE(h.LoadSceneText(c.json, &report)) << c.name;
        // Stops the test before errors[0] is read from an empty list.
        ASSERT_EQ(report.errors.size(), 1u) << c.name << "\n" << report.text();
        EXPECT_NE(report.errors[0].find(c.expected), std::string::npos)
            << c.name << "\n got: " << report.errors[0];
    }
}

// Loading is all or nothing. The first Recorder of "New" is valid and only the second has a wrong
// number, so a loader that created components while reading would already have run hooks for the
// first one, and the journal would show it.
TEST(SceneFile, ABrokenSceneLeavesTheRunningOneUntouchedAndRunsNoHook) {
    TestHarness h;
    Recorder::journal().clear();
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "objects": [ { "name": "Kept", "components": [ { "type": "Recorder" } ] } ] })"));
    // Drops what the load of "Kept" recorded; any entry found later must come from the failed
    // load.
    Recorder::journal().clear();
    LoadReport report;
    EXPECT_FALSE(h.LoadSceneText(
        R"({ "objects": [ { "name": "New", "components": [ { "type": "Recorder" }, { "type": "Recorder", "number": "x" } ] } ] })",
        &report));
    EXPECT_TRUE(Recorder::journal().empty());
    EXPECT_NE(h.scene().Find("Kept"), nullptr);
    EXPECT_EQ(h.scene().Find("New"), nullptr);
}

// A path that begins with "/" starts at the scene's roots; "../Gate" goes up from Lever to Room
// and down to its sibling. "#Recorder" names the component outright, while "../Lever" leaves it
// out and the component is found by the type of the field.
TEST(SceneFile, ReferencesResolveAbsoluteRelativeAndToComponents) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
        { "name": "Room", "children": [
            { "name": "Gate", "components": [ { "type": "Recorder", "label": "gate" } ] },
            { "name": "Lever", "components": [ { "type": "Recorder", "target": "../Gate", "partner": "/Room/Gate#Recorder" } ],
              "children": [ { "name": "Knob" } ] },
            { "name": "Other", "components": [ { "type": "Recorder", "target": "/Room/Lever/Knob", "partner": "../Lever" } ] } ] } ] })"));
    auto* lever = h.scene().Find("/Room/Lever")->GetComponent<Recorder>();
    EXPECT_EQ(lever->target->name(), "Gate");
    EXPECT_EQ(lever->partner->label, "gate");
    auto* other = h.scene().Find("/Room/Other")->GetComponent<Recorder>();
    EXPECT_EQ(other->target->name(), "Knob");
    // Compares addresses: the reference must lead to the very component in the scene, not to an
    // equal copy.
    EXPECT_EQ(other->partner.get(), lever);
}

namespace {
// Makes the content folders on construction and removes them with everything in them at the end of
// the test. The process id in the name separates test programs that run at the same time.
struct TempContent {
    std::filesystem::path root;
    TempContent() {
        root = std::filesystem::temp_directory_path() /
               ("orvik-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Prefebs");
        std::filesystem::create_directories(root / "scenes" / "worlds");
    }
    ~TempContent() { std::filesystem::remove_all(root); }
    // Works only in folders that exist already. The temporary stream closes at the end of the
    // statement, so the text is on disk for the next line.
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / rel) << text;
    }
};
}  // namespace

// Follows one prefab through three layers: Torch sets number 1 and label "torch", the world file
// places it as TorchA with number 9, and the game file includes that world twice, once at the top
// and once under "Worlds". Both inclusions have to work, so including a file twice is not taken
// for a cycle.
TEST(SceneFile, PrefabInstancesOverrideFieldsAndIncludesNestWorlds) {
    TempContent content;
    content.write(
        "Prefebs/Torch.json",
        R"({ "name": "Torch", "components": [ { "type": "Recorder", "number": 1, "label": "torch" } ],
        "children": [ { "name": "Flame", "active": false, "components": [ { "type": "Recorder", "number": 5 } ] } ] })");
    content.write(
        "scenes/worlds/medieval.json",
        R"({ "settings": { "grid": { "width": 10 } }, "objects": [ { "prefab": "Prefebs/Torch", "name": "TorchA",
        "position": [1, 2], "components": [ { "type": "Recorder", "number": 9 } ],
        "overrides": { "Flame": { "active": true } } } ] })");
    content.write("scenes/game.json", R"({ "include": ["worlds/medieval.json"],
        "objects": [ { "name": "Worlds", "children": [ { "include": "worlds/medieval.json" } ] } ] })");
    TestHarness::Options o;
    // The content root has to be in the options before the harness is constructed from them.
    o.contentRoot = content.root;
    TestHarness h(o);
    ASSERT_TRUE(h.LoadScene(content.root / "scenes" / "game.json"));
    auto* torch = h.scene().Find("/TorchA");
    ASSERT_NE(torch, nullptr);
    EXPECT_EQ(torch->GetComponent<Recorder>()->number, 9);
    EXPECT_EQ(torch->GetComponent<Recorder>()->label, "torch");
    // The instance's Recorder entry is merged into the prefab's: number changes, label stays, and
    // no second Recorder is added.
    EXPECT_EQ(torch->GetComponents<Recorder>().size(), 1u);
    EXPECT_TRUE(h.scene().Find("/TorchA/Flame") != nullptr);
    EXPECT_NE(h.scene().Find("/Worlds/TorchA"), nullptr);
    // Settings from an included file reach the scene, although game.json has none of its own.
    EXPECT_EQ(h.scene().settings()["grid"]["width"], 10);
    EXPECT_FLOAT_EQ(torch->transform().position().y, 2.0f);

    EXPECT_TRUE(engine::ContentValidator::Validate(content.root, content.root).ok());
    // Written after the clean run, so the one error must come from this file. No scene places this
    // prefab, which means the validator has to visit prefab files themselves. Its path starts at
    // /components because a prefab file is a single object without an "objects" list.
    content.write("Prefebs/Broken.json",
                  R"({ "name": "B", "components": [ { "type": "Recorder", "speed": true } ] })");
    auto report = engine::ContentValidator::Validate(content.root, content.root);
    ASSERT_EQ(report.errors.size(), 1u) << report.text();
    EXPECT_NE(report.errors[0].find("Broken.json: /components/0/speed: expected a number"),
              std::string::npos)
        << report.errors[0];
}
