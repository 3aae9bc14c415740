/*
 * Checks which object is drawn over which, and what the draw list holds after the camera, culling
 * and masks have been applied. The render queue sorts by layer, order, optionally the sprite's
 * bottom edge, z and creation; the tests read that order as a list of names, back to front. Point
 * queries are held to the same order, reversed, so the object seen on top is hit first. The
 * drawing tests build a list from the queue and the main camera and compare pixel values worked
 * out from the screen size and the orthographic size.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Application.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldDrawBuilder.h"
#include "engine/testing/TestHarness.h"
#include "tests/engine/render/RenderFixture.h"

using engine::RenderQueue;
using engine::SpriteRenderer;
using engine::testing::TestHarness;

namespace {

// Names in drawing order: the first is painted first and so lies furthest back.
std::vector<std::string> drawnNames(engine::Scene& scene) {
    std::vector<std::string> out;
    for (auto* r : scene.system<RenderQueue>().Sorted()) out.push_back(r->gameObject().name());
    return out;
}

// Builds the JSON for one object with a sprite renderer. extra is pasted right after the sorting
// order, inside the component, so it has to start with a comma. The object has no trailing comma,
// so callers add their own between objects.
std::string renderer(const char* name, const char* layer, int order, float z,
                     const char* extra = "") {
    return std::string(R"({ "name": ")") + name + R"(", "position": [0, 0, )" + std::to_string(z) +
           R"(], "components": [ { "type": "SpriteRenderer", "sortingLayerName": ")" + layer +
           R"(", "sortingOrder": )" + std::to_string(order) + extra + " } ] }";
}

}  // namespace

// The objects are listed in a different order from the one expected, so each rule has to do its
// part. The layer outranks the order: Backdrop with 100 is still first and Player with -5 still
// last. Far at z 2 is painted before those at 0, and Near at -1 after them. SameA and SameB differ
// only in creation.
TEST(DrawOrder, LayerThenOrderThenFartherZThenCreation) {
    TestHarness h;
    std::string scene =
        R"({ "settings": { "sortingLayers": ["Back", "Default", "npc", "player"] }, "objects": [)" +
        renderer("Player", "player", -5, 0) + "," + renderer("NpcFront", "npc", 3, 0) + "," +
        renderer("NpcBack", "npc", 1, 0) + "," + renderer("Near", "Default", 0, -1) + "," +
        renderer("Far", "Default", 0, 2) + "," + renderer("SameA", "Default", 0, 0) + "," +
        renderer("SameB", "Default", 0, 0) + "," + renderer("Unknown", "NoSuchLayer", 0, 0) + "," +
        renderer("Backdrop", "Back", 100, 0) + "]}";
    ASSERT_TRUE(h.LoadSceneText(scene));
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Backdrop", "Far", "SameA", "SameB", "Unknown", "Near",
                                        "NpcBack", "NpcFront", "Player"}));
    // Disabled renderers and inactive objects are not drawn.
    h.scene().Find("Near")->GetComponent<SpriteRenderer>()->SetEnabled(false);
    h.scene().Find("Player")->SetActive(false);
    EXPECT_EQ(drawnNames(h.scene()), (std::vector<std::string>{"Backdrop", "Far", "SameA", "SameB",
                                                               "Unknown", "NpcBack", "NpcFront"}));
}

TEST(DrawOrder, BuiltInLayersAlwaysExistAndBadSettingsAreReported) {
    TestHarness h;
    ASSERT_TRUE(h.LoadSceneText(
        R"({ "settings": { "sortingLayers": ["player", "Default"] }, "objects": [)" +
        renderer("A", "Default", 0, 0) + "]}"));
    EXPECT_LT(engine::SortingLayers::IndexOf("player"), engine::SortingLayers::IndexOf("Default"));
    // The settings list only player and Default, yet npc is still there: a scene's list does not
    // remove built-in layers.
    EXPECT_TRUE(engine::SortingLayers::Exists("npc"));

    // ApplySettings answers with an error text, so a duplicate name and a value that is not a list
    // can be checked without loading a scene.
    EXPECT_NE(
        engine::SortingLayers::ApplySettings({{"sortingLayers", {"a", "a"}}}).find("listed twice"),
        std::string::npos);
    EXPECT_NE(engine::SortingLayers::ApplySettings({{"sortingLayers", "Default"}})
                  .find("/settings/sortingLayers"),
              std::string::npos);
}

TEST(DrawOrder, PointQueriesPickTheFrontMostDrawnObject) {
    TestHarness h;
    // Same z, same size: only the drawing order tells them apart; the back one is created last.
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
      { "name": "Item", "tag": "dynamic", "components": [
          { "type": "SpriteRenderer", "sortingOrder": 5 }, { "type": "BoxCollider2D", "size": [1, 1] } ] },
      { "name": "Ground", "components": [
          { "type": "SpriteRenderer", "sortingOrder": 0 }, { "type": "BoxCollider2D", "size": [4, 4] } ] },
      { "name": "Invisible", "components": [ { "type": "BoxCollider2D", "size": [4, 4] } ] } ] })"));
    h.Step();
    ASSERT_TRUE(engine::Physics2D::drawOrderKey);
    auto hits = engine::Physics2D::OverlapPointAll({0, 0});
    // All three boxes cover the origin, so the result differs only in its order, with the
    // front-most first.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject().name(), "Item");
    EXPECT_EQ(hits[1]->gameObject().name(), "Ground");
    EXPECT_EQ(hits[2]->gameObject().name(), "Invisible");
    // An object without a renderer gets the smallest key there is, which puts it behind everything
    // drawn in a front-to-back query.
    EXPECT_EQ(RenderQueue::DrawOrderKey(*h.scene().Find("Invisible")),
              std::numeric_limits<int64_t>::min());
}

// Standing things on one layer and order: the well (a base and a roof child), a tall statue
// whose centre is high but whose base is low, and the hero whose sprite stands on its position.
// Each is (name, x, y, sprite width, height, pivot y); the roof is a child of the well.
class FeetSort : public ::testing::Test {
  protected:
    // With sortByFeet false the settings block is left out altogether, so that case also covers
    // the default. groupTheWell adds a SortingGroup to the well, the parent of the roof. The
    // sprites have to be given after loading, because the bottoms that the sort compares come from
    // their height and pivot.
    void Load(bool sortByFeet, bool groupTheWell) {
        std::string settings =
            sortByFeet ? R"("settings": { "render": { "sortByFeet": true } },)" : "";
        std::string group = groupTheWell ? R"(, { "type": "SortingGroup" })" : "";
        ASSERT_TRUE(h.LoadSceneText("{ " + settings + R"( "objects": [
          { "name": "Hero", "position": [0, 0.2, 0], "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Well", "position": [0, 0, 0],
            "components": [ { "type": "SpriteRenderer" })" +
                                    group + R"( ],
            "children": [ { "name": "Roof", "position": [0, 1.5, 0],
                            "components": [ { "type": "SpriteRenderer" } ] } ] },
          { "name": "Statue", "position": [3, 1.0, 0], "components": [ { "type": "SpriteRenderer" } ] },
          { "name": "Marker", "position": [0, -3, 0],
            "components": [ { "type": "SpriteRenderer", "sortingOrder": -10 } ] } ] })"));
        Give("Hero", 100, 200, 0.0f);    // 1 x 2, feet on its position
        Give("Well", 200, 100, 0.5f);    // base: bottom at -0.5
        // The roof's 1.5 is relative to the well at 0; half its height of 1 below that gives 1.0.
        Give("Roof", 200, 100, 0.5f);    // bottom at 1.0
        Give("Statue", 100, 300, 0.5f);  // centre 1.0, bottom at -0.5
        Give("Marker", 100, 50, 0.5f);
    }
    // At 100 pixels per unit the bottom lies at y - height / 100 * pivotY: the statue gives 1.0 -
    // 3 * 0.5 = -0.5.
    void Give(const char* name, int w, int hgt, float pivotY) {
        h.scene().Find(name)->GetComponent<SpriteRenderer>()->sprite =
            engine::Sprite::Create(w, hgt, 100.0f, {0.5f, pivotY});
    }
    // The hero's pivot is at the bottom, so y is exactly where its feet are.
    void HeroAt(float y) { h.scene().Find("Hero")->transform().setPosition({0, y, 0}); }
    TestHarness h;
};

TEST_F(FeetSort, LowerFeetDrawInFrontWithinALayerAndOrder) {
    Load(true, false);
    HeroAt(-1.0f);  // in front of everything that stands
    // The bottoms are 1.0 for the roof, -0.5 for the well and the statue and -1.0 for the hero,
    // and the highest is painted first. The equal pair falls back to creation order. Marker has
    // the lowest bottom of all, -3.25, yet comes first because its sorting order of -10 is
    // compared before the feet.
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Marker", "Roof", "Well", "Statue", "Hero"}));
    HeroAt(0.2f);  // behind the well's base and the statue's: sorted by the bottom, not the centre
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Marker", "Roof", "Hero", "Well", "Statue"}));
}

TEST_F(FeetSort, WithoutTheSettingCreationOrderDecides) {
    Load(false, true);  // (the loader makes children before their parent)
    HeroAt(-1.0f);
    // The hero's position makes no difference here, and the group does not lift the roof above its
    // base either.
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Marker", "Hero", "Roof", "Well", "Statue"}));
}

TEST_F(FeetSort, ASortingGroupKeepsTheRoofWithItsBase) {
    Load(true, true);
    HeroAt(0.2f);  // behind the well: the roof no longer sorts at its own bottom (1.0)
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Marker", "Hero", "Well", "Roof", "Statue"}));
    HeroAt(-1.0f);
    EXPECT_EQ(drawnNames(h.scene()),
              (std::vector<std::string>{"Marker", "Well", "Roof", "Statue", "Hero"}));
    auto& queue = h.scene().system<RenderQueue>();
    auto* hero = h.scene().Find("Hero")->GetComponent<SpriteRenderer>();
    auto* roof = h.scene().Find("Roof")->GetComponent<SpriteRenderer>();
    HeroAt(0.2f);
    // DrawsBefore must agree with the sorted list straight after a move, without Sorted() being
    // called in between.
    EXPECT_FALSE(queue.DrawsBefore(*roof, *hero));
    // Switched off, the group lets go of the roof.
    h.scene().Find("Well")->GetComponent<engine::SortingGroup>()->SetEnabled(false);
    // On its own again the roof counts with its bottom at 1.0, above the hero's 0.2, so it is
    // painted first.
    EXPECT_TRUE(queue.DrawsBefore(*roof, *hero));
}

TEST(RenderSettings, BadValuesAreReportedWithTheirPlace) {
    struct Case {
        const char* settings;
        const char* error;  // "" for none
        bool sortByFeet;
    };
    // The "//" key is accepted as a note, while other unknown keys are errors, and key names are
    // case sensitive: sortbyfeet is refused. The number 1 is not taken for true.
    const Case cases[] = {
        {R"({})", "", false},
        {R"({ "render": { "sortByFeet": true } })", "", true},
        {R"({ "render": { "//": "note", "sortByFeet": false } })", "", false},
        {R"({ "render": true })", "/settings/render: expected an object", false},
        {R"({ "render": { "sortByFeet": 1 } })", "/settings/render/sortByFeet: expected true",
         false},
        {R"({ "render": { "sortbyfeet": true } })", "/settings/render/sortbyfeet: unknown", false},
    };
    for (const Case& c : cases) {
        bool on = false;
        std::string error = RenderQueue::ReadRenderSettings(nlohmann::json::parse(c.settings), on);
        if (*c.error) {
            // rfind with position 0 matches only at the start, so the message must begin with the
            // place; what follows the listed text is left open.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.settings << " gave " << error;
        } else {
            EXPECT_EQ(error, "") << c.settings;
        }
        // on starts as false and must still be false after an error, so a bad block cannot switch
        // the sorting on.
        EXPECT_EQ(on, c.sortByFeet) << c.settings;
    }
    // In a scene file it is a load error with the file and the place, and nothing is activated.
    TestHarness h;
    engine::LoadReport report;
    EXPECT_FALSE(h.LoadSceneText(
        R"({ "settings": { "render": { "sortByFeet": "yes" } }, "objects": [] })", &report));
    ASSERT_EQ(report.errors.size(), 1u);
    // The leading colon stands between the name of the scene's source and the place inside it.
    EXPECT_NE(report.errors[0].find(": /settings/render/sortByFeet: expected true or false"),
              std::string::npos)
        << report.errors[0];
}

TEST(SpriteDrawing, PlacesSpritesThroughTheCamera) {
    rendertest::ContentDir content;
    content.square("sprites/box.svg", "#ff0000", 100);
    // The sidecar here carries the picture's full file name, extension included. It has to be
    // found under that name, as the 200 pixel height expected below depends on its 50 per unit.
    content.write("sprites/feet.svg.sprite.json", R"({ "pixelsPerUnit": 50, "pivot": [0.5, 0] })");
    content.square("sprites/feet.svg", "#00ff00", 100);
    auto h = content.harness();
    // 1000 pixels over a view 10 units high give 100 pixels per unit, with the world origin at
    // (500, 500). The expected numbers below follow from this.
    engine::Application::setScreenSize(1000, 1000);
    ASSERT_TRUE(h->LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
      { "name": "Box", "position": [1, 2, 0], "components": [ { "type": "SpriteRenderer", "sprite": "sprites/box",
          "color": [1, 1, 1, 0.5], "flipX": true } ] },
      { "name": "Turned", "position": [-2, 0, 0], "rotation": 90, "scale": [2, 1, 1],
        "components": [ { "type": "SpriteRenderer", "sprite": "sprites/box", "sortingOrder": 1 } ] },
      { "name": "Feet", "position": [0, -1, 0], "components": [ { "type": "SpriteRenderer", "sprite": "sprites/feet", "sortingOrder": 2 } ] },
      { "name": "FarAway", "position": [50, 0, 0], "components": [ { "type": "SpriteRenderer", "sprite": "sprites/box" } ] },
      { "name": "Clear", "components": [ { "type": "SpriteRenderer", "sprite": "sprites/box", "color": [1, 1, 1, 0] } ] } ] })"));
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    engine::DrawList list;
    engine::WorldDrawBuilder::Build(h->scene().system<RenderQueue>(), *cam, list);
    ASSERT_EQ(list.commands.size(), 3u);  // off screen and transparent ones are skipped

    const auto& box = list.commands[0];
    // 500 + 1 * 100 and 500 + 2 * 100: y grows upwards in the draw list as it does in the world.
    EXPECT_NEAR(box.center.x, 600, 1e-2);
    EXPECT_NEAR(box.center.y, 700, 1e-2);
    EXPECT_NEAR(box.size.x, 100, 1e-2);
    EXPECT_NEAR(box.size.y, 100, 1e-2);
    EXPECT_TRUE(box.flipX);
    EXPECT_FLOAT_EQ(box.color.a, 0.5f);

    const auto& turned = list.commands[1];
    EXPECT_NEAR(turned.angle, 90, 1e-3);
    // The size is the one before turning, with the angle kept apart, so the doubled x scale stays
    // in size.x although the sprite now stands upright on screen.
    EXPECT_NEAR(turned.size.x, 200, 1e-2);  // scaled along its own x
    EXPECT_NEAR(turned.size.y, 100, 1e-2);
    EXPECT_FALSE(turned.flipX);

    // 100 px at 50 per unit: two units, standing on its position.
    const auto& feet = list.commands[2];
    EXPECT_NEAR(feet.size.y, 200, 1e-2);
    // The position y of -1 is pixel 400, and the pivot is the sprite's bottom, so the centre lies
    // half of 200 higher.
    EXPECT_NEAR(feet.center.y, 400 + 100, 1e-2);
}

TEST(SpriteDrawing, MasksClipTheRenderersTheyReach) {
    TestHarness h;
    engine::Application::setScreenSize(1000, 1000);
    auto rect = engine::Sprite::Create(100, 100);
    ASSERT_TRUE(h.LoadSceneText(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
      { "name": "Mask", "position": [0, -1, 0], "components": [ { "type": "SpriteMask", "isCustomRangeActive": true,
          "backSortingOrder": 0, "frontSortingOrder": 10 } ] },
      { "name": "Water", "components": [ { "type": "SpriteRenderer", "sortingOrder": 5, "maskInteraction": "VisibleInsideMask" } ] },
      { "name": "OutOfRange", "components": [ { "type": "SpriteRenderer", "sortingOrder": 11, "maskInteraction": "VisibleInsideMask" } ] },
      { "name": "Wall", "components": [ { "type": "SpriteRenderer", "sortingOrder": 6, "maskInteraction": "VisibleOutsideMask" } ] } ] })"));
    // The three renderers share one sprite and one box, 400..600 both ways, so what differs in the
    // list comes from their order and mask setting alone.
    for (const char* n : {"Water", "OutOfRange", "Wall"}) {
        auto* sr = h.scene().Find(n)->GetComponent<SpriteRenderer>();
        sr->sprite = rect;
        sr->transform().setLocalScale({2, 2, 1});  // 2 x 2 units around the origin
    }
    // The mask's range is 0 to 10: orders 5 and 6 are reached and 11 is not. Outside the range a
    // renderer that shows only inside a mask has nothing to show in.
    h.scene().Find("Mask")->GetComponent<engine::SpriteMask>()->sprite =
        rect;  // 1 x 1 unit around (0, -1)

    engine::DrawList list;
    engine::WorldDrawBuilder::Build(h.scene().system<RenderQueue>(), *engine::Camera::main(), list);
    // Water: clipped to the mask's square (450..550, 350..450). OutOfRange: not drawn at all.
    // Wall: its box (400..600, 400..600) minus the mask, as bands.
    ASSERT_GE(list.commands.size(), 2u);
    const auto& water = list.commands[0];
    ASSERT_TRUE(water.clipped);
    EXPECT_NEAR(water.clip.x, 450, 1e-2);
    // The clip is the mask's whole square and reaches down to 350, below the water's own edge at
    // 400; it is not cut to the sprite.
    EXPECT_NEAR(water.clip.y, 350, 1e-2);
    EXPECT_NEAR(water.clip.w, 100, 1e-2);
    EXPECT_NEAR(water.clip.h, 100, 1e-2);
    // How many bands there are is left open; only their total is fixed. Overlapping bands would
    // push the sum too high and a gap would leave it too low.
    float wallArea = 0;
    for (size_t i = 1; i < list.commands.size(); ++i) {
        ASSERT_TRUE(list.commands[i].clipped);
        wallArea += list.commands[i].clip.w * list.commands[i].clip.h;
    }
    // The mask and the wall overlap in x 450..550 and y 400..450, so 100 * 50 is taken from 200 *
    // 200, leaving 35000.
    EXPECT_NEAR(wallArea, 200 * 200 - 100 * 50, 1.0f);  // the mask covers its lower middle part
}
